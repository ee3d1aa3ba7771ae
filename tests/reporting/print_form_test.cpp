// The report base form on the offscreen platform: its command bar, the
// guarded commands (second click dropped, exception cleared, nothing bound,
// focus exit first), Enter navigation in an edit, a data grid and a memo,
// the translations and the preview entry.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/lang/language_dispatcher.h"
#include "platform/ui/application.h"
#include "platform/ui/data_source.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/edits.h"
#include "platform/ui/test_kit.h"
#include "reporting/C_Print_Form5.h"
#include "reporting/U_Preview.h"
#include "tests/reporting/small_report.h"

namespace {

using orbex::TF_Print_Form5;

/// A report form as the suite writes one: filter controls and one handler
/// bound to both commands, telling them apart by the sender.
class TF_RTeste : public TF_Print_Form5 {
 public:
  // The filter controls are added after the base constructor has built the command bar; the tests'
  // logs show that edtCodigo, created first, holds the focus when the window opens.
  explicit TF_RTeste(ui::Component* owner) : TF_Print_Form5(owner) {
    SetName("F_RTeste");
    edtCodigo = new ui::Edit(this, this);
    edtCodigo->SetName("edtCodigo");
    edtCodigo->SetBounds(10, 50, 80, 21);
    edtNome = new ui::Edit(this, this);
    edtNome->SetName("edtNome");
    edtNome->SetBounds(100, 50, 120, 21);
    memoObs = new ui::Memo(this, this);
    memoObs->SetName("memoObs");
    memoObs->SetBounds(10, 80, 200, 50);
    // Both buttons share one handler, which tells the commands apart by the sender, as a report
    // form of the suite would.
    B_Visualiza->OnClick = [this](ui::Component* s) { B_VisualizaClick(s); };
    B_Imprime->OnClick = [this](ui::Component* s) { B_VisualizaClick(s); };
    // Exits are logged so the tests can see that the exit happens before the command runs.
    edtCodigo->OnExit = [this](ui::Component*) { log.push_back("exit edtCodigo"); };
  }
  void B_VisualizaClick(ui::Component* Sender) {
    log.push_back(Sender == B_Visualiza ? "visualiza" : "imprime");
    // Records whether the base form's guard is up while the handler runs.
    log.push_back(CommandRunning() ? "guarded" : "unguarded");
    // Test hook that runs inside the command: it can click again, throw, or open the preview.
    if (during) during(Sender);
  }
  ui::Edit* edtCodigo;
  ui::Edit* edtNome;
  ui::Memo* memoObs;
  std::vector<std::string> log;
  std::function<void(ui::Component*)> during;
};

// The fixture builds no form; each test creates the one it needs, either the bare base form or the
// test form with filter controls.
class PrintFormTest : public testing::Test {
 protected:
  void SetUp() override {
    ui::Application::Instance().OnException = [this](ui::Component*, const std::exception& e) {
      errors.push_back(e.what());
    };
  }
  void TearDown() override {
    ui::Application::Instance().OnException = nullptr;
    ui::Application::Instance().FlushReleases();
  }
  std::vector<std::string> errors;
  ui::test::ScriptedDialogs dialogs;
};

TEST_F(PrintFormTest, CommandBarAsDesigned) {
  ui::Owned<TF_Print_Form5> form(ui::Create<TF_Print_Form5>(nullptr));
  EXPECT_EQ(form->Name(), "F_Print_Form5");
  EXPECT_EQ(form->Caption(), "Relatorio");
  EXPECT_EQ(form->ClientWidth(), 481);
  EXPECT_EQ(form->ClientHeight(), 199);
  EXPECT_TRUE(form->KeyPreview());
  EXPECT_EQ(form->Panel_ToolBar->Height(), 37);
  // The print dialog is set up to offer page numbers.
  EXPECT_TRUE(form->PrintDialog1->Setup.page_numbers);
  struct Row {
    ui::SpeedButton* button;
    int left;
    const char* caption;
    const char* hint;
    bool visible;
  };
  // The buttons sit 65 apart and are each 65 wide, so they touch; the tool button follows at 325,
  // which is five buttons along. The hidden Exportar and Envia keep their places in the row.
  const Row rows[] = {
      {form->B_Visualiza, 0, "&Visualiza", "Exibir o relatório em vídeo", true},
      {form->B_Imprime, 65, "&Imprime", "Imprimir o relatório", true},
      {form->B_Exportar, 130, "E&xportar", "Exportar", false},
      {form->B_Envia, 195, "&Envia", "Enviar E-mail", false},
      {form->B_Sair, 260, "&Sair", "Fechar a janela", true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.button->Name());
    EXPECT_EQ(row.button->DesignLeft(), row.left);
    EXPECT_EQ(row.button->Width(), 65);
    EXPECT_EQ(row.button->Height(), 26);
    EXPECT_EQ(row.button->Caption(), row.caption);
    EXPECT_EQ(row.button->Hint(), row.hint);
    EXPECT_EQ(row.button->Visible(), row.visible);
    EXPECT_TRUE(row.button->GetFont().bold);
    EXPECT_EQ(row.button->GetFont().color, ui::clNavy);
  }
  EXPECT_EQ(form->ToolButton1->DesignLeft(), 325);
}

TEST_F(PrintFormTest, OneHandlerForBothCommandsTellsThemApartBySender) {
  ui::Owned<TF_RTeste> form(ui::Create<TF_RTeste>(nullptr));
  ui::test::ShowAndActivate(*form);
  ui::test::ClickMouse(*form->B_Visualiza);
  ui::test::ClickMouse(*form->B_Imprime);
  // The edit that had the focus since the window opened exits first, once.
  EXPECT_EQ(form->log, (std::vector<std::string>{"exit edtCodigo", "visualiza", "guarded", "imprime", "guarded"}));
  // The guard is down again once both commands have returned.
  EXPECT_FALSE(form->CommandRunning());
  EXPECT_TRUE(errors.empty());
}

TEST_F(PrintFormTest, SecondClickWhileRunningIsDroppedWithoutMessage) {
  ui::Owned<TF_RTeste> form(ui::Create<TF_RTeste>(nullptr));
  ui::test::ShowAndActivate(*form);
  int nested = 0;
  form->during = [&](ui::Component*) {
    // Only the outer call clicks again; any nested call that got through would only add to the
    // log.
    if (nested++ > 0) return;
    // Clicks that reach the form through the message loop while the command runs.
    ui::test::ClickMouse(*form->B_Visualiza);
    ui::test::ClickMouse(*form->B_Imprime);
    // Settle processes the queued clicks while the outer command still holds the guard.
    ui::test::Settle();
  };
  ui::test::ClickMouse(*form->B_Visualiza);
  // Only the outer command is logged: both nested clicks were dropped.
  EXPECT_EQ(form->log, (std::vector<std::string>{"exit edtCodigo", "visualiza", "guarded"}));
  EXPECT_TRUE(errors.empty());
  // The clicks are dropped silently, with no message dialog.
  EXPECT_TRUE(dialogs.messages.empty());
  // The guard is down again: the next click runs.
  ui::test::ClickMouse(*form->B_Imprime);
  // Five entries: the three above plus "imprime" and "guarded". There is no second exit, because
  // the focus left the edit on the first click.
  EXPECT_EQ(form->log.size(), 5u);
}

TEST_F(PrintFormTest, ExceptionInTheHandlerClearsTheGuardAndReachesTheHandler) {
  ui::Owned<TF_RTeste> form(ui::Create<TF_RTeste>(nullptr));
  ui::test::ShowAndActivate(*form);
  // The exception is thrown from inside a mouse-click command.
  form->during = [](ui::Component*) { throw std::runtime_error("ORA-00942: table or view does not exist"); };
  ui::test::ClickMouse(*form->B_Visualiza);
  // A mouse click routes the exception to the application hook with its text unchanged, and the
  // guard is still released.
  EXPECT_EQ(errors, std::vector<std::string>{"ORA-00942: table or view does not exist"});
  EXPECT_FALSE(form->CommandRunning());
  form->during = nullptr;
  ui::test::ClickMouse(*form->B_Visualiza);
  // The second run logs no exit, because no control regained the focus after the first run.
  EXPECT_EQ(form->log,
            (std::vector<std::string>{"exit edtCodigo", "visualiza", "guarded", "visualiza", "guarded"}));
}

// Click() called from code gives the exception to the caller instead of the hook, and it still
// clears the guard.
TEST_F(PrintFormTest, ExceptionFromCodeClickGoesToTheCaller) {
  ui::Owned<TF_RTeste> form(ui::Create<TF_RTeste>(nullptr));
  // This form is never shown; the command runs without a window on screen.
  form->during = [](ui::Component*) { throw std::runtime_error("falhou"); };
  EXPECT_THROW(form->B_Imprime->Click(), std::runtime_error);
  EXPECT_FALSE(form->CommandRunning());
}

TEST_F(PrintFormTest, FocusedControlExitsBeforeTheCommandAndDoesNotGetTheFocusBack) {
  ui::Owned<TF_RTeste> form(ui::Create<TF_RTeste>(nullptr));
  ui::test::ShowAndActivate(*form);
  form->edtCodigo->SetFocus();
  ui::test::ClickMouse(*form->B_Visualiza);
  EXPECT_EQ(form->log, (std::vector<std::string>{"exit edtCodigo", "visualiza", "guarded"}));
  // The focus is not given back after the command, so no control is active.
  EXPECT_EQ(form->ActiveControl(), nullptr);
}

// The base form with nothing bound still takes the guard and makes the focused control exit on
// each command.
TEST_F(PrintFormTest, DescendantThatBindsNothingGetsTheEmptyGuardedHandler) {
  ui::Owned<TF_Print_Form5> form(ui::Create<TF_Print_Form5>(nullptr));
  auto* edit = new ui::Edit(form.get(), form.get());
  edit->SetBounds(10, 50, 80, 21);
  int exits = 0;
  edit->OnExit = [&](ui::Component*) { ++exits; };
  ui::test::ShowAndActivate(*form);
  edit->SetFocus();
  ui::test::ClickMouse(*form->B_Visualiza);
  ui::test::ClickMouse(*form->B_Imprime);
  // Only one exit, because the second click finds no control with the focus.
  EXPECT_EQ(exits, 1);
  EXPECT_EQ(form->ActiveControl(), nullptr);
  EXPECT_FALSE(form->CommandRunning());
  EXPECT_TRUE(errors.empty());
}

TEST_F(PrintFormTest, SairClosesTheForm) {
  ui::Owned<TF_Print_Form5> form(ui::Create<TF_Print_Form5>(nullptr));
  ui::test::ShowAndActivate(*form);
  ui::test::ClickMouse(*form->B_Sair);
  EXPECT_FALSE(form->IsShowing());
}

// Return moves to the next control and is swallowed before the edit sees it, while the typed
// characters still reach the edit.
TEST_F(PrintFormTest, EnterInAnEditMovesOnAndNeverReachesTheEdit) {
  ui::Owned<TF_RTeste> form(ui::Create<TF_RTeste>(nullptr));
  ui::test::ShowAndActivate(*form);
  std::vector<char16_t> reached;
  form->edtCodigo->OnKeyPress = [&](ui::Component*, char16_t& key) { reached.push_back(key); };
  form->edtCodigo->SetFocus();
  ui::test::Type(*form->edtCodigo, "12");
  ui::test::PressKey(*form->edtCodigo, ui::vk::Return);
  EXPECT_EQ(form->ActiveControl(), form->edtNome);
  // The edit's key handler gets only the two digits and never '\r'.
  EXPECT_EQ(reached, (std::vector<char16_t>{u'1', u'2'}));
}

// In a memo, Return stays as a line break: "a", Return, "b" gives two lines.
TEST_F(PrintFormTest, EnterInAMemoStaysInTheMemo) {
  ui::Owned<TF_RTeste> form(ui::Create<TF_RTeste>(nullptr));
  ui::test::ShowAndActivate(*form);
  form->memoObs->SetFocus();
  ui::test::Type(*form->memoObs, "a");
  ui::test::PressKey(*form->memoObs, ui::vk::Return);
  ui::test::Type(*form->memoObs, "b");
  EXPECT_EQ(form->ActiveControl(), form->memoObs);
  EXPECT_EQ(form->memoObs->Lines().size(), 2u);
}

// In a data grid, Return moves the selected column forward and wraps to the first, and the key
// still reaches the grid's own key handler each time.
TEST_F(PrintFormTest, EnterInADataGridSelectsTheNextColumnWrappingToTheFirst) {
  dbe::Database db;
  db.SetDatabaseName("Data_Base");
  db.SetDriverName("SQLITE");
  db.SetParams({"DATABASE=:memory:"});
  db.Open();
  db.GetConnection().ExecuteScript("CREATE TABLE t (a TEXT, b TEXT, c TEXT); INSERT INTO t VALUES ('1','2','3');");
  dbe::Query query;
  // The query finds the database through the name set above.
  query.SetDatabaseName("Data_Base");
  query.SQL().SetText("select a, b, c from t");
  dbe::DataSource source;
  source.SetDataSet(&query);
  query.Open();
  {
    ui::Owned<TF_RTeste> form(ui::Create<TF_RTeste>(nullptr));
    auto* grid = new ui::DBGrid(form.get(), form.get());
    grid->SetBounds(10, 140, 300, 50);
    grid->SetDataSource(&source);
    std::vector<char16_t> reached;
    grid->OnKeyPress = [&](ui::Component*, char16_t& key) { reached.push_back(key); };
    ui::test::ShowAndActivate(*form);
    grid->SetFocus();
    ASSERT_EQ(grid->ColumnCount(), 3);
    grid->SetSelectedIndex(0);
    // Starting from column 0, four Return presses select 1, 2, wrap to 0, then 1.
    const int expected[] = {1, 2, 0, 1};
    for (int column : expected) {
      ui::test::PressKey(*grid, ui::vk::Return);
      EXPECT_EQ(grid->SelectedIndex(), column);
      EXPECT_EQ(form->ActiveControl(), grid);
    }
    EXPECT_EQ(reached, std::vector<char16_t>(4, u'\r'));
  }
  query.Close();
  db.Close();
}

TEST_F(PrintFormTest, TranslationsFollowTheDispatcher) {
  lang::LanguageDispatcher dispatcher;
  ui::Owned<TF_Print_Form5> form(ui::Create<TF_Print_Form5>(nullptr));
  // Each language switch on the dispatcher is expected to retranslate the form at once.
  form->siLang_F_Print_Form5.SetDispatcher(&dispatcher);
  struct Row {
    int language;
    const char* caption;
    const char* visualiza;
    const char* sair;
    const char* sair_hint;
    const char* yes;
  };
  // Language 1 comes last, so the table also checks the switch back to the form's own texts; that
  // language keeps the dialog-button text "&Yes".
  const Row rows[] = {
      {2, "Reporte", "&Ver", "&Salir", "Cierre la ventana", "&Sí"},
      {3, "Report", "&View", "E&xit", "Close the window", "&Yes"},
      {1, "Relatorio", "&Visualiza", "&Sair", "Fechar a janela", "&Yes"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.language);
    dispatcher.SetActiveLanguage(row.language);
    EXPECT_EQ(form->Caption(), row.caption);
    EXPECT_EQ(form->B_Visualiza->Caption(), row.visualiza);
    EXPECT_EQ(form->B_Sair->Caption(), row.sair);
    EXPECT_EQ(form->B_Sair->Hint(), row.sair_hint);
    EXPECT_EQ(form->siLang_F_Print_Form5.GetString("SMsgDlgYes"), row.yes);
  }
  // The sql entry is kept out of translation, and the form carries three languages.
  EXPECT_TRUE(form->siLang_F_Print_Form5.IsExcluded("sql"));
  EXPECT_EQ(form->siLang_F_Print_Form5.NumOfLanguages(), 3);
}

TEST_F(PrintFormTest, PreviewShowsTheReportAndReleasesTheWindowEachTime) {
  reportingtest::SmallReport small(40);
  ui::Owned<TF_RTeste> form(ui::Create<TF_RTeste>(nullptr));
  std::vector<orbex::TF_Preview*> windows;
  // Preview is called from inside the guarded handler, as a report form of the suite would call
  // it.
  form->during = [&](ui::Component* sender) { form->Preview(sender, &small.report); };
  for (int i = 0; i < 2; ++i) {
    // The callback is registered before each click, so it acts on each new modal window.
    ui::test::WhileModal([&](ui::Form& modal) {
      auto& preview = dynamic_cast<orbex::TF_Preview&>(modal);
      windows.push_back(&preview);
      // The global points at the open window while it is showing.
      EXPECT_EQ(orbex::F_Preview, &preview);
      // 40 rows at 30 per page give two pages.
      EXPECT_EQ(preview.ppViewer1->PageCount(), 2);
      // The button ends the modal loop, so the Click below returns.
      preview.B_Sair->Click();
    });
    form->B_Visualiza->Click();
    // The window is freed only when deferred releases are flushed, and then the global is cleared.
    ui::Application::Instance().FlushReleases();
    EXPECT_EQ(orbex::F_Preview, nullptr) << "the window is gone";
  }
  // Each preview ran the report once, and each turn got its own window.
  EXPECT_EQ(small.runs, 2);
  EXPECT_EQ(windows.size(), 2u);
}

TEST_F(PrintFormTest, PreviewReleasesTheWindowWhenTheReportFails) {
  reportingtest::SmallReport small(5);
  // Replacing BeforePrint also removes the run counter, so only the error is checked here.
  small.report.BeforePrint = [](rpt::Report&) { throw std::runtime_error("relatório falhou"); };
  ui::Owned<TF_Print_Form5> form(ui::Create<TF_Print_Form5>(nullptr));
  // The window is closed as soon as the modal loop starts.
  ui::test::WhileModal([&](ui::Form& modal) { modal.Close(); });
  // Preview is called on a form that was never shown.
  form->Preview(form->B_Visualiza, &small.report);
  ui::Application::Instance().FlushReleases();
  EXPECT_EQ(orbex::F_Preview, nullptr);
  // The failure happened in the focus event of the page box: the hook got it.
  EXPECT_EQ(errors, std::vector<std::string>{"relatório falhou"});
}

}  // namespace
