// Every form of the module by keyboard, on the real widgets: Tab, Shift+Tab
// and (where the form moves on with it) Enter go round the designed order,
// a closed cycle, from a fresh open and again after a full round; the
// filter form's radio groups by the arrow keys; its date boxes (a click
// into an empty box, typing, a date that does not exist); its period
// checked before a preview; the lookup opening over the form.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "errors/U_Erro.h"
#include "errors/U_ProcessarContabilizacaoInconsistencia.h"
#include "forms/TF_PesquisaGlobal.h"
#include "forms/TF_PesquisaGlobal2.h"
#include "forms/TF_PesquisaGlobal5.h"
#include "forms/TF_PesquisaGlobal5Report.h"
#include "platform/ui/application.h"
#include "platform/ui/test_kit.h"
#include "reporting/U_Preview.h"
#include "reporting/U_RelatorioExportar.h"
#include "tests/export_sales/export_sales_fixture.h"

namespace exportsales {
namespace {

const ui::ShiftState kShift{true, false, false};

/// The controls the focus visits, one key press each, pressed where the focus is.
std::vector<std::string> Walk(ui::Form& form, std::uint16_t key, ui::ShiftState shift, size_t presses) {
  std::vector<std::string> visited;
  for (size_t i = 0; i < presses; ++i) {
    ui::test::PressKeyInFocus(form, key, shift);
    ui::test::Settle();
    ui::Control* active = form.ActiveControl();
    visited.push_back(active ? active->Name() : "(none)");
  }
  return visited;
}

/// A form's round: the control it opens on, then the ones Tab reaches in
/// two rounds, and the ones Shift+Tab reaches in two rounds from the first
/// control; `enter` when Enter moves on as Tab does. A grid keeps Tab
/// between its cells and keeps its current cell, so the first round through
/// it may take one press more than the next.
struct Round {
  std::string first;
  std::vector<std::string> tab, back;
  bool enter;
};

/// The round of a form whose controls each take one press.
Round Simple(const std::vector<std::string>& order, bool enter) {
  Round r{order.front(), {}, {}, enter};
  for (int twice = 0; twice < 2; ++twice) {
    for (size_t i = 1; i <= order.size(); ++i) r.tab.push_back(order[i % order.size()]);
    for (size_t i = 1; i <= order.size(); ++i) r.back.push_back(order[(order.size() - i) % order.size()]);
  }
  return r;
}

ui::Control* Named(ui::Form& form, const std::string& name) {
  for (ui::Control* c : form.TabOrderList())
    if (c->Name() == name) return c;
  return nullptr;
}

/// Checks Tab, Shift+Tab and Enter on `form` from a fresh open.
void CheckRound(ui::Form& form, const Round& round) {
  ASSERT_NE(form.ActiveControl(), nullptr);
  EXPECT_EQ(form.ActiveControl()->Name(), round.first) << "the form opens on its first control";
  EXPECT_EQ(Walk(form, ui::vk::Tab, {}, round.tab.size()), round.tab) << "Tab";
  Named(form, round.first)->SetFocus();
  EXPECT_EQ(Walk(form, ui::vk::Tab, kShift, round.back.size()), round.back) << "Shift+Tab";
  if (round.enter) {
    Named(form, round.first)->SetFocus();
    EXPECT_EQ(Walk(form, ui::vk::Return, {}, round.tab.size()), round.tab) << "Enter";
  }
}

class FormsKeyboardTest : public ExportSalesTest {
 protected:
  void SetUp() override {
    ExportSalesTest::SetUp();
    ui::Application::Instance().OnException = [this](ui::Component*, const std::exception& e) {
      errors.push_back(e.what());
    };
  }
  void TearDown() override {
    EXPECT_TRUE(errors.empty()) << errors.front();
    ui::Application::Instance().OnException = nullptr;
    ExportSalesTest::TearDown();
  }
  /// Runs `check` on the form of the next modal loop that `open` starts, then cancels it.
  void WhileOpen(const std::function<void()>& open, const std::function<void(ui::Form&)>& check) {
    bool opened = false;
    ui::test::WhileModal([&](ui::Form& form) {
      opened = true;
      QApplication::setActiveWindow(form.Widget());
      ui::test::Settle();
      check(form);
      form.SetModalResult(ui::mrCancel);
    });
    open();
    EXPECT_TRUE(opened);
  }
  ui::test::ScriptedDialogs dialogs;
  std::vector<std::string> errors;
};

// The filter form: company, code, second date, first date, print option,
// period group, check box, as designed; the captions and the lookup button
// take no place in the round.
TEST_F(FormsKeyboardTest, FilterFormGoesRoundItsDesignedOrder) {
  CheckRound(Form(),
             Simple({"DBLookupComboBox1", "edtNaturezaOperacao", "VuvadeDateTimeEdit2", "VuvadeDateTimeEdit1",
                     "rgImpressao", "RadioGroup1", "chkImprimirNumeroCtrCCambio"},
                    true));
  EXPECT_EQ(Form().edtNaturezaOperacao->Text(), "0") << "Enter typed nothing";
}

TEST_F(FormsKeyboardTest, LookupsGoRoundTheirControls) {
  const std::string one_row =
      "select codigo_empresa, razao_social from orbex_fis.empresa where codigo_empresa = 1";
  // The single-selection lookup: search box, column, operator, case mode
  // (one stop), the grid (Tab goes through its two cells, then on; the
  // grid keeps its cell, so the next round leaves it at once).
  const Round lookup{"Word_Search",
                     {"ComboBox1", "ComboBox2", "RadioMaiuscula", "DBGrid1", "DBGrid1", "Word_Search",  //
                      "ComboBox1", "ComboBox2", "RadioMaiuscula", "DBGrid1", "Word_Search"},
                     {"DBGrid1", "DBGrid1", "RadioMaiuscula", "ComboBox2", "ComboBox1", "Word_Search",  //
                      "DBGrid1", "RadioMaiuscula", "ComboBox2", "ComboBox1", "Word_Search"},
                     false};
  WhileOpen([&] { orbex::F_PesquisaGlobal5->Open(one_row, 1, 2, 3, orbex::pgWordSearch, ""); },
            [&](ui::Form& f) { CheckRound(f, lookup); });
  WhileOpen([&] { orbex::F_PesquisaGlobal5->Open(one_row, 1, 2, 3, orbex::pgSingle, ""); },
            [](ui::Form& f) {
              CheckRound(f, {"DBGrid1", {"DBGrid1", "DBGrid1", "DBGrid1"}, {"DBGrid1", "DBGrid1"}, false});
            });
  WhileOpen([&] { orbex::F_PesquisaGlobal2->Open(one_row, 1, 2, 1, orbex::pgWordSearch); },
            [&](ui::Form& f) { CheckRound(f, lookup); });
  auto* first = orbex::F_PesquisaGlobal;
  first->Query.SQL().SetText(one_row + " and upper(razao_social) like :WordSearch");
  first->ResultField = 1;
  first->WordSearch = true;
  WhileOpen(
      [&] { first->Open(); },
      [](ui::Form& f) {
        CheckRound(
            f,
            {"Word_Search",
             {"RadioButton1", "DBGrid1", "DBGrid1", "Word_Search", "RadioButton1", "DBGrid1", "Word_Search"},
             {"DBGrid1", "DBGrid1", "RadioButton1", "Word_Search", "DBGrid1", "RadioButton1", "Word_Search"},
             false});
      });
  auto* multi = orbex::F_PesquisaGlobal5Report;
  multi->parametrosPesquisa.Sql = "select codigo_empresa, razao_social from orbex_fis.empresa";
  multi->parametrosPesquisa.ResultField = 1;
  multi->parametrosPesquisa.utilizaMultiplasSelecao = true;
  WhileOpen([&] { multi->Open(); },
            [](ui::Form& f) {
              // The grid used to be out of reach: its strip took no focus.
              CheckRound(f, Simple({"Word_Search", "ComboBox1", "ComboBox2", "RadioMaiuscula",
                                    "cxGrid1DBTableView1"},
                                   false));
            });
}

TEST_F(FormsKeyboardTest, PreviewExportDialogAndErrorDialogGoRound) {
  ui::Owned<orbex::TF_Preview> preview(ui::Create<orbex::TF_Preview>(nullptr));
  Form().VuvadeDateTimeEdit1->SetDate(dbe::DateTime::FromParts(2024, 1, 1));
  Form().VuvadeDateTimeEdit2->SetDate(dbe::DateTime::FromParts(2024, 1, 31));
  WhileOpen([&] { preview->Execute(&Form().ppReport1); },
            [](ui::Form& f) {
              CheckRound(f, Simple({"NumEdit1", "VuvadeComboBox1", "edtPesquisa"}, false));
            });

  ui::Owned<orbex::TF_RelatorioExportar> dialog(ui::Create<orbex::TF_RelatorioExportar>(nullptr));
  dialog->Q_Registro = &Form().Q_Empresa;
  dialog->ppRelatorio = &Form().ppReport1;
  WhileOpen([&] { dialog->ShowModal(); },
            [](ui::Form& f) {
              CheckRound(f, Simple({"cxComboFormaExportar", "caminho"}, true));
            });

  WhileOpen([&] { orbex::F_Erro->Translate(nullptr, std::runtime_error("Falha de teste")); },
            [](ui::Form& f) { CheckRound(f, Simple({"Memo1"}, false)); });

  // The accounting inconsistency list: its grid (which used to take no focus).
  ui::Owned<orbex::TF_ProcessarContabilizacaoInconsistencia> list(
      ui::Create<orbex::TF_ProcessarContabilizacaoInconsistencia>(nullptr));
  errors.clear();  // its creation reads a current company this session was not given
  ui::test::ShowAndActivate(*list);
  CheckRound(*list, Simple({"cxGrid1DBTableView1"}, false));
  list->Hide();
}

// The print option and the period group: one stop each; the arrows choose
// the items, and the report prints what they chose.
TEST_F(FormsKeyboardTest, RadioGroupsOfTheFilterFormByTheArrowKeys) {
  Form().rgImpressao->SetFocus();
  ASSERT_EQ(Form().rgImpressao->ItemIndex(), 1);
  ui::test::PressKeyInFocus(Form(), ui::vk::Left);
  EXPECT_EQ(Form().rgImpressao->ItemIndex(), 0);
  ui::test::PressKeyInFocus(Form(), ui::vk::Right);
  ui::test::PressKeyInFocus(Form(), ui::vk::Right);
  EXPECT_EQ(Form().rgImpressao->ItemIndex(), 0) << "round from the last item to the first";
  ui::test::PressKeyInFocus(Form(), ui::vk::Tab);
  EXPECT_EQ(Form().ActiveControl(), Form().RadioGroup1);
  ui::test::PressKeyInFocus(Form(), ui::vk::Down);
  EXPECT_EQ(Form().RadioGroup1->ItemIndex(), 1);
  Form().ppReport1BeforePrint(Form().ppReport1);
  EXPECT_EQ(dynamic_cast<rpt::Label*>(Form().ppReport1.FindComponent("pplblDataRelativa"))->Caption(),
            "Faturamento da Nota de Exportação");
  EXPECT_EQ(dynamic_cast<rpt::Label*>(Form().ppReport1.FindComponent("ppLabel8"))->Caption(), "RE");
}

// A click into the middle of an empty date box and 31/12/2026 typed gives
// 31/12/2026; 31/02/2025 is refused when the box is left, with a message,
// the text kept and the focus in the box; a preview asked meanwhile does
// not open.
TEST_F(FormsKeyboardTest, DateBoxesKeepWhatIsTypedAndRefuseDatesThatDoNotExist) {
  auto* first = Form().VuvadeDateTimeEdit1;
  auto* line = static_cast<QLineEdit*>(first->FocusWidget());
  Form().edtNaturezaOperacao->SetFocus();
  QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(line->width() / 2, line->height() / 2));
  EXPECT_EQ(Form().ActiveControl(), first);
  ui::test::Type(*first, "31/12/2026");
  EXPECT_EQ(first->Text(), "31/12/2026");

