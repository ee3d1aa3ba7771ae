// What the preview window has beyond the suite's: text search (every hit in
// reading order, marked on its page, round the end; not found; a search
// text of 10,000 characters; a long report that keeps the window
// responsive), thumbnails that match the pages, the paging keys wherever
// the focus is, saving what is shown through the export dialog (the same
// PDF the report's own export writes; a folder that cannot be written), and
// keys pressed while the report still generates.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/report/band.h"
#include "platform/report/page_painter.h"
#include "platform/report/png_device.h"
#include "platform/report/thumbnail_strip.h"
#include "platform/ui/application.h"
#include "platform/ui/test_kit.h"
#include "reporting/C_Print_Form5.h"
#include "reporting/U_Preview.h"
#include "reporting/U_RelatorioExportar.h"
#include "tests/reporting/small_report.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace {

using orbex::TF_Preview;
namespace fs = std::filesystem;

class PreviewExtrasTest : public testing::Test {
 protected:
  void SetUp() override {
    ui::Application::Instance().OnException = [this](ui::Component*, const std::exception& e) {
      errors.push_back(e.what());
    };
  }
  void TearDown() override {
    form.reset();
    ui::Application::Instance().OnException = nullptr;
    ui::Application::Instance().FlushReleases();
  }
  /// The window as Execute shows it, but not modally, so the test can act on it.
  void Open(rpt::Report& report) {
    form.reset(ui::Create<TF_Preview>(nullptr));
    form->ppViewer1->SetReport(&report);
    form->SetWindowState(ui::WindowState::Normal);
    ui::test::ShowAndActivate(*form);
  }
  /// Waits until the search under way ends.
  void AwaitSearch() {
    for (int i = 0; i < 2000 && form->ppViewer1->Searching(); ++i) QThread::msleep(1), ui::test::Settle();
    ASSERT_FALSE(form->ppViewer1->Searching());
  }
  /// The text of the item a hit stands in.
  std::string HitText() {
    const auto& hit = form->ppViewer1->Hit();
    if (!hit) return "(none)";
    const auto page = form->ppViewer1->Viewer().Screen().GetPage(hit->page);
    return std::get<rpt::TextItem>(page->items[hit->item]).text;
  }
  /// F3 where the focus is, and the search's end.
  void NextHit(bool forward = true) {
    ui::test::PressKeyInFocus(*form, ui::vk::F3,
                              forward ? ui::ShiftState{} : ui::ShiftState{true, false, false});
    AwaitSearch();
  }

  /// A small report that outlives the window showing it.
  reportingtest::SmallReport& MakeReport(int rows) {
    reports.push_back(std::make_unique<reportingtest::SmallReport>(rows));
    return *reports.back();
  }

  std::vector<std::unique_ptr<reportingtest::SmallReport>> reports;
  ui::Owned<TF_Preview> form;
  std::vector<std::string> errors;
  ui::test::ScriptedDialogs dialogs;
  testsupport::TempDir temp;
};

