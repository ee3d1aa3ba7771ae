// The preview window on the offscreen platform: the report runs once, on the
// first focus of the page box; the keyboard table of the page box; the zoom
// list; page changes shown in the box; the context menu; Esc closes, and
// stops a run under way.
#include <gtest/gtest.h>

#include <QThread>
#include <QTimer>
#include <string>
#include <vector>

#include "platform/report/band.h"
#include "platform/report/printer_device.h"
#include "platform/ui/application.h"
#include "platform/ui/test_kit.h"
#include "reporting/U_Preview.h"
#include "tests/reporting/small_report.h"

namespace {

using orbex::TF_Preview;
using orbex::TppViewer;

// Fixture that opens a preview window over the four-page small report for each test and collects
// every exception that reaches the application hook. Because SetUp shows and activates the window,
// the single report run has already happened before any test body starts.
class PreviewTest : public testing::Test {
 protected:
  void SetUp() override {
    // The hook stores the message instead of showing it, so a test can assert errors.empty() or
    // compare the text; TearDown removes the hook again.
    ui::Application::Instance().OnException = [this](ui::Component*, const std::exception& e) {
      errors.push_back(e.what());
    };
    // The window is created without an owner; the Owned holder destroys it in TearDown, or earlier
    // when a test resets it to build its own window.
    form.reset(ui::Create<TF_Preview>(nullptr));
    // The window as Execute shows it, but not modally, so the test can act on it.
    form->ppViewer1->SetReport(&small.report);
    form->SetWindowState(ui::WindowState::Normal);
    // Activation gives the page box its first focus, which is what runs the report; the first test
    // counts that run.
    ui::test::ShowAndActivate(*form);
  }
  void TearDown() override {
    // The form is destroyed while the hook is still set, so any exception reported through the
    // hook during destruction is still collected.
    form.reset();
    ui::Application::Instance().OnException = nullptr;
    // Deferred releases are carried out here, so no window released during the test outlives the
    // fixture.
    ui::Application::Instance().FlushReleases();
  }
  // The page the viewer shows, counted from 1 across the whole report.
  int Page() { return form->ppViewer1->AbsolutePageNo(); }
  // The page box holds a numeric value rather than an int; the cast lets the asserts compare it
  // with page numbers.
  int Box() { return static_cast<int>(form->NumEdit1->Value()); }
  // The scroll bar is fetched again on every call, so each assert reads the viewer's current
  // position and range.
  TppViewer::ScrollBar V() { return form->ppViewer1->VertScrollBar(); }
  // Every key goes to the page box, because the keyboard table under test belongs to that control.
  void Key(std::uint16_t key, ui::ShiftState shift = {}) { ui::test::PressKey(*form->NumEdit1, key, shift); }

