// Devices and print operations: PDF files read back with pdftotext,
// pdffonts and pdfinfo and checked by qpdf; failures that must leave no
// half-written file; the printer through its dialog hook; the order of
// events of a run.
#include <QImage>
#include <QPrinter>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/db/data_source.h"
#include "platform/report/printer_device.h"
#include "platform/report/report_error.h"
#include "tests/report/sample_reports.h"

namespace {

using namespace reporttest;
namespace fs = std::filesystem;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

std::vector<std::string> FilesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

/// A field of pdfinfo's answer ("Pages", "Page size"), without the padding.
std::string PdfInfo(const std::string& pdf, const std::string& field) {
  std::istringstream lines(RunProgram("pdfinfo '" + pdf + "'"));
  std::string line;
  while (std::getline(lines, line))
    if (line.rfind(field + ":", 0) == 0) return line.substr(line.find_first_not_of(' ', field.size() + 1));
  return "";
}

class DeviceTest : public testsupport::TempDirTest {
 protected:
  void TearDown() override {
    rpt::SetPrintDialogHook(nullptr);
    rpt::SetPrinterSetupHook(nullptr);
  }
  void PrintPdf(rpt::Report& report, const std::string& file) {
    report.SetDeviceType("PDFFile");
    report.SetTextFileName(file);
    report.SetShowPrintDialog(false);
    report.Print();
  }
  /// Sends the printer's output to a PDF file, so printing is checked for real.
  void PrinterToFile(const std::string& file) {
    rpt::SetPrinterSetupHook([file](QPrinter& printer) {
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(QString::fromStdString(file));
    });
  }
};

TEST_F(DeviceTest, PdfFileHoldsTheTextsInEmbeddedSubsetFonts) {
  SalesReport sales;
  const std::string pdf = temp_.File("vendas.pdf");
  PrintPdf(sales.report, pdf);

  const std::string text = RunProgram("pdftotext -layout '" + pdf + "' -");
  for (const char* expected : {"Financeiro de Vendas Exportação", "Empresa: (01) Alfa Exportadora",
                               "1.234,50", "-250,00", "2.000,500", "98.765,40", "Total Geral",
                               "Página 1 de 1", "15/12/2026 9:05", "câmbio liquidado antes do embarque"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;

  const std::string fonts = RunProgram("pdffonts '" + pdf + "'");
  std::istringstream lines(fonts);
  std::string line;
  int liberation = 0;
  while (std::getline(lines, line)) {
    if (line.find("LiberationSans") == std::string::npos) continue;
    ++liberation;
    // Columns: name type encoding emb sub uni object ID; a subset's name carries a tag.
    EXPECT_EQ(line.find('+'), 6u) << line;
    // The encoding is the writer's own (one byte for most codes), embedded.
    EXPECT_NE(line.find("CID TrueType      Custom           yes yes yes"), std::string::npos) << line;
  }
  EXPECT_EQ(liberation, 3) << "regular, bold and italic faces\n" << fonts;
  // Three faces take less room than one whole font file: only the glyphs used are in.
  const auto whole_face = fs::file_size("/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf");
  EXPECT_LT(fs::file_size(pdf), whole_face / 2);

  // Rendered by poppler: the stretched logo (red left half, blue right half)
  // and the silver company band are where the layout put them.
  const std::string png = RenderFolder() + "/all_bands-pdf";
  RunProgram("pdftoppm -png -r 50 -singlefile '" + pdf + "' '" + png + "'");
  const QImage page(QString::fromStdString(png + ".png"));
  ASSERT_FALSE(page.isNull());
  auto at = [&](double x_mm, double y_mm) {
    return page.pixelColor(int(x_mm * 50 / 25.4), int(y_mm * 50 / 25.4));
  };
  EXPECT_EQ(at(16.8, 14.0), QColor(200, 40, 40));
  EXPECT_EQ(at(37.2, 14.0), QColor(20, 60, 140));
  EXPECT_EQ(at(150.0, 39.0), QColor(192, 192, 192));

  EXPECT_EQ(PdfInfo(pdf, "Pages"), "1");
  EXPECT_EQ(PdfInfo(pdf, "Page size"), "595.5 x 841.501 pts (A4)");
  EXPECT_NE(RunProgram("qpdf --check '" + pdf + "'").find("No syntax or stream encoding errors"),
            std::string::npos);
}

TEST_F(DeviceTest, TextsWhoseGlyphCodesNeedEscapesComeBackAndThePdfChecks) {
  // Texts of one line in several fonts and sizes: each font change ends the
  // line's TJ array and the next text is placed again.
  GroupReport groups;
  AddLabel(groups.report.HeaderBand(), "escapes", "EFy* (E) F\\y", {Mm(55.0), Mm(2.0), Mm(50.0), Mm(4.0)}, {9},
           false);
  AddLabel(groups.report.HeaderBand(), "italic", "Itálico", {Mm(90.0), Mm(2.0), Mm(20.0), Mm(4.0)},
           {7, false, true}, false);
  const std::string pdf = temp_.File("escapes.pdf");
  PrintPdf(groups.report, pdf);
  const std::string text = RunProgram("pdftotext '" + pdf + "' -");
  EXPECT_EQ(Count(text, "EFy* (E) F\\y"), 3u) << text;
  EXPECT_EQ(Count(text, "Itálico"), 3u) << text;
  EXPECT_EQ(Count(text, "INV-0"), 35u);
  EXPECT_NE(RunProgram("qpdf --check '" + pdf + "'").find("No syntax or stream encoding errors"),
            std::string::npos);
}

// The texts of a line go in one TJ array, each placed by its gap from the
// end of the text before: every text still starts where the layout put it
// (poppler's word boxes start at the text's origin), to a hundredth of a
// point, wherever it stands on its line.
TEST_F(DeviceTest, EveryTextOfALineStartsWhereTheLayoutPutIt) {
  SalesReport sales;
  CaptureDevice capture;
  sales.report.PrintTo(capture);
  ASSERT_FALSE(capture.Pages().empty());
  const std::string pdf = temp_.File("posicoes.pdf");
  PrintPdf(sales.report, pdf);

  // Word boxes of the first page: text and left edge in points.
  const std::string boxes = RunProgram("pdftotext -bbox -f 1 -l 1 '" + pdf + "' -");
  std::multimap<std::string, double> words;
  for (size_t at = boxes.find("<word xMin=\""); at != std::string::npos; at = boxes.find("<word xMin=\"", at + 1)) {
    const double x = std::stod(boxes.substr(at + 12));
    const size_t text_at = boxes.find('>', at) + 1;
    words.emplace(boxes.substr(text_at, boxes.find('<', text_at) - text_at), x);
  }
  int checked = 0;
  for (const auto& any : capture.Pages().front()->items) {
    const auto* t = std::get_if<rpt::TextItem>(&any);
    if (!t || t->text.empty() || t->text[0] == ' ') continue;
    const std::string first = t->text.substr(0, t->text.find(' '));
    if (first.find_first_of("<>&") != std::string::npos || words.count(first) == 0) continue;  // joined by the reader
    const double x = static_cast<double>(t->x.Thousandths()) * 72.0 / 25400.0;
    double nearest = 1e9;
    for (auto [it, end] = words.equal_range(first); it != end; ++it) nearest = std::min(nearest, std::abs(it->second - x));
    EXPECT_LT(nearest, 0.01) << t->text << " at " << x << " pt";
    ++checked;
  }
  EXPECT_GT(checked, 20);
}

// A face that shows hundreds of different characters: the first codes take
// one byte in the content, the later ones two; among both are codes whose
// bytes are those of "(", ")", "\\" and a carriage return, which a literal
// string must escape. Every character reads back as itself.
TEST_F(DeviceTest, ManyDifferentCharactersTakeOneAndTwoByteCodesAndReadBackExactly) {
  std::u32string all;
  for (char32_t c = U'A'; c <= U'Z'; ++c) all += c;
  for (char32_t c = U'a'; c <= U'z'; ++c) all += c;
  for (char32_t c = U'0'; c <= U'9'; ++c) all += c;
  for (char32_t c = 0xC0; c <= 0x17F; ++c)
    if (c != 0xD7 && c != 0xF7) all += c;  // letters only: signs may read back otherwise
  for (char32_t c = 0x391; c <= 0x3A9; ++c)
    if (c != 0x3A2) all += c;  // Greek capitals
  for (char32_t c = 0x3B1; c <= 0x3C9; ++c) all += c;
  ASSERT_GT(all.size(), 300u);  // codes past 0xC0 + 0x5C: two-byte codes with each special byte
  std::vector<std::string> lines;
  for (size_t at = 0; at < all.size(); at += 40) {
    std::string line;
    for (char32_t c : all.substr(at, 40)) line += QString::fromUcs4(&c, 1).toStdString();
    lines.push_back(line);
  }
  std::string script = "CREATE TABLE linha (texto VARCHAR2(400), ordem NUMBER);";
  for (size_t i = 0; i < lines.size(); ++i)
    script += "INSERT INTO linha VALUES ('" + lines[i] + "', " + std::to_string(i) + ");";
  MemoryDatabase db(script);
  auto query = db.NewQuery("select texto from linha order by ordem");
  rpt::DBPipeline pipeline("Relatorio");
  pipeline.SetDataSet(query.get());
  rpt::Report report("ppReport1");
  report.SetDataPipeline(&pipeline);
  report.SetPaperSize(Mm(210.079), Mm(296.863));
  report.DetailBand().SetHeight(Mm(8.0));
  AddDBText(report.DetailBand(), "ppDBText1", "TEXTO", {Mm(10.0), Mm(0.0), Mm(190.0), Mm(6.0)}, {10});
  const std::string pdf = temp_.File("letras.pdf");
  PrintPdf(report, pdf);

  std::istringstream text(RunProgram("pdftotext -enc UTF-8 '" + pdf + "' -"));
  std::vector<std::string> read;
  for (std::string line; std::getline(text, line);)
    if (!line.empty() && line != "\f") read.push_back(line);
  EXPECT_EQ(read, lines);
  EXPECT_NE(RunProgram("qpdf --check '" + pdf + "'").find("No syntax or stream encoding errors"),
            std::string::npos);
}

// Names in scripts the report's font lacks: their characters come from the
// fallback faces fontconfig names (CJK, emoji), are embedded as subsets, and
// read back exactly. Characters no installed face draws print as the font's
// box, each still reading back as itself (one glyph, two characters).
TEST_F(DeviceTest, PdfTextOutsideTheReportFontComesFromFallbackFacesAndReadsBackExactly) {
  const std::vector<std::string> names = {
      "上海鲜食进口有限公司 🐟 Ünïcödé שלום",
      "Ação & Companhia Exportadora Ltda",
      "東京フーズ株式会社",
      "שלום עולם בע״מ",
      "Peixes \u0378 e \u0379 sem glifo",
  };
  std::string script = "CREATE TABLE importador (nome VARCHAR2(200), ordem NUMBER);";
  for (size_t i = 0; i < names.size(); ++i)
    script += "INSERT INTO importador VALUES ('" + names[i] + "', " + std::to_string(i) + ");";
  MemoryDatabase db(script);
  auto query = db.NewQuery("select nome from importador order by ordem");
  rpt::DBPipeline pipeline("Relatorio");
  pipeline.SetDataSet(query.get());
  rpt::Report report("ppReport1");
  report.SetDataPipeline(&pipeline);
  report.SetPaperSize(Mm(210.079), Mm(296.863));
  report.DetailBand().SetHeight(Mm(8.0));
  AddDBText(report.DetailBand(), "ppDBText1", "NOME", {Mm(10.0), Mm(0.0), Mm(180.0), Mm(6.0)}, {14});
  const std::string pdf = temp_.File("importadores.pdf");
  PrintPdf(report, pdf);

  // The reader puts right-to-left runs back in reading order and marks them
  // with embedding controls (U+202B ... U+202C), which are not the data's.
  std::string plain = RunProgram("pdftotext -enc UTF-8 '" + pdf + "' -");
  for (const char* mark : {"\u202A", "\u202B", "\u202C", "\u202D", "\u202E"})
    for (size_t at = plain.find(mark); at != std::string::npos; at = plain.find(mark)) plain.erase(at, 3);
  std::istringstream lines(plain);
  std::vector<std::string> read;
  for (std::string line; std::getline(lines, line);)
    if (!line.empty() && line != "\f") read.push_back(line);
  ASSERT_EQ(read.size(), names.size());
  for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(read[i], names[i]);

  // The fallback faces are embedded subsets with their own text maps.
  const std::string fonts = RunProgram("pdffonts '" + pdf + "'");
  int embedded = 0;
  std::istringstream font_lines(fonts);
  for (std::string line; std::getline(font_lines, line);) {
    if (line.find("CID TrueType") == std::string::npos) continue;
    ++embedded;
    EXPECT_EQ(line.find('+'), 6u) << line;
    EXPECT_NE(line.find("yes yes yes"), std::string::npos) << line;
  }
  EXPECT_GE(embedded, 3) << "the report's face and at least the CJK and emoji fallbacks\n" << fonts;

  // For people to look at: rendered by poppler, beside the engine's own PNG.
  RunProgram("pdftoppm -png -r 100 -singlefile '" + pdf + "' '" + RenderFolder() + "/fallback_faces-pdf'");
  fs::copy_file(pdf, RenderFolder() + "/fallback_faces.pdf", fs::copy_options::overwrite_existing);
}

TEST_F(DeviceTest, LandscapePagesStreamIntoOnePdf) {
  GroupReport groups;
  groups.report.SetPaperSize(Mm(100.0), Mm(120.0));
  groups.report.SetOrientation(rpt::Orientation::Landscape);
  const std::string pdf = temp_.File("grupos.pdf");
  PrintPdf(groups.report, pdf);
  EXPECT_EQ(PdfInfo(pdf, "Pages"), "3");
  EXPECT_EQ(PdfInfo(pdf, "Page size"), "340.157 x 283.465 pts");
  const std::string page3 = RunProgram("pdftotext -f 3 -l 3 '" + pdf + "' -");
  EXPECT_NE(page3.find("INV-035"), std::string::npos) << page3;
  EXPECT_NE(page3.find("Página 3 de 3"), std::string::npos) << page3;
}

TEST_F(DeviceTest, PdfThatCannotBeWrittenNamesTheFile) {
  SalesReport sales;
  const std::string pdf = temp_.File("no-such-folder/vendas.pdf");
  try {
    PrintPdf(sales.report, pdf);
    FAIL() << "no error";
  } catch (const rpt::ReportError& e) {
    EXPECT_NE(std::string(e.what()).find(pdf), std::string::npos) << e.what();
  }
  EXPECT_FALSE(fs::exists(pdf));
}

TEST_F(DeviceTest, AFailedRunLeavesTheExistingFileAndNoTemporaryFile) {
  const std::string pdf = temp_.File("grupos.pdf");
  std::ofstream(pdf) << "the previous export";
  GroupReport groups;
  int rows = 0, pages_written = 0;
  // 35 rows in each pass; the 30th row of the second pass stands on page 3,
  // after pages 1 and 2 went into the file.
  groups.report.DetailBand().AfterPrint = [&](rpt::Band&) {
    if (++rows == 35 + 30) throw std::runtime_error("failure while printing a row");
  };
  groups.report.FooterBand().AfterPrint = [&](rpt::Band&) { ++pages_written; };
  EXPECT_THROW(PrintPdf(groups.report, pdf), std::runtime_error);
  EXPECT_EQ(pages_written, 3 + 2) << "the failure came after pages had been written";
  EXPECT_EQ(ReadFile(pdf), "the previous export");
  EXPECT_EQ(FilesIn(temp_.Path()), std::vector<std::string>{"grupos.pdf"});
  EXPECT_FALSE(groups.query->Active()) << "the pipeline closed the dataset on the failure";
}

TEST_F(DeviceTest, TransparentPartsOfAPictureStayTransparentInThePdf) {
  SalesReport sales;
  QImage logo(80, 28, QImage::Format_ARGB32);
  logo.fill(Qt::transparent);
  for (int y = 0; y < 28; ++y)
    for (int x = 40; x < 80; ++x) logo.setPixelColor(x, y, QColor(20, 60, 140));
  static_cast<rpt::Image*>(sales.report.FindComponent("ppImage1"))->SetPicture(logo);
  const std::string pdf = temp_.File("logo.pdf");
  PrintPdf(sales.report, pdf);
  const std::string png = temp_.File("logo");
  RunProgram("pdftoppm -png -r 50 -singlefile '" + pdf + "' '" + png + "'");
  const QImage page(QString::fromStdString(png + ".png"));
  ASSERT_FALSE(page.isNull());
  EXPECT_EQ(page.pixelColor(int(16.8 * 50 / 25.4), int(14.0 * 50 / 25.4)), QColor(Qt::white));
  EXPECT_EQ(page.pixelColor(int(37.2 * 50 / 25.4), int(14.0 * 50 / 25.4)), QColor(20, 60, 140));
}

TEST_F(DeviceTest, AReportWithoutRowsPrintsItsHeaderSummaryAndFooter) {
  SalesReport sales;
  sales.query->SQL().SetText("select * from venda where 1 = 0");
  const std::string pdf = temp_.File("vazio.pdf");
  PrintPdf(sales.report, pdf);
  const std::string text = RunProgram("pdftotext -layout '" + pdf + "' -");
  EXPECT_NE(text.find("Financeiro de Vendas Exportação"), std::string::npos) << text;
  EXPECT_NE(text.find("Total Geral"), std::string::npos) << text;
  EXPECT_NE(text.find("TALVORA Software"), std::string::npos) << text;
  EXPECT_NE(text.find("Página 1 de 1"), std::string::npos) << text;
  EXPECT_EQ(text.find("INV-"), std::string::npos) << text;
  EXPECT_EQ(text.find("Empresa: ("), std::string::npos) << "no company band without rows\n" << text;
}

TEST_F(DeviceTest, CancellingThePrintDialogPrintsNothing) {
  const std::string out = temp_.File("impressora.pdf");
  PrinterToFile(out);
  int dialogs = 0, opened = 0;
  rpt::SetPrintDialogHook([&](QPrinter&) { return ++dialogs, false; });
  SalesReport sales;
  sales.query->BeforeOpen = [&](dbe::DataSet&) { ++opened; };
  sales.report.SetDeviceType("Printer");
  sales.report.Print();
  EXPECT_EQ(dialogs, 1);
  EXPECT_EQ(opened, 0) << "nothing generated after a cancelled dialog";
  EXPECT_FALSE(fs::exists(out));
}

TEST_F(DeviceTest, PrinterPrintsThePageRangeChosenInTheDialog) {
  const std::string out = temp_.File("impressora.pdf");
  PrinterToFile(out);
  rpt::SetPrintDialogHook([](QPrinter& printer) {
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(2, 3);
    return true;
  });
  GroupReport groups;
  groups.report.SetDeviceType("Printer");
  groups.report.Print();
  EXPECT_EQ(PdfInfo(out, "Pages"), "2");
  EXPECT_EQ(PdfInfo(out, "Page size"), "340 x 283 pts") << "120 x 100 mm, turned to landscape";
  const std::string text = RunProgram("pdftotext '" + out + "' -");
  EXPECT_EQ(text.find("Página 1 de 3"), std::string::npos) << text;
  EXPECT_NE(text.find("Página 2 de 3"), std::string::npos) << text;
}

TEST_F(DeviceTest, WithoutTheDialogThePrinterPrintsEverything) {
  const std::string out = temp_.File("impressora.pdf");
  PrinterToFile(out);
  rpt::SetPrintDialogHook([](QPrinter&) -> bool { throw std::logic_error("the dialog must not open"); });
  GroupReport groups;
  groups.report.SetDeviceType("Printer");
  groups.report.SetShowPrintDialog(false);
  groups.report.Print();
  EXPECT_EQ(PdfInfo(out, "Pages"), "3");
}

TEST_F(DeviceTest, ARunFiresBeforePrintThenOpensThePipelineOnceForBothPasses) {
  GroupReport groups;
  std::vector<std::string> events;
  groups.report.BeforePrint = [&](rpt::Report&) { events.push_back("before print"); };
  groups.query->BeforeOpen = [&](dbe::DataSet&) { events.push_back("before open"); };
  groups.query->AfterClose = [&](dbe::DataSet&) { events.push_back("closed"); };
  groups.report.AfterPrint = [&](rpt::Report&) { events.push_back("after print"); };
  CaptureDevice capture;
  groups.report.PrintTo(capture);
  // The page count printed in the footer takes a first pass; the second
  // reads the rows the first kept, so the statement runs once.
  EXPECT_EQ(events, (std::vector<std::string>{"before print", "before open", "closed", "after print"}));
  EXPECT_EQ(capture.starts_, 1);
  EXPECT_EQ(capture.ends_, 1);
  EXPECT_EQ(groups.report.PageCount(), 3);
}

TEST_F(DeviceTest, AnOpenDatasetIsReadFromItsFirstRowAndLeftOpen) {
  GroupReport groups;
  groups.query->Open();
  groups.query->Next();
  groups.query->Next();
  CaptureDevice capture;
  groups.report.PrintTo(capture);
  EXPECT_EQ(capture.Pages().size(), 3u);
  EXPECT_TRUE(groups.query->Active());
}

TEST_F(DeviceTest, APipelineOverADataSourceReadsTheDatasetItShowsAtEachRun) {
  GroupReport groups;
  auto only_a = groups.db.NewQuery("select * from linha where empresa = 'A'");
  dbe::DataSource source(only_a.get());
  groups.pipeline.SetDataSet(nullptr);
  groups.pipeline.SetDataSource(&source);
  CaptureDevice first;
  groups.report.PrintTo(first);
  EXPECT_EQ(first.Pages().size(), 1u);
  source.SetDataSet(groups.query.get());
  CaptureDevice second;
  groups.report.PrintTo(second);
  EXPECT_EQ(second.Pages().size(), 3u);
}

TEST_F(DeviceTest, RefusedSettingsAndMissingDevices) {
  SalesReport sales;
  EXPECT_THROW(sales.report.SetDeviceType("Fax"), rpt::ReportError);
  EXPECT_EQ(sales.report.DeviceType(), "Screen");
  EXPECT_THROW(sales.report.SetPassSetting(3), rpt::ReportError);
  EXPECT_THROW(sales.report.Print(), rpt::ReportError) << "no screen attached";
  sales.report.SetDeviceType("PDFFile");
  EXPECT_THROW(sales.report.Print(), rpt::ReportError) << "no file name";
}

TEST_F(DeviceTest, ADataTextWhoseFieldTheRowsLackPrintsNothingButABreakFieldIsNamed) {
  SalesReport sales;
  static_cast<rpt::DBText*>(sales.report.FindComponent("ppDBText9"))->SetDataField("NUMERO_DECLARACAO_EXP");
  CaptureDevice capture;
  sales.report.PrintTo(capture);  // the column is blank, the report prints
  EXPECT_FALSE(sales.query->Active());
  sales.report.Groups().front()->SetBreakName("NO_SUCH_FIELD");
  try {
    sales.report.PrintTo(capture);
    FAIL() << "no error";
  } catch (const rpt::ReportError& e) {
    EXPECT_STREQ(e.what(), "Field 'NO_SUCH_FIELD' not found in pipeline 'Relatorio'");
  }
  EXPECT_FALSE(sales.query->Active());
}

}  // namespace