// "fatura" (no case, no accent) stands in every page's title "Relatório de
// Faturas" and in every line "Fatura 001".."Fatura 100": F3 visits each
// once, page by page, the title first and the lines in order, and then
// comes round to the first again.
TEST_F(PreviewExtrasTest, SearchFindsEveryHitInReadingOrderAndComesRound) {
  reportingtest::SmallReport& small = MakeReport(100);
  Open(small.report);
  const int pages = form->ppViewer1->PageCount();
  ASSERT_EQ(pages, 4);
  ui::test::PressKeyInFocus(*form, 'F', ui::ShiftState::Ctrl());
  EXPECT_EQ(form->ActiveControl(), form->edtPesquisa);
  ui::test::Type(*form->edtPesquisa, "FATURA");
  ui::test::PressKeyInFocus(*form, ui::vk::Return);
  AwaitSearch();
  std::vector<std::string> texts;
  std::vector<int> pages_of_hits;
  for (int i = 0; i < 104; ++i) {
    ASSERT_TRUE(form->ppViewer1->Hit().has_value()) << i;
    texts.push_back(HitText());
    pages_of_hits.push_back(form->ppViewer1->Hit()->page);
    EXPECT_EQ(form->ppViewer1->AbsolutePageNo(), form->ppViewer1->Hit()->page) << "the hit's page is shown";
    NextHit();
  }
  // Round the end: the first hit again.
  EXPECT_EQ(HitText(), "Relatório de Faturas");
  EXPECT_EQ(form->ppViewer1->Hit()->page, 1);
  EXPECT_TRUE(std::is_sorted(pages_of_hits.begin(), pages_of_hits.end()));
  int line = 0, titles = 0;
  for (size_t i = 0; i < texts.size(); ++i) {
    if (texts[i] == "Relatório de Faturas") {
      ++titles;
      EXPECT_TRUE(i == 0 || pages_of_hits[i] != pages_of_hits[i - 1]) << "a title opens its page's hits";
      continue;
    }
    char expected[24];
    std::snprintf(expected, sizeof expected, "Fatura %03d", ++line);
    EXPECT_EQ(texts[i], expected);
  }
  EXPECT_EQ(line, 100);
  EXPECT_EQ(titles, pages);
  // Backwards from the first hit: the last line.
  NextHit(false);
  EXPECT_EQ(HitText(), "Fatura 100");
  EXPECT_EQ(form->ppViewer1->AbsolutePageNo(), 4);
  EXPECT_EQ(form->Label5->Caption(), "");
  EXPECT_TRUE(errors.empty());
}

TEST_F(PreviewExtrasTest, TextNotFoundAndAHugeSearchTextSaySoAndLeaveThePage) {
  reportingtest::SmallReport& small = MakeReport(100);
  Open(small.report);
  form->ppViewer1->GotoPage(3);
  for (const std::string& text : {std::string("relatorio de vendas"), std::string(10000, 'x')}) {
    form->edtPesquisa->SetText(text);
    form->edtPesquisa->SetFocus();
    ui::test::PressKeyInFocus(*form, ui::vk::Return);
    AwaitSearch();
    EXPECT_FALSE(form->ppViewer1->Hit().has_value());
    EXPECT_EQ(form->Label5->Caption(), "Texto não encontrado.");
    EXPECT_EQ(form->ppViewer1->AbsolutePageNo(), 3);
    EXPECT_NE(form->L_Status->Caption().find("não encontrado"), std::string::npos);
    EXPECT_LT(form->L_Status->Caption().size(), 120u) << "a long text is cut short in the status";
  }
  // An empty box: F3 puts the focus there and searches nothing.
  form->edtPesquisa->SetText("");
  form->NumEdit1->SetFocus();
  NextHit();
  EXPECT_EQ(form->ActiveControl(), form->edtPesquisa);
  EXPECT_TRUE(errors.empty());
}

// A search over 2,000 pages reads them between the window's events: a key
// pressed while it goes on is handled before it ends, and the hit on the
// last page is found.
TEST_F(PreviewExtrasTest, SearchingTwoThousandPagesLeavesTheWindowResponsive) {
  reportingtest::SmallReport& big = MakeReport(62000);
  Open(big.report);
  ASSERT_GE(form->ppViewer1->PageCount(), 2000);
  form->ppViewer1->GotoPage(1);
  // The lines are in the order of their text: "Fatura 9999" is the last one.
  form->edtPesquisa->SetText("Fatura 9999");
  bool handled_during_search = false;
  ASSERT_TRUE(form->ppViewer1->Find("Fatura 9999"));
  EXPECT_TRUE(form->ppViewer1->Searching()) << "the search runs between events, not at once";
  QTimer::singleShot(0, [&] {
    form->edtPesquisa->SetFocus();
    ui::test::PressKeyInFocus(*form, ui::vk::End);
    handled_during_search = form->ppViewer1->Searching();
  });
  AwaitSearch();
  EXPECT_TRUE(handled_during_search);
  ASSERT_TRUE(form->ppViewer1->Hit().has_value());
  EXPECT_EQ(HitText(), "Fatura 9999");
  EXPECT_EQ(form->ppViewer1->AbsolutePageNo(), form->ppViewer1->PageCount());
}

