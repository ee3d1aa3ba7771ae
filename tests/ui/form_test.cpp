// Forms: clicks from code, modal results, two-phase creation, the exception
// hook and the silent abort, the active control, deferred release.
#include <QApplication>
#include <QCursor>
#include <QTimer>
#include <gtest/gtest.h>

#include "platform/ui/application.h"
#include "platform/ui/buttons.h"
#include "platform/ui/edits.h"
#include "platform/ui/form.h"
#include "platform/ui/panels.h"
#include "platform/ui/test_kit.h"

namespace {

using ui::test::ScriptedDialogs;

// Captures what reaches the application's exception hook.
class HookTest : public testing::Test {
 protected:
  // Tests forms built in the manner of the suite's report forms. BaseForm adds a tool strip
  // preview button and, from OnCreate, wraps whatever click handler is bound by then. ReportForm
  // and FilterForm rebind the click in their constructors, which finish before OnCreate runs.
  // HookTest installs an exception hook that records each message with its sender's name, and
  // keeps ScriptedDialogs, whose messages show what an error dialog would have said. Modal tests
  // queue work with WhileModal before ShowModal, and the focus tests follow exit and enter
  // handlers, including a RangeEdit that refuses to give up the focus.
  void SetUp() override {
    ui::Application::Instance().OnException = [this](ui::Component* sender, const std::exception& e) {
      hooked.push_back(std::string(e.what()) + (sender && !sender->Name().empty() ? " from " + sender->Name() : ""));
    };
  }
  // Clears the hook that SetUp or a test installed and flushes pending releases, so no hook or
  // released form carries into the next test.
  void TearDown() override {
    ui::Application::Instance().OnException = nullptr;
    ui::Application::Instance().FlushReleases();
  }
  // Each entry is the message, plus ' from ' and the sender's name when there is a sender with a
  // non-empty name.
  std::vector<std::string> hooked;
  ScriptedDialogs dialogs;
};

// A base form in the suite's manner: a tool strip with a preview button;
// its creation handler wraps whatever handler a descendant bound.
class BaseForm : public ui::Form {
 public:
  explicit BaseForm(ui::Component* owner) : ui::Form(owner) {
    SetCaption("Base");
    SetClientSize(300, 120);
    ToolBar1 = new ui::ToolBar(this, this);
    ToolBar1->SetAlign(ui::Align::Top);
    ToolBar1->SetHeight(30);
    B_Visualiza = new ui::SpeedButton(this, ToolBar1);
    B_Visualiza->SetName("B_Visualiza");
    B_Visualiza->SetCaption("&Visualiza");
    B_Visualiza->SetBounds(0, 0, 65, 26);
    B_Visualiza->OnClick = [this](ui::Component* s) { B_VisualizaClick(s); };
    // Bound here but run only once the most-derived constructor is done, so FormCreate wraps the
    // handler the descendant bound.
    OnCreate = [this](ui::Component* s) { FormCreate(s); };
  }
  // Moves the current click handler into captured and binds a wrapper that logs 'guard' first.
  // Tests change what a click does by replacing captured, and an empty captured leaves only
  // 'guard'.
  void FormCreate(ui::Component*) {
    captured = B_Visualiza->OnClick;
    B_Visualiza->OnClick = [this](ui::Component* s) {
      log.push_back("guard");
      if (captured) captured(s);
    };
  }
  // ReportForm and FilterForm rebind the click before FormCreate runs, so 'base' never shows in
  // their logs.
  void B_VisualizaClick(ui::Component*) { log.push_back("base"); }