  auto* second = Form().VuvadeDateTimeEdit2;
  second->SetFocus();
  ui::test::Type(*second, "31022025");
  ui::test::PressKeyInFocus(Form(), ui::vk::Tab);
  ui::test::Settle();
  EXPECT_EQ(Form().ActiveControl(), second);
  EXPECT_EQ(line->palette().color(QPalette::Base), QColor(Qt::white)) << "the box looks editable";
  EXPECT_EQ(static_cast<QLineEdit*>(second->FocusWidget())->displayText().toStdString(), "31/02/2025");
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text, ui::DateEdit::InvalidDateMessage("31/02/2025"));
  // No preview opens (a modal window without an action would fail the test).
  ui::test::ClickMouse(*Form().B_Visualiza);
  ui::test::Settle();
  EXPECT_FALSE(Form().CommandRunning());
  EXPECT_EQ(Form().ActiveControl(), second);
}

// An empty or inverted period is refused as orbex-report refuses it, with a
// message; the form stays open with its values and the box to mend focused.
TEST_F(FormsKeyboardTest, PeriodIsCheckedBeforeThePreview) {
  using orbex::TF_RFinanceiroVendasExportacao;
  struct Case {
    const char* name;
    std::optional<dbe::DateTime> from, to;
    const char* message;
    ui::DateEdit* TF_RFinanceiroVendasExportacao::*focus;
  };
  const auto jan = dbe::DateTime::FromParts(2025, 1, 1), dec = dbe::DateTime::FromParts(2025, 12, 31);
  const Case cases[] = {
      {"both empty", std::nullopt, std::nullopt,
       "Informe o período do relatório: a data inicial e a data final.",
       &TF_RFinanceiroVendasExportacao::VuvadeDateTimeEdit1},
      {"end empty", jan, std::nullopt, "Informe o período do relatório: a data inicial e a data final.",
       &TF_RFinanceiroVendasExportacao::VuvadeDateTimeEdit2},
      {"inverted", dec, jan,
       "O período termina antes de começar: a data inicial 31/12/2025 é posterior à data final 01/01/2025.",
       &TF_RFinanceiroVendasExportacao::VuvadeDateTimeEdit1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dialogs.messages.clear();
    Form().VuvadeDateTimeEdit1->SetDate(c.from);
    Form().VuvadeDateTimeEdit2->SetDate(c.to);
    Form().edtNaturezaOperacao->SetFocus();
    ui::test::ClickMouse(*Form().B_Visualiza);
    ui::test::Settle();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, c.message);
    EXPECT_TRUE(Form().IsShowing());
    EXPECT_EQ(Form().ActiveControl(), Form().*c.focus);
    EXPECT_EQ(Form().VuvadeDateTimeEdit1->Date(), c.from);
  }
  // A sound period previews.
  Form().VuvadeDateTimeEdit1->SetDate(jan);
  Form().VuvadeDateTimeEdit2->SetDate(dec);
  bool previewed = false;
  ui::test::WhileModal([&](ui::Form& f) {
    previewed = true;
    f.SetModalResult(ui::mrCancel);
  });
  ui::test::ClickMouse(*Form().B_Visualiza);
  ui::Application::Instance().FlushReleases();
  EXPECT_TRUE(previewed);
}