  // With 30 detail lines per A4 page, 100 rows give pages of 30, 30, 30 and 10 lines, so four
  // pages.
  reportingtest::SmallReport small{100};  // 4 pages
  ui::Owned<TF_Preview> form;
  std::vector<std::string> errors;
  ui::test::ScriptedDialogs dialogs;
};

// Checks the results of the run made in SetUp, and then checks that moving the focus away from the
// page box and back does not run the report again.
TEST_F(PreviewTest, OpeningRunsTheReportOnceIntoTheViewer) {
  EXPECT_EQ(small.runs, 1);
  EXPECT_TRUE(form->Executed());
  EXPECT_EQ(form->ActiveControl(), form->NumEdit1);
  EXPECT_EQ(form->ppViewer1->PageCount(), 4);
  EXPECT_EQ(Page(), 1);
  EXPECT_EQ(Box(), 1);
  EXPECT_EQ(form->L_Status->Caption(), "Página 1 de 4");
  // The window opens on the page-width zoom entry.
  EXPECT_EQ(form->VuvadeComboBox1->Text(), "Largura da Página");
  // Focus to the zoom list and back: no second run.
  form->VuvadeComboBox1->SetFocus();
  form->NumEdit1->SetFocus();
  EXPECT_EQ(small.runs, 1);
  EXPECT_TRUE(errors.empty());
}

// Return reads the box, turns the viewer to page 3 and updates the status label, while the focus
// stays in the page box for the next entry.
TEST_F(PreviewTest, EnterInThePageBoxGoesToTheTypedPageAndKeepsTheFocus) {
  form->NumEdit1->SetText("3");
  Key(ui::vk::Return);
  EXPECT_EQ(Page(), 3);
  EXPECT_EQ(form->ActiveControl(), form->NumEdit1);
  EXPECT_EQ(form->L_Status->Caption(), "Página 3 de 4");
}

// Leaving the box, here by clicking the zoom list, applies the typed page just as Return does, and
// the report still runs only once.
TEST_F(PreviewTest, LeavingThePageBoxGoesToTheTypedPage) {
  form->NumEdit1->SetText("2");
  ui::test::ClickMouse(*form->VuvadeComboBox1);
  form->VuvadeComboBox1->SetFocus();
  EXPECT_EQ(Page(), 2);
  EXPECT_EQ(small.runs, 1);
}

// Page 99 lies beyond the four pages: the viewer stops at the last page, and the box is rewritten
// with the page actually shown.
TEST_F(PreviewTest, PageOutsideTheReportIsLeftToTheViewer) {
  form->NumEdit1->SetText("99");
  Key(ui::vk::Return);
  EXPECT_EQ(Page(), 4);
  EXPECT_EQ(Box(), 4);
}

TEST_F(PreviewTest, PageDownAtTheBottomShowsTheTopOfTheNextPage) {
  // Maximum is the last scroll position, which is the scroll range minus the visible client
  // height, as the next line checks; a positive value means there is room to scroll.
  const int bottom = V().Maximum();
  ASSERT_GT(bottom, 0) << "the page must be taller than the window";
  EXPECT_EQ(V().Range() - form->ppViewer1->ClientHeight(), bottom);
  // Elsewhere Page Down scrolls by ten lines.
  Key(ui::vk::Next);
  EXPECT_EQ(Page(), 1);
  // min covers a page only a little taller than the window. For example, with an increment of 20
  // and a bottom of 150, ten lines would reach 200, so the position stops at 150.
  EXPECT_EQ(V().Position(), std::min(bottom, 10 * V().Increment()));
  // Starting at the bottom, Page Down can scroll no further and must turn to the next page
  // instead.
  V().SetPosition(bottom);
  Key(ui::vk::Next);
  EXPECT_EQ(Page(), 2);
  EXPECT_EQ(Box(), 2);
  EXPECT_EQ(V().Position(), 0);
}

TEST_F(PreviewTest, PageUpAtTheTopShowsTheBottomOfThePriorPage) {
  form->ppViewer1->GotoPage(3);
  V().SetPosition(V().Maximum());
  Key(ui::vk::Prior);
  EXPECT_EQ(Page(), 3);
  // max(0, …) covers a page whose whole height is less than ten lines, where Page Up stops at the
  // top.
  EXPECT_EQ(V().Position(), std::max(0, V().Maximum() - 10 * V().Increment()));
  V().SetPosition(0);
  Key(ui::vk::Prior);
  EXPECT_EQ(Page(), 2);
  EXPECT_EQ(Box(), 2);
  // The prior page opens at its bottom, so the reader continues upward without a gap.
  EXPECT_EQ(V().Position(), V().Maximum());
}

TEST_F(PreviewTest, KeyboardTableOfThePageBox) {
  struct Row {
    const char* name;
    std::uint16_t key;
    ui::ShiftState shift;
    int page;        // page shown afterwards
    int v_position;  // -1: the bottom; -2: unchanged middle
  };
  const ui::ShiftState none{}, ctrl = ui::ShiftState::Ctrl(), ctrl_shift{true, true, false};
  const Row rows[] = {
      {"Ctrl+End: last page", ui::vk::End, ctrl, 4, -2},
      {"Ctrl+Home: first page", ui::vk::Home, ctrl, 1, -2},
      {"End: bottom of the page", ui::vk::End, none, 2, -1},
      {"Home: top of the page", ui::vk::Home, none, 2, 0},
      {"Ctrl+Shift+Home: top of the page", ui::vk::Home, ctrl_shift, 2, 0},
      {"Ctrl+Shift+End: bottom of the page", ui::vk::End, ctrl_shift, 2, -1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row is reset to page 2, because the earlier rows leave the viewer on other pages.
    form->ppViewer1->GotoPage(2);
    // Starting from the middle makes both an upward and a downward scroll visible.
    const int middle = V().Maximum() / 2;
    V().SetPosition(middle);
    Key(row.key, row.shift);
    EXPECT_EQ(Page(), row.page);
    EXPECT_EQ(Box(), row.page);
    // The code -2 matches neither check, so for the page-jump rows only the page and the box are
    // compared.
    if (row.v_position == -1) {
      EXPECT_EQ(V().Position(), V().Maximum());
    }
    if (row.v_position >= 0) {
      EXPECT_EQ(V().Position(), row.v_position);
    }
  }
}

TEST_F(PreviewTest, ArrowsScrollByOneLine) {
  // Only 150% is wide enough to give the horizontal bar room to move both ways from the middle.
  form->VuvadeComboBox1->SetItemIndex(8);  // 150%: wider than the window
  // The change handler is called directly after SetItemIndex, as in the zoom table test, so the
  // new zoom is applied before the bars are read.
  form->VuvadeComboBox1Change(form->VuvadeComboBox1);
  auto h = form->ppViewer1->HorzScrollBar();
  ASSERT_GT(h.Maximum(), 0);
  V().SetPosition(V().Maximum() / 2);
  h.SetPosition(h.Maximum() / 2);
  // The baseline is the middle of both bars; one Down followed by two Ups should end one increment
  // above the starting point.
  const int v0 = V().Position(), h0 = h.Position();
  Key(ui::vk::Down);
  EXPECT_EQ(V().Position(), v0 + V().Increment());
  Key(ui::vk::Up);
  Key(ui::vk::Up);
  EXPECT_EQ(V().Position(), v0 - V().Increment());
  Key(ui::vk::Right);
  // A fresh horizontal bar is read here; h is used only to set the start position and for its
  // increment.
  EXPECT_EQ(form->ppViewer1->HorzScrollBar().Position(), h0 + h.Increment());
  Key(ui::vk::Left);
  Key(ui::vk::Left);
  EXPECT_EQ(form->ppViewer1->HorzScrollBar().Position(), h0 - h.Increment());
  // None of the arrow keys turn the page.
  EXPECT_EQ(Page(), 1);
}

// Each entry is chosen while the focus is in the zoom list; after the change handler runs, the
// focus must be back in the page box.
TEST_F(PreviewTest, ZoomEntriesSetTheViewerAndReturnTheFocusToThePageBox) {
  using Z = TppViewer::ZoomSetting;
  struct Row {
    const char* entry;
    Z setting;
    int percentage;  // checked for Percentage only
  };
  const Row rows[] = {
      {"Página Inteira", Z::WholePage, 0}, {"Tamanho Normal", Z::Percentage, 100},
      {"10%", Z::Percentage, 10},          {"25%", Z::Percentage, 25},
      {"50%", Z::Percentage, 50},          {"75%", Z::Percentage, 75},
      {"150%", Z::Percentage, 150},        {"100%", Z::Percentage, 100},
      {"Largura da Página", Z::PageWidth, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.entry);
    form->VuvadeComboBox1->SetFocus();
    const auto items = form->VuvadeComboBox1->Items();
    // Finds the entry by its text; a missing entry yields items.size(), which the ASSERT below
    // rejects.
    const int index = static_cast<int>(std::find(items.begin(), items.end(), row.entry) - items.begin());
    ASSERT_LT(index, static_cast<int>(items.size()));
    form->VuvadeComboBox1->SetItemIndex(index);
    form->VuvadeComboBox1Change(form->VuvadeComboBox1);
    EXPECT_EQ(form->ppViewer1->GetZoomSetting(), row.setting);
    if (row.setting == Z::Percentage) {
      EXPECT_EQ(form->ppViewer1->ZoomPercentage(), row.percentage);
    }
    EXPECT_EQ(form->ActiveControl(), form->NumEdit1);
  }
  // Changing the zoom lays out the existing pages again and never runs the report a second time.
  EXPECT_EQ(small.runs, 1);
}

TEST_F(PreviewTest, ChoosingAZoomWithTheKeyboardFiresTheChange) {
  form->VuvadeComboBox1->SetFocus();
  // A Down key in the list changes the selection and must fire the same change handler as a mouse
  // choice, including the return of the focus.
  ui::test::PressKey(*form->VuvadeComboBox1, ui::vk::Down);
  EXPECT_EQ(form->ppViewer1->GetZoomSetting(), TppViewer::ZoomSetting::WholePage);
  EXPECT_EQ(form->ActiveControl(), form->NumEdit1);
}

TEST_F(PreviewTest, EveryPageChangeShowsTheNewNumberInTheBox) {
  struct Row {
    const char* name;
    std::function<void()> action;
    int page;
  };
  // The rows run in sequence, each starting from the page the previous row left; for example, the
  // prior button on page 4 gives page 3.
  const Row rows[] = {
      {"next button", [&] { ui::test::ClickMouse(*form->SpeedButton5); }, 2},
      {"last button", [&] { ui::test::ClickMouse(*form->SpeedButton6); }, 4},
      {"prior button", [&] { ui::test::ClickMouse(*form->SpeedButton4); }, 3},
      {"first button", [&] { ui::test::ClickMouse(*form->SpeedButton3); }, 1},
      {"Ctrl+End", [&] { Key(ui::vk::End, ui::ShiftState::Ctrl()); }, 4},
      {"viewer", [&] { form->ppViewer1->GotoPage(2); }, 2},
  };
  for (const auto& row : rows) {
    row.action();
    EXPECT_EQ(Page(), row.page) << row.name;
    EXPECT_EQ(Box(), row.page) << row.name;
    // The status label is rebuilt from the page number and the four-page total.
    EXPECT_EQ(form->L_Status->Caption(), "Página " + std::to_string(row.page) + " de 4") << row.name;
  }
}

TEST_F(PreviewTest, ContextMenuShortcuts) {
  form->VuvadeComboBox1->SetFocus();
  // Ctrl+G moves the focus from the zoom list to the page box, and Ctrl+Z moves it back; neither
  // shortcut runs the report.
  ui::test::PressKey(*form->VuvadeComboBox1, 'G', ui::ShiftState::Ctrl());
  EXPECT_EQ(form->ActiveControl(), form->NumEdit1);
  Key('Z', ui::ShiftState::Ctrl());
  EXPECT_EQ(form->ActiveControl(), form->VuvadeComboBox1);
  ui::test::PressKey(*form->VuvadeComboBox1, 'G', ui::ShiftState::Ctrl());
  EXPECT_EQ(small.runs, 1);
  const std::vector<std::string> captions = {"Imprime", "-", "Ir para página ...", "Zoom", "-", "Sair"};
  std::vector<std::string> shown;
  // The separator items are compared as "-" entries, so the order of the menu is checked as well
  // as its captions.
  for (auto* item : form->PopupMenu1->Items()) shown.push_back(item->Caption());
  EXPECT_EQ(shown, captions);
}

TEST_F(PreviewTest, CtrlPPrintsTheReportBeingViewed) {
  int dialogs_shown = 0;
  // The hook stands in for the print dialog and cancels it, so the key reaches the dialog but
  // nothing is printed.
  rpt::SetPrintDialogHook([&](QPrinter&) {
    ++dialogs_shown;
    return false;  // cancelled: nothing printed
  });
  small.report.SetShowPrintDialog(true);
  Key('P', ui::ShiftState::Ctrl());
  // The hook is cleared right after the key, so it cannot reach later tests.
  rpt::SetPrintDialogHook(nullptr);
  EXPECT_EQ(dialogs_shown, 1);
  EXPECT_TRUE(errors.empty());
  // After printing, the report's device type reads Screen again, as the small report sets it.
  EXPECT_EQ(small.report.DeviceType(), "Screen");
}

TEST_F(PreviewTest, EscClosesTheModalWindow) {
  // Drops the fixture's window; this test runs a fresh one through the modal Execute call and acts
  // on it from inside the modal loop.
  form.reset();
  ui::Owned<TF_Preview> modal(ui::Create<TF_Preview>(nullptr));
  reportingtest::SmallReport other(10);
  bool ran_before_esc = false;
  ui::test::WhileModal([&](ui::Form&) {
    // This is checked inside the modal loop: by then the window has run the report exactly once.
    ran_before_esc = modal->Executed() && other.runs == 1;
    ui::test::PressKey(*modal->NumEdit1, ui::vk::Escape);
  });
  // Blocks until Esc closes the window.
  modal->Execute(&other.report);
  EXPECT_TRUE(ran_before_esc);
  EXPECT_EQ(modal->GetModalResult(), ui::mrCancel);
  EXPECT_FALSE(modal->IsShowing());
}

TEST_F(PreviewTest, EscWhileTheReportRunsStopsItAndLeavesAnEmptyViewerInAWorkingWindow) {
  form.reset();
  // A window of its own, because the detail-band hook must be in place before the page box gets
  // its first focus.
  ui::Owned<TF_Preview> preview(ui::Create<TF_Preview>(nullptr));
  int details = 0;
  // Counts the detail lines as they print; the 20th line queues the Esc key.
  small.report.DetailBand().AfterPrint = [&](rpt::Band&) {
    // Esc is queued as a user's key would be: only a window that handles
    // its events during the run sees it before the run ends.
    if (++details == 20) QTimer::singleShot(0, [&] { ui::test::PressKey(*preview->NumEdit1, ui::vk::Escape); });
    QThread::usleep(5000);  // half a second for the 100 lines
  };
  preview->ppViewer1->SetReport(&small.report);
  preview->SetWindowState(ui::WindowState::Normal);
  // Returns only after the run has ended, whether it finished or was stopped.
  ui::test::ShowAndActivate(*preview);  // the report runs on the page box's first focus

  // More than 20 lines printed, because the queued Esc is handled only after the 20th line.
  EXPECT_GT(details, 20);
  EXPECT_LT(details, 100) << "stopped before the end";
  EXPECT_TRUE(preview->Executed());
  EXPECT_TRUE(preview->IsShowing()) << "Esc during the run stops the run, not the window";
  // A stopped run leaves the viewer with no pages, and the status label reports the cancellation.
  EXPECT_EQ(preview->ppViewer1->PageCount(), 0);
  EXPECT_EQ(preview->L_Status->Caption(), "Geração cancelada");
  EXPECT_TRUE(errors.empty());
  EXPECT_FALSE(small.report.Running());

  // The report runs again, and Esc now closes the window.
  small.report.DetailBand().AfterPrint = nullptr;
  // A run started from the report itself fills the same viewer, and the window is working again.
  small.report.PrintToDevices();
  EXPECT_EQ(preview->ppViewer1->PageCount(), 4);
  ui::test::PressKey(*preview->NumEdit1, ui::vk::Escape);
  EXPECT_FALSE(preview->IsShowing());
}

TEST_F(PreviewTest, AnEmptyPageBoxGoesToTheFirstPage) {
  form->NumEdit1->SetText("");
  Key(ui::vk::Return);
  // An empty box reads 0, which goes to the first page.
  EXPECT_EQ(Page(), 1);
  // The empty text raises no conversion error.
  EXPECT_TRUE(errors.empty());
}

}  // namespace