  ui::ToolBar* ToolBar1;
  ui::SpeedButton* B_Visualiza;
  ui::Control::NotifyEvent captured;
  std::vector<std::string> log;
};

class ReportForm : public BaseForm {
 public:
  explicit ReportForm(ui::Component* owner) : BaseForm(owner) {
    B_Visualiza->OnClick = [this](ui::Component* s) { Imprimir(s); };
  }
  // Logs 'preview' when the preview button is the sender and 'print' for any other sender.
  void Imprimir(ui::Component* sender) { log.push_back(sender == B_Visualiza ? "preview" : "print"); }
};

TEST_F(HookTest, OnCreateRunsAfterTheDerivedFormBoundItsHandlers) {
  ui::Owned<ReportForm> form(ui::Create<ReportForm>(nullptr));
  form->B_Visualiza->Click();
  EXPECT_EQ(form->log, (std::vector<std::string>{"guard", "preview"}));
}

TEST_F(HookTest, ClickFromCodeRunsTheHandlerOfADisabledOrHiddenButton) {
  ui::Owned<ReportForm> form(ui::Create<ReportForm>(nullptr));
  form->B_Visualiza->SetEnabled(false);
  form->B_Visualiza->Click();
  form->B_Visualiza->SetVisible(false);
  form->B_Visualiza->Click();
  // Click from code ignores Enabled and Visible: two clicks, each logging 'guard' then 'preview',
  // make four entries.
  EXPECT_EQ(form->log.size(), 4u);
}

TEST_F(HookTest, MouseClickOnADisabledButtonDoesNothingAndOnAnEnabledOneClicks) {
  ui::Owned<ReportForm> form(ui::Create<ReportForm>(nullptr));
  ui::test::ShowAndActivate(*form);
  form->B_Visualiza->SetEnabled(false);
  // A mouse click on the disabled button runs nothing, not even the wrapper.
  ui::test::ClickMouse(*form->B_Visualiza);
  EXPECT_TRUE(form->log.empty());
  form->B_Visualiza->SetEnabled(true);
  ui::test::ClickMouse(*form->B_Visualiza);
  EXPECT_EQ(form->log, (std::vector<std::string>{"guard", "preview"}));
}

TEST_F(HookTest, ExceptionOfAClickedHandlerReachesTheHookWithItsSender) {
  ui::Owned<ReportForm> form(ui::Create<ReportForm>(nullptr));
  form->captured = [](ui::Component*) { throw std::runtime_error("ORA-00942: table or view does not exist"); };
  ui::test::ShowAndActivate(*form);
  // The exception from captured passes through the wrapper and reaches the hook with the button as
  // sender; with a hook installed, no dialog is shown.
  ui::test::ClickMouse(*form->B_Visualiza);
  EXPECT_EQ(hooked, (std::vector<std::string>{"ORA-00942: table or view does not exist from B_Visualiza"}));
  EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(HookTest, SilentAbortIsDroppedWithoutMessage) {
  ui::Owned<ReportForm> form(ui::Create<ReportForm>(nullptr));
  // SysAbort leaves the handler without reaching the hook or a dialog.
  form->captured = [](ui::Component*) { ui::SysAbort(); };
  ui::test::ShowAndActivate(*form);
  ui::test::ClickMouse(*form->B_Visualiza);
  EXPECT_TRUE(hooked.empty());
  EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(HookTest, ClickFromCodeLetsTheExceptionReachTheCaller) {
  ui::Owned<ReportForm> form(ui::Create<ReportForm>(nullptr));
  form->captured = [](ui::Component*) { throw std::runtime_error("boom"); };
  // Click from code does not catch: the exception skips the hook and reaches the test.
  EXPECT_THROW(form->B_Visualiza->Click(), std::runtime_error);
  EXPECT_TRUE(hooked.empty());
}

TEST_F(HookTest, WithoutAHookTheErrorIsShownInAnErrorBox) {
  ui::Application::Instance().OnException = nullptr;
  ui::Owned<ReportForm> form(ui::Create<ReportForm>(nullptr));
  form->captured = [](ui::Component*) { throw std::logic_error("sem conexão"); };
  ui::test::ShowAndActivate(*form);
  // With no hook, the message goes unchanged to a single error dialog.
  ui::test::ClickMouse(*form->B_Visualiza);
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text, "sem conexão");
  EXPECT_EQ(dialogs.messages[0].type, ui::MsgDlgType::Error);
}

TEST_F(HookTest, HookThatThrowsItselfDoesNotTakeTheApplicationDown) {
  ui::Application::Instance().OnException = [](ui::Component*, const std::exception&) {
    throw std::runtime_error("translation failed");
  };
  ui::Owned<ReportForm> form(ui::Create<ReportForm>(nullptr));
  form->captured = [](ui::Component*) { throw std::runtime_error("first"); };
  ui::test::ShowAndActivate(*form);
  // When the hook itself throws, the dialog shows the hook's message, not 'first'.
  ui::test::ClickMouse(*form->B_Visualiza);
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text, "translation failed");
}

// One way to end a modal loop: act runs inside the loop, and expected is what ShowModal must
// return.
struct ModalCase {
  const char* name;
  std::function<void(ReportForm&)> act;
  int expected;
};

class ShowModalTest : public HookTest, public testing::WithParamInterface<ModalCase> {};

TEST_P(ShowModalTest, ReturnsTheResultSetInside) {
  ui::Owned<ReportForm> form(ui::Create<ReportForm>(nullptr));
  // captured sets mrOk, so a mouse click on the button ends the loop with Ok.
  form->captured = [f = form.get()](ui::Component*) { f->SetModalResult(ui::mrOk); };
  // WhileModal queues the action for when the loop runs; afterwards the form is hidden and no
  // queued action is left over.
  ui::test::WhileModal([&](ui::Form&) { GetParam().act(*form); });
  EXPECT_EQ(form->ShowModal(), GetParam().expected);
  EXPECT_FALSE(form->IsShowing());
  EXPECT_EQ(ui::test::PendingModalActions(), 0);
}

// Closing by code or by the close box gives mrCancel, and an explicit result comes back as set.
// Each case is named by its name field.
INSTANTIATE_TEST_SUITE_P(
    Results, ShowModalTest,
    testing::Values(
        ModalCase{"HandlerSetsOk", [](ReportForm& f) { ui::test::ClickMouse(*f.B_Visualiza); }, ui::mrOk},
        ModalCase{"CloseGivesCancel", [](ReportForm& f) { f.Close(); }, ui::mrCancel},
        ModalCase{"CloseBoxGivesCancel", [](ReportForm& f) { f.Widget()->close(); }, ui::mrCancel},
        ModalCase{"ExplicitResult", [](ReportForm& f) { f.SetModalResult(ui::mrYes); }, ui::mrYes}),
    [](const testing::TestParamInfo<ModalCase>& row) { return std::string(row.param.name); });

TEST_F(HookTest, CloseQueryCanRefuseAndTheResultIsThenForgotten) {
  ui::Owned<ReportForm> form(ui::Create<ReportForm>(nullptr));
  int asked = 0;
  // Refuses the first close and allows the second: ++asked > 1 is false at 1 and true at 2.
  form->OnCloseQuery = [&](ui::Component*, bool& can_close) { can_close = ++asked > 1; };
  int result_after_refusal = -1;
  ui::test::WhileModal([&](ui::Form& f) {
    f.SetModalResult(ui::mrOk);  // refused once the loop looks at it
    // The timer fires after the refused close, when the refused mrOk has been reset to mrNone. The
    // new mrCancel asks again and is allowed.
    QTimer::singleShot(0, [&] {
      result_after_refusal = f.GetModalResult();
      f.SetModalResult(ui::mrCancel);
    });
  });
  EXPECT_EQ(form->ShowModal(), ui::mrCancel);
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(result_after_refusal, ui::mrNone);
}

TEST_F(HookTest, ResultSetWhileShowingEndsTheModalShowingAtOnce) {
  ui::Owned<ReportForm> form(ui::Create<ReportForm>(nullptr));
  // A result set during OnShow ends ShowModal with that result, without waiting on the loop.
  form->OnShow = [&](ui::Component*) { form->SetModalResult(ui::mrOk); };
  ui::test::WhileModal([](ui::Form&) {});  // the loop may still start; nothing to do
  EXPECT_EQ(form->ShowModal(), ui::mrOk);
}

TEST_F(HookTest, ExceptionInOnShowGoesToTheHookAndTheFormIsStillShown) {
  ui::Owned<ReportForm> form(ui::Create<ReportForm>(nullptr));
  // The exception reaches the hook with no ' from' part, and the form still shows, so the queued
  // Close ends the loop with mrCancel.
  form->OnShow = [](ui::Component*) { throw std::runtime_error("first search failed"); };
  bool was_showing = false;
  ui::test::WhileModal([&](ui::Form& f) {
    was_showing = f.IsShowing();
    f.Close();
  });
  EXPECT_EQ(form->ShowModal(), ui::mrCancel);
  EXPECT_TRUE(was_showing);
  EXPECT_EQ(hooked, (std::vector<std::string>{"first search failed"}));
}

TEST_F(HookTest, ReleaseDestroysTheFormLaterAndRunsOnDestroy) {
  auto* form = ui::Create<ReportForm>(nullptr);
  bool destroyed = false;
  form->OnDestroy = [&](ui::Component*) { destroyed = true; };
  form->Show();
  // Release only schedules the destruction; FlushReleases performs it, running OnDestroy.
  form->Release();
  EXPECT_FALSE(destroyed);
  ui::Application::Instance().FlushReleases();
  EXPECT_TRUE(destroyed);
}

TEST_F(HookTest, ReleaseWhileModalEndsTheLoopFirstAndFreesAfterwards) {
  auto* form = ui::Create<ReportForm>(nullptr);
  bool destroyed = false;
  form->OnDestroy = [&](ui::Component*) { destroyed = true; };
  // Release inside the loop ends it with mrCancel; the form is freed only at the flush, after
  // ShowModal has returned.
  ui::test::WhileModal([](ui::Form& f) { f.Release(); });
  EXPECT_EQ(form->ShowModal(), ui::mrCancel);
  EXPECT_FALSE(destroyed);  // ShowModal still had the form
  ui::Application::Instance().FlushReleases();
  EXPECT_TRUE(destroyed);
}

TEST_F(HookTest, TheModulesApplicationAdoptsTheRunningQtApplication) {
  // A QApplication already runs in the test process, and the module's application reports that it
  // does not own it.
  EXPECT_FALSE(ui::Application::Instance().OwnsQtApplication());
}

TEST_F(HookTest, HourglassIsRestoredWhenTheGuardedWorkFails) {
  try {
    // Each guard sets the wait cursor. When the nested guard exits, the outer guard's wait cursor
    // stays in place, and unwinding the outer guard on the exception clears the override and the
    // depth.
    ui::HourglassCursor guard;
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    {
      ui::HourglassCursor nested;
    }
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    throw std::runtime_error("query failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(ui::Application::Instance().HourglassDepth(), 0);
}

// The filter form of a report: a code box whose exit handler validates.
class FilterForm : public BaseForm {
 public:
  explicit FilterForm(ui::Component* owner) : BaseForm(owner) {
    edtCodigo = new ui::Edit(this, this);
    edtCodigo->SetName("edtCodigo");
    edtCodigo->SetBounds(10, 50, 60, 21);
    edtCodigo->OnExit = [this](ui::Component*) { log.push_back("exit " + edtCodigo->Text()); };
    edtOutro = new ui::Edit(this, this);
    edtOutro->SetBounds(80, 50, 60, 21);
    // Clearing the active control first runs the active edit's exit handler, so validation happens
    // before the command.
    B_Visualiza->OnClick = [this](ui::Component*) {
      SetActiveControl(nullptr);
      log.push_back("command");
    };
  }
  ui::Edit* edtCodigo;
  ui::Edit* edtOutro;
};

TEST_F(HookTest, ClearingTheActiveControlRunsItsExitHandlerBeforeTheCommand) {
  ui::Owned<FilterForm> form(ui::Create<FilterForm>(nullptr));
  ui::test::ShowAndActivate(*form);
  form->edtCodigo->SetFocus();
  ui::test::Type(*form->edtCodigo, "12");
  ui::test::ClickMouse(*form->B_Visualiza);
  // 'guard' from the wrapper, then the exit with the typed text, then the command.
  EXPECT_EQ(form->log, (std::vector<std::string>{"guard", "exit 12", "command"}));
  EXPECT_EQ(form->ActiveControl(), nullptr);
  EXPECT_FALSE(form->edtCodigo->Widget()->hasFocus());
  // With no active control a second command runs no exit handler.
  form->log.clear();
  form->B_Visualiza->Click();
  EXPECT_EQ(form->log, (std::vector<std::string>{"guard", "command"}));
}

TEST_F(HookTest, MovingTheFocusRunsExitThenEnter) {
  ui::Owned<FilterForm> form(ui::Create<FilterForm>(nullptr));
  form->edtOutro->OnEnter = [&](ui::Component*) { form->log.push_back("enter outro"); };
  ui::test::ShowAndActivate(*form);
  form->edtCodigo->SetFocus();
  form->log.clear();
  ui::test::PressKey(*form->edtCodigo, ui::vk::Tab);
  // Tab runs edtCodigo's exit handler, with its text still empty, then edtOutro's enter handler.
  EXPECT_EQ(form->log, (std::vector<std::string>{"exit ", "enter outro"}));
  EXPECT_EQ(form->ActiveControl(), form->edtOutro);
}

// A box whose exit refuses values out of range by taking the focus back,
// as the suite's numeric edit does.
class RangeEdit : public ui::Edit {
 public:
  using ui::Edit::Edit;
  void DoExit() override {
    if (Text() == "0") {
      SetFocus();  // keeps the focus; OnExit does not run
      return;
    }
    // Any other text goes through ui::Edit::DoExit, which runs OnExit and lets the focus move.
    ui::Edit::DoExit();
  }
};

TEST_F(HookTest, ExitHandlerThatTakesTheFocusBackKeepsIt) {
  ui::Owned<FilterForm> form(ui::Create<FilterForm>(nullptr));
  auto* range = new RangeEdit(form.get(), form.get());
  range->SetBounds(150, 50, 40, 21);
  range->OnExit = [&](ui::Component*) { form->log.push_back("range exit"); };
  form->edtOutro->OnEnter = [&](ui::Component*) { form->log.push_back("enter outro"); };
  ui::test::ShowAndActivate(*form);
  range->SetFocus();
  form->log.clear();
  range->SetText("0");
  // With '0' the move is refused: range stays active with the focus, and no handler runs.
  form->edtOutro->SetFocus();
  EXPECT_EQ(form->ActiveControl(), range);
  EXPECT_TRUE(range->Widget()->hasFocus());
  EXPECT_TRUE(form->log.empty());
  // Clearing the active control is refused the same way.
  form->SetActiveControl(nullptr);
  EXPECT_EQ(form->ActiveControl(), range);
  range->SetText("5");
  // With '5' the exit goes through: 'range exit', then 'enter outro'.
  form->edtOutro->SetFocus();
  EXPECT_EQ(form->ActiveControl(), form->edtOutro);
  EXPECT_EQ(form->log, (std::vector<std::string>{"range exit", "enter outro"}));
}

}  // namespace