// Thumbnails when the report asks for them: one per page, each the page
// drawn small (compared with the page drawn by the PNG device and scaled
// down); a click shows that page, and paging marks the page's thumbnail.
TEST_F(PreviewExtrasTest, ThumbnailsMatchThePagesAndAClickShowsThePage) {
  reportingtest::SmallReport& small = MakeReport(70);
  Open(small.report);
  EXPECT_FALSE(form->ppViewer1->ThumbnailsVisible()) << "off unless the report asks";
  small.report.SetThumbnails(true);
  Open(small.report);
  ASSERT_TRUE(form->ppViewer1->ThumbnailsVisible());
  rpt::ThumbnailStrip* strip = form->ppViewer1->Viewer().Thumbnails();
  const int pages = form->ppViewer1->PageCount();
  ASSERT_EQ(pages, 3);
  ASSERT_EQ(strip->model()->rowCount(), pages);
  rpt::PngDevice png(temp.File("page"), 100);
  small.report.PrintTo(png);
  ASSERT_EQ(static_cast<int>(png.Files().size()), pages);
  auto difference = [](const QImage& a, const QImage& b) {
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x) sum += std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y)));
    return sum / (a.width() * a.height());
  };
  std::vector<QImage> thumbs, drawn;
  for (int n = 1; n <= pages; ++n) {
    const QImage thumb = strip->Picture(n).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(thumb.isNull());
    EXPECT_EQ(thumb.width(), rpt::ThumbnailStrip::kPictureWidth);
    thumbs.push_back(thumb);
    drawn.push_back(QImage(QString::fromStdString(png.Files()[static_cast<size_t>(n - 1)]))
                        .scaled(thumb.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                        .convertToFormat(QImage::Format_RGB32));
  }
  for (int n = 0; n < pages; ++n) EXPECT_LT(difference(thumbs[n], drawn[n]), 12.0) << "page " << n + 1;
  // The last page (fewer lines) is told apart from the first.
  EXPECT_LT(difference(thumbs[2], drawn[2]), difference(thumbs[2], drawn[0]));

  const QRect third = strip->visualRect(strip->model()->index(2, 0));
  ui::test::Settle();
  QTest::mouseClick(strip->viewport(), Qt::LeftButton, {}, third.center());
  EXPECT_EQ(form->ppViewer1->AbsolutePageNo(), 3);
  EXPECT_EQ(static_cast<int>(form->NumEdit1->Value()), 3);
  EXPECT_EQ(form->ActiveControl(), form->NumEdit1) << "the strip leaves the keyboard to the page box";
  ui::test::ClickMouse(*form->SpeedButton3);
  EXPECT_EQ(strip->currentIndex().row(), 0);
}

// Page Up and Page Down, Ctrl+Home and Ctrl+End page the report from the
// zoom list and the search box as from the page-number box; the arrows
// stay with the box that has the focus.
TEST_F(PreviewExtrasTest, PagingKeysWorkWhereverTheFocusIs) {
  reportingtest::SmallReport& small = MakeReport(100);
  Open(small.report);
  auto v = form->ppViewer1->VertScrollBar();
  for (ui::Control* focus : std::vector<ui::Control*>{form->VuvadeComboBox1, form->edtPesquisa}) {
    SCOPED_TRACE(focus->Name());
    focus->SetFocus();
    const int zoom = form->VuvadeComboBox1->ItemIndex();
    ui::test::PressKeyInFocus(*form, ui::vk::End, ui::ShiftState::Ctrl());
    EXPECT_EQ(form->ppViewer1->AbsolutePageNo(), 4);
    ui::test::PressKeyInFocus(*form, ui::vk::Home, ui::ShiftState::Ctrl());
    EXPECT_EQ(form->ppViewer1->AbsolutePageNo(), 1);
    v.SetPosition(v.Maximum());
    ui::test::PressKeyInFocus(*form, ui::vk::Next);
    EXPECT_EQ(form->ppViewer1->AbsolutePageNo(), 2);
    EXPECT_EQ(v.Position(), 0);
    ui::test::PressKeyInFocus(*form, ui::vk::Prior);
    EXPECT_EQ(form->ppViewer1->AbsolutePageNo(), 1);
    EXPECT_EQ(form->VuvadeComboBox1->ItemIndex(), zoom) << "the zoom list did not take the key";
    EXPECT_EQ(form->ActiveControl(), focus);
  }
  // Arrows in the search box move its caret, not the page.
  form->edtPesquisa->SetText("abc");
  v.SetPosition(0);
  ui::test::PressKeyInFocus(*form, ui::vk::Down);
  EXPECT_EQ(v.Position(), 0);
  EXPECT_TRUE(errors.empty());
}

