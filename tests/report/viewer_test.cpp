// The viewer widget on the offscreen platform: a run shows its first page,
// navigation and its events, zoom settings and scroll bars, printing.
#include "platform/report/viewer.h"

#include <QCoreApplication>
#include <QPrinter>
#include <QScrollBar>

#include "platform/report/printer_device.h"
#include "platform/report/report_error.h"
#include "tests/report/sample_reports.h"

namespace {

using namespace reporttest;

class ViewerTest : public testing::Test {
 protected:
  void SetUp() override {
    viewer_.resize(800, 600);
    viewer_.show();
    viewer_.OnPageChange = [this] { page_events_.push_back(viewer_.AbsolutePageNo()); };
    viewer_.OnStatusChange = [this] { statuses_.push_back(viewer_.Status()); };
    viewer_.SetReport(&groups_.report);
  }
  void TearDown() override {
    rpt::SetPrintDialogHook(nullptr);
    rpt::SetPrinterSetupHook(nullptr);
  }
  GroupReport groups_;
  rpt::Viewer viewer_;
  std::vector<int> page_events_;
  std::vector<std::string> statuses_;
};

TEST_F(ViewerTest, ARunShowsTheFirstPageAndTellsPageAndStatus) {
  EXPECT_EQ(viewer_.AbsolutePageNo(), 0);
  groups_.report.PrintToDevices();
  EXPECT_EQ(viewer_.PageCount(), 3);
  EXPECT_EQ(viewer_.AbsolutePageNo(), 1);
  EXPECT_EQ(viewer_.Status(), "Página 1 de 3");
  EXPECT_EQ(page_events_, std::vector<int>{1});
  EXPECT_EQ(statuses_, (std::vector<std::string>{"Gerando página 1", "Gerando página 2", "Gerando página 3",
                                                 "Página 1 de 3"}));
}

TEST_F(ViewerTest, NavigationStaysWithinTheRunAndTellsEachChange) {
  groups_.report.PrintToDevices();
  page_events_.clear();
  struct Step {
    const char* name;
    std::function<void(rpt::Viewer&)> action;
    int page;
  };
  const std::vector<Step> steps = {
      {"next", [](rpt::Viewer& v) { v.NextPage(); }, 2},
      {"last", [](rpt::Viewer& v) { v.LastPage(); }, 3},
      {"next at the end", [](rpt::Viewer& v) { v.NextPage(); }, 3},
      {"prior", [](rpt::Viewer& v) { v.PriorPage(); }, 2},
      {"first", [](rpt::Viewer& v) { v.FirstPage(); }, 1},
      {"prior at the start", [](rpt::Viewer& v) { v.PriorPage(); }, 1},
      {"absolute", [](rpt::Viewer& v) { v.GotoPage(3); }, 3},
      {"beyond the end", [](rpt::Viewer& v) { v.GotoPage(99); }, 3},
      {"before the start", [](rpt::Viewer& v) { v.GotoPage(0); }, 1},
  };
  for (const auto& step : steps) {
    step.action(viewer_);
    EXPECT_EQ(viewer_.AbsolutePageNo(), step.page) << step.name;
    EXPECT_EQ(viewer_.Status(), "Página " + std::to_string(step.page) + " de 3") << step.name;
  }
  // Moves that stay on the same page fire nothing.
  EXPECT_EQ(page_events_, (std::vector<int>{2, 3, 2, 1, 3, 1}));
}

TEST_F(ViewerTest, ZoomSettingsScaleThePage) {
  groups_.report.PrintToDevices();
  const int view_w = viewer_.viewport()->width(), view_h = viewer_.viewport()->height();
  EXPECT_EQ(viewer_.GetZoomSetting(), rpt::Viewer::ZoomSetting::PageWidth);
  // Page width: the 120 mm page fills the width less 30 pixels each side.
  EXPECT_DOUBLE_EQ(viewer_.PixelsPerMm(), (view_w - 60) / 120.0);
  viewer_.SetZoomSetting(rpt::Viewer::ZoomSetting::WholePage);
  EXPECT_DOUBLE_EQ(viewer_.PixelsPerMm(), std::min((view_w - 60) / 120.0, (view_h - 60) / 100.0));
  EXPECT_EQ(viewer_.verticalScrollBar()->maximum(), 0) << "the whole page is in view";
  viewer_.SetZoomPercentage(100);
  EXPECT_EQ(viewer_.GetZoomSetting(), rpt::Viewer::ZoomSetting::Percentage);
  const double real_size = viewer_.logicalDpiX() / 25.4;
  EXPECT_DOUBLE_EQ(viewer_.PixelsPerMm(), real_size);
  viewer_.SetZoomPercentage(150);
  EXPECT_DOUBLE_EQ(viewer_.PixelsPerMm(), real_size * 1.5);
}

TEST_F(ViewerTest, ScrollBarsCoverThePageAndItsDeadSpace) {
  groups_.report.PrintToDevices();
  viewer_.SetZoomPercentage(300);
  QScrollBar* v = viewer_.verticalScrollBar();
  const int content = static_cast<int>(100.0 * viewer_.PixelsPerMm()) + 60;
  EXPECT_EQ(viewer_.ClientHeight(), viewer_.viewport()->height());
  // The scroll range plus the client height is the page with its dead space.
  EXPECT_EQ(v->maximum() + viewer_.ClientHeight(), content);
  EXPECT_GT(v->singleStep(), 0);
  v->setValue(v->value() + 10 * v->singleStep());
  EXPECT_EQ(v->value(), 10 * v->singleStep());
  v->setValue(v->maximum() + 500);
  EXPECT_EQ(v->value(), v->maximum()) << "a position is limited to the range";
}

TEST_F(ViewerTest, ARenderedViewShowsThePage) {
  groups_.report.PrintToDevices();
  viewer_.NextPage();
  QCoreApplication::processEvents();  // lets the scroll area lay out its scroll bars
  const QImage shot = viewer_.grab().toImage();
  shot.save(QString::fromStdString(RenderFolder() + "/viewer-page2.png"));
  // The page is white paper on the dark background, with black text on it.
  const QColor background = shot.pixelColor(5, 5), paper = shot.pixelColor(shot.width() / 2, 40);
  EXPECT_NE(background, paper);
  EXPECT_EQ(paper, QColor(Qt::white));
  int dark = 0;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 40; x < shot.width() - 40; ++x) dark += shot.pixelColor(x, y).lightness() < 80;
  EXPECT_GT(dark, 100);
}