// The nature lookup opens over the filter form, and its description column
// takes the room the grid has.
TEST_F(FormsKeyboardTest, NatureLookupOpensOverTheFormWithItsDescriptionsWhole) {
  QWidget* window = Form().Widget();
  window->move(100, 100);  // where the lookup fits on the screen over it
  ui::test::Settle();
  bool checked = false;
  ui::test::WhileModal([&](ui::Form& lookup) {
    checked = true;
    const QRect over = window->frameGeometry();
    const QRect at = lookup.Widget()->frameGeometry();
    EXPECT_LE(std::abs(at.center().x() - over.center().x()), 2);
    EXPECT_LE(std::abs(at.center().y() - over.center().y()), 2);
    auto& grid = *dynamic_cast<orbex::TF_PesquisaGlobal5&>(lookup).DBGrid1;
    int used = 0;
    for (int c = 0; c < grid.ColumnCount(); ++c)
      if (!grid.View()->isColumnHidden(c)) used += grid.View()->columnWidth(c);
    EXPECT_GE(used, grid.View()->viewport()->width()) << "no empty room beside the columns";
    lookup.SetModalResult(ui::mrCancel);
  });
  Form().btnNaturezaOperacao->Click();
  EXPECT_TRUE(checked);
}

}  // namespace
}  // namespace exportsales