/// Saves what the window shows through its Salvar command and the export
/// dialog: the format entry chosen, the path typed, Salvar pressed.
void SaveThroughTheDialog(TF_Preview& preview, int format, const std::string& path) {
  ui::test::WhileModal([&](ui::Form& modal) {
    auto& dialog = dynamic_cast<orbex::TF_RelatorioExportar&>(modal);
    dialog.cxComboFormaExportar->SetItemIndex(format);
    dialog.caminho->SetText(path);
    ui::test::ClickMouse(*dialog.B_Localiza);  // a user's click: failures go to the error handler
    dialog.B_Sair->Click();
  });
  ui::test::PressKeyInFocus(preview, 'S', ui::ShiftState::Ctrl());
  ui::Application::Instance().FlushReleases();
  // The dialog gone, the window manager gives the window back its keyboard.
  QApplication::setActiveWindow(preview.Widget());
}

std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST_F(PreviewExtrasTest, SavingGivesTheSamePdfAsTheReportsExportAndTheWindowGoesOn) {
  reportingtest::SmallReport& small = MakeReport(100);
  Open(small.report);
  form->ppViewer1->GotoPage(2);
  const std::string saved = temp.File("visualizado");
  SaveThroughTheDialog(*form, 1, saved);
  ASSERT_TRUE(fs::exists(saved + ".pdf"));
  ASSERT_FALSE(dialogs.messages.empty());
  EXPECT_EQ(dialogs.messages.back().text, "Relatório exportado com sucesso");

  // The window still shows its pages, on the screen device, with its status.
  EXPECT_EQ(small.report.DeviceType(), "Screen");
  EXPECT_EQ(form->ppViewer1->PageCount(), 4);
  EXPECT_EQ(form->ppViewer1->AbsolutePageNo(), 2);
  EXPECT_EQ(form->L_Status->Caption(), "Página 2 de 4");
  ui::test::PressKeyInFocus(*form, ui::vk::End, ui::ShiftState::Ctrl());
  EXPECT_EQ(form->ppViewer1->AbsolutePageNo(), 4);

  // The report base form's own export of the same report.
  ui::Owned<orbex::TF_Print_Form5> base(ui::Create<orbex::TF_Print_Form5>(nullptr));
  const std::string exported = temp.File("exportado.pdf");
  base->exportar_pdf(&small.report, exported);
  EXPECT_EQ(Bytes(saved + ".pdf"), Bytes(exported));
  const std::string text = testsupport::RunProgram("pdftotext '" + saved + ".pdf' -").output;
  EXPECT_NE(text.find("Fatura 100"), std::string::npos);
  EXPECT_TRUE(errors.empty());
}

TEST_F(PreviewExtrasTest, SavingTheRowsAsAWorkbook) {
  reportingtest::SmallReport& small = MakeReport(12);
  Open(small.report);
  const std::string saved = temp.File("linhas.xlsx");
  dialogs.AnswerNextMessage(ui::mrNo);  // not opened in a spreadsheet program
  SaveThroughTheDialog(*form, 0, saved);
  ASSERT_TRUE(fs::exists(saved));
  const std::string rows =
      testsupport::RunProgram(
          "/usr/bin/python3 -c \"import openpyxl,sys; ws=openpyxl.load_workbook(sys.argv[1]).active; "
          "print(ws.max_row, ws.cell(2,1).value, ws.cell(13,2).value)\" '" +
          saved + "'")
          .output;
  EXPECT_EQ(rows, "13 Fatura 001 12000.25\n");
  EXPECT_EQ(form->ppViewer1->PageCount(), 1);
}