TEST_F(ViewerTest, PrintingSendsTheReportToThePrinterAndKeepsTheScreen) {
  testsupport::TempDir temp;
  const std::string out = temp.File("impresso.pdf");
  rpt::SetPrinterSetupHook([out](QPrinter& p) {
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(QString::fromStdString(out));
  });
  rpt::SetPrintDialogHook([](QPrinter&) { return true; });
  groups_.report.PrintToDevices();
  viewer_.LastPage();
  viewer_.Print();
  EXPECT_EQ(groups_.report.DeviceType(), "Screen");
  EXPECT_NE(RunProgram("pdftotext '" + out + "' -").find("INV-035"), std::string::npos);
  EXPECT_EQ(viewer_.AbsolutePageNo(), 3) << "the pages on screen stay";
  EXPECT_EQ(viewer_.PageCount(), 3);
}

TEST_F(ViewerTest, ANewRunReplacesThePages) {
  groups_.report.PrintToDevices();
  viewer_.LastPage();
  groups_.query->SQL().SetText("select * from linha where empresa = 'A'");
  groups_.report.PrintToDevices();
  EXPECT_EQ(viewer_.PageCount(), 1);
  EXPECT_EQ(viewer_.AbsolutePageNo(), 1);
  EXPECT_EQ(viewer_.Status(), "Página 1 de 1");
}

TEST(PageFile, APreviewGivesBackEveryPageExactlyAsMade) {
  GroupReport groups;
  groups.query->SQL().SetText(
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400)"
      " SELECT 'E' || (i / 37) AS empresa, 'INV-' || i AS invoice FROM n");
  CaptureDevice made;
  rpt::ScreenDevice screen;
  groups.report.AttachDevice(&made);
  groups.report.AttachDevice(&screen);
  groups.report.PrintToDevices();
  ASSERT_GT(made.Pages().size(), 20u) << "more pages than the decoded ones kept at hand";
  ASSERT_EQ(screen.PageCount(), static_cast<int>(made.Pages().size()));
  // Jump about, as a reader of the preview does: last, first, and back.
  const int n = screen.PageCount();
  std::vector<int> order;
  for (int i = 0; i < n; ++i) order.push_back(i % 2 ? n - i / 2 : 1 + i / 2);
  for (int number : order)
    EXPECT_EQ(rpt::DumpPage(*screen.GetPage(number)),
              rpt::DumpPage(*made.Pages()[static_cast<size_t>(number - 1)]))
        << "page " << number;
  EXPECT_EQ(screen.GetPage(0), nullptr);
  EXPECT_EQ(screen.GetPage(n + 1), nullptr);
}

TEST(PageFile, PicturesAndShapesComeBackToo) {
  SalesReport sales;
  CaptureDevice made;
  rpt::ScreenDevice screen;
  sales.report.AttachDevice(&made);
  sales.report.AttachDevice(&screen);
  sales.report.PrintToDevices();
  EXPECT_EQ(rpt::DumpPage(*screen.GetPage(1)), rpt::DumpPage(*made.Pages()[0]));
}

TEST_F(ViewerTest, ADetachedReportNoLongerReachesTheViewer) {
  viewer_.SetReport(nullptr);
  EXPECT_THROW(groups_.report.Print(), rpt::ReportError);
  EXPECT_EQ(viewer_.PageCount(), 0);
}

}  // namespace