// A folder that cannot be written: the PDF export says why, no file is
// made, an earlier file of the same name elsewhere is untouched, and the
// window goes on.
TEST_F(PreviewExtrasTest, SavingIntoAFolderThatCannotBeWrittenSaysWhy) {
  reportingtest::SmallReport& small = MakeReport(30);
  Open(small.report);
  const std::string blocker = temp.File("um_arquivo");
  { std::ofstream(blocker) << "not a folder"; }
  SaveThroughTheDialog(*form, 1, blocker + "/relatorio");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find(blocker), std::string::npos) << errors[0];
  EXPECT_EQ(Bytes(blocker), "not a folder");
  EXPECT_EQ(small.report.DeviceType(), "Screen");
  EXPECT_EQ(form->ppViewer1->PageCount(), 1);
  errors.clear();
}

// Keys pressed while the report still generates are handled as they come:
// nothing stalls or fails, the search and the save say they must wait, the
// run completes.
TEST_F(PreviewExtrasTest, KeysWhileTheReportGeneratesAreAnsweredNotQueued) {
  reportingtest::SmallReport& small = MakeReport(100);
  form.reset(ui::Create<TF_Preview>(nullptr));
  int details = 0;
  std::vector<std::string> labels;
  small.report.DetailBand().AfterPrint = [&](rpt::Band&) {
    if (++details == 30) {
      QTimer::singleShot(0, [&] {
        // The window opened and runs its report: the user is at its keyboard.
        QApplication::setActiveWindow(form->Widget());
        ui::test::PressKeyInFocus(*form, 'F', ui::ShiftState::Ctrl());
        ui::test::Type(*form->edtPesquisa, "fatura");
        ui::test::PressKeyInFocus(*form, ui::vk::Return);
        labels.push_back(form->Label5->Caption());
        ui::test::PressKeyInFocus(*form, ui::vk::F3);
        ui::test::PressKeyInFocus(*form, ui::vk::Next);
        ui::test::PressKeyInFocus(*form, ui::vk::End, ui::ShiftState::Ctrl());
        ui::test::PressKeyInFocus(*form, 'S', ui::ShiftState::Ctrl());
        ui::test::PressKeyInFocus(*form, ui::vk::Tab);
      });
    }
    QThread::usleep(3000);
  };
  form->ppViewer1->SetReport(&small.report);
  form->SetWindowState(ui::WindowState::Normal);
  ui::test::ShowAndActivate(*form);
  EXPECT_EQ(details, 100) << "the run went to its end";
  EXPECT_EQ(form->ppViewer1->PageCount(), 4);
  ASSERT_EQ(labels.size(), 1u);
  EXPECT_EQ(labels[0], "Aguarde o fim da geração do relatório.");
  for (const auto& e : errors) ADD_FAILURE() << e;
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text, "Aguarde o fim da geração do relatório para salvá-lo.");
  EXPECT_TRUE(errors.empty());
  // Once it is done the same keys work.
  small.report.DetailBand().AfterPrint = nullptr;
  form->edtPesquisa->SetFocus();
  ui::test::PressKeyInFocus(*form, ui::vk::Return);
  AwaitSearch();
  EXPECT_TRUE(form->ppViewer1->Hit().has_value());
}

// The print dialog the preview's Imprime opens is Qt's, in the suite's language.
TEST_F(PreviewExtrasTest, ThePrintDialogSpeaksPortuguese) {
  QPrinter printer;
  QPrintDialog dialog(&printer);
  EXPECT_EQ(dialog.windowTitle().toStdString(), "Imprimir");
  std::vector<std::string> buttons;
  for (QPushButton* b : dialog.findChildren<QPushButton*>())
    buttons.push_back(b->text().remove('&').toStdString());
  EXPECT_NE(std::find(buttons.begin(), buttons.end(), "Cancelar"), buttons.end());
}

}  // namespace
