// Layout of reports as display lists, held against golden dumps: every band
// and component kind, page breaks of keep-together groups and of stretching
// memos. Each run also leaves PNG renderings under the build's
// tests/report/rendered folder. Regenerate the goldens with:
//   ORBEX_UPDATE_GOLDEN=1 ctest -R rpt_layout_tests   (then review `git diff tests/report/golden`)
#include <QImage>
#include <QPainter>

#include "platform/report/png_device.h"
#include "tests/report/report_fixture.h"

namespace {

using namespace reporttest;
using rpt::Alignment;
using rpt::Mm;

const char* kSales =
    "CREATE TABLE venda (empresa VARCHAR2(40), invoice VARCHAR2(10), data_bl DATE, valor NUMBER(15,2),"
    " peso NUMBER(15,3), obs VARCHAR2(400), total NUMBER(15,2), usuario VARCHAR2(20));"
    "INSERT INTO venda VALUES ('(01) Alfa Exportadora', 'INV-001', '2026-03-02 00:00:00', 1234.5, 10.125,"
    " 'Primeira entrega', 98765.4, 'ORBEX');"
    "INSERT INTO venda VALUES ('(01) Alfa Exportadora', 'INV-002', '2026-03-05 14:30:00', -250, NULL, NULL,"
    " 98765.4, 'ORBEX');"
    "INSERT INTO venda VALUES ('(02) Beta Comércio', 'INV-003', NULL, 0, 2000.5,"
    " 'Carga dividida em três contêineres, com adiantamento de câmbio liquidado antes do embarque e saldo"
    " a receber na chegada ao porto de destino', 98765.4, 'ORBEX');";

QImage Logo() {
  QImage image(80, 28, QImage::Format_RGB32);
  image.fill(QColor(20, 60, 140));
  QPainter p(&image);
  p.fillRect(0, 0, 40, 28, QColor(200, 40, 40));
  return image;
}

/// A small report with every band and every kind of component.
struct SalesReport {
  MemoryDatabase db{kSales};
  std::unique_ptr<dbe::Query> query = db.NewQuery("select * from venda order by empresa, invoice");
  rpt::DBPipeline pipeline{"Relatorio"};
  rpt::Report report{"ppReport1"};

  SalesReport() {
    pipeline.SetDataSet(query.get());
    report.SetDataPipeline(&pipeline);
    report.SetPaperSize(Mm(210.079), Mm(296.863));
    report.SetMargins(Mm(6.35), Mm(19.05), Mm(6.35), Mm(6.35));
    report.SetPrintDateTime(dbe::DateTime::FromParts(2026, 12, 15, 9, 5, 30));

    auto& header = report.HeaderBand();
    header.SetHeight(Mm(30.0));
    auto* logo = header.Add<rpt::Image>("ppImage1");
    logo->SetBounds(Mm(0.265), Mm(0.529), Mm(40.746), Mm(14.288));
    logo->SetStretch(true);
    logo->SetCenter(true);
    logo->SetMaintainAspectRatio(false);
    logo->SetPicture(Logo());
    auto* broken = header.Add<rpt::Image>("ppImage2");
    broken->SetBounds(Mm(50.0), Mm(0.529), Mm(20.0), Mm(14.288));
    broken->LoadFromBytes({'n', 'o', 't', ' ', 'a', ' ', 'b', 'm', 'p'});
    AddLabel(header, "ppLabel19", "Financeiro de Vendas Exportação", {Mm(114.0), Mm(8.996), Mm(83.079), Mm(5.821)},
             {14, true, false, Alignment::Right}, false);
    AddLine(header, "ppLine1", {Mm(0.0), Mm(15.61), Mm(197.0), Mm(1.058)}, false);
    AddLabel(header, "ppLabel1", "Empresa:", {Mm(1.059), Mm(17.992), Mm(23.548), Mm(2.963)},
             {7, false, true, Alignment::Right}, true);
    AddDBText(header, "ppDBText1", "EMPRESA", {Mm(25.4), Mm(17.992), Mm(97.896), Mm(2.963)}, {7, false, true});
    auto* when = header.Add<rpt::SystemVariable>("ppSystemVariable1");
    when->SetBounds(Mm(150.0), Mm(17.992), Mm(19.05), Mm(3.175));
    when->GetFont().size = rpt::Points(7);
    when->SetDisplayFormat("dd/mm/yyyy h:nn");
    AddLine(header, "ppLine2", {Mm(0.0), Mm(25.0), Mm(10.0), Mm(0.265)}, true);

    auto& company = report.AddGroup("ppGroup1");
    company.SetBreakName("EMPRESA");
    company.SetKeepTogether(true);
    company.HeaderBand().SetHeight(Mm(5.292));
    auto* band = company.HeaderBand().Add<rpt::Shape>("ppShape1");
    band->SetBounds(Mm(0.0), Mm(0.0), Mm(197.379), Mm(5.292));
    band->SetFill(rpt::kSilver);
    band->SetNoOutline();
    AddLabel(company.HeaderBand(), "ppLabel23", "Empresa:", {Mm(2.117), Mm(1.058), Mm(10.936), Mm(2.964)}, {7}, false);
    AddDBText(company.HeaderBand(), "ppDBText21", "EMPRESA", {Mm(13.758), Mm(1.058), Mm(97.896), Mm(2.964)}, {7});
    company.FooterBand().SetHeight(Mm(4.0));
    auto* framed = company.FooterBand().Add<rpt::Shape>("ppShape2");
    framed->SetBounds(Mm(150.0), Mm(0.5), Mm(47.0), Mm(3.0));
    framed->SetOutline(rpt::kBlack, rpt::Points(0.5));
    AddLabel(company.FooterBand(), "ppLabel40", "fim da empresa", {Mm(151.0), Mm(0.8), Mm(30.0), Mm(2.4)}, {5}, true);

    auto& detail = report.DetailBand();
    detail.SetHeight(Mm(3.5));
    const TextStyle five{5};
    const TextStyle five_right{5, false, false, Alignment::Right};
    AddDBText(detail, "ppDBText4", "INVOICE", {Mm(0.0), Mm(0.0), Mm(14.552), Mm(2.646)}, five);
    AddDBText(detail, "ppDBText6", "DATA_BL", {Mm(15.0), Mm(0.0), Mm(20.0), Mm(2.646)}, five);
    AddDBText(detail, "ppDBText7", "DATA_BL", {Mm(36.0), Mm(0.0), Mm(18.0), Mm(2.646)}, five, "dd/mm/yyyy h:nn");
    AddDBText(detail, "ppDBText16", "VALOR", {Mm(55.0), Mm(0.0), Mm(13.229), Mm(2.646)}, five_right, "#,0.00;-#,0.00");
    AddDBText(detail, "ppDBText20", "PESO", {Mm(69.0), Mm(0.0), Mm(13.934), Mm(2.646)}, five_right, "#,0.000;-#,0.000");
    AddDBText(detail, "ppDBText9", "VALOR", {Mm(84.0), Mm(0.0), Mm(12.0), Mm(2.646)}, five_right, "dd/mm/yyyy");
    AddDBMemo(detail, "ppDBMemo1", "OBS", {Mm(100.0), Mm(0.0), Mm(50.0), Mm(2.646)}, five);
    AddDBText(detail, "ppDBText30", "EMPRESA", {Mm(155.0), Mm(0.0), Mm(10.0), Mm(2.646)}, five_right);

    auto& summary = report.SummaryBand();
    summary.SetHeight(Mm(9.79));
    AddLine(summary, "ppLine4", {Mm(0.0), Mm(1.323), Mm(10.0), Mm(0.265)}, true);
    AddLabel(summary, "ppLabel14", "Total Geral", {Mm(0.0), Mm(2.38), Mm(9.79), Mm(1.905)}, {5, true, false, Alignment::Right},
             true);
    AddDBText(summary, "ppDBText33", "TOTAL", {Mm(50.0), Mm(2.117), Mm(18.255), Mm(2.646)},
              {5, true, false, Alignment::Right}, "#,0.00;-#,0.00");

    auto& footer = report.FooterBand();
    footer.SetHeight(Mm(5.027));
    AddLine(footer, "ppLine6", {Mm(0.0), Mm(0.0), Mm(10.0), Mm(0.265)}, true);
    AddLabel(footer, "ppLabel28", "TALVORA Software", {Mm(0.0), Mm(0.529), Mm(23.019), Mm(3.175)}, {7}, false);
    AddLabel(footer, "ppLabel20", "Usuário:", {Mm(80.0), Mm(0.529), Mm(9.349), Mm(2.963)}, {7, false, false, Alignment::Right},
             false);
    AddDBText(footer, "ppDBText19", "USUARIO", {Mm(90.0), Mm(0.529), Mm(0.529), Mm(3.175)}, {7})->SetAutoSize(true);
    auto* page = footer.Add<rpt::SystemVariable>("ppSystemVariable6");
    page->SetBounds(Mm(187.5), Mm(0.528), Mm(9.525), Mm(3.175));
    page->GetFont().size = rpt::Points(7);
    page->SetAlignment(Alignment::Right);
    page->SetVarType(rpt::SystemVariable::Type::PageNoDesc);
  }
};

TEST(ReportLayout, EveryBandAndComponentKindMatchesTheGoldenDump) {
  SalesReport sales;
  CaptureDevice capture;
  sales.report.PrintTo(capture);
  ASSERT_EQ(capture.Pages().size(), 1u);
  ExpectGolden("all_bands", capture.Dump());

  rpt::PngDevice png(RenderFolder() + "/all_bands", 150);
  sales.report.PrintTo(png);
  ASSERT_EQ(png.Files().size(), 1u);
}

TEST(ReportLayout, PrintingLeavesTheDefinitionAsDesigned) {
  SalesReport sales;
  auto* title = sales.report.FindComponent("ppLabel19");
  auto* user = sales.report.FindComponent("ppDBText19");
  CaptureDevice capture;
  sales.report.PrintTo(capture);
  // Auto size moved the printed boxes, never the designed ones.
  EXPECT_EQ(title->Left(), Mm(114.0));
  EXPECT_EQ(title->Width(), Mm(83.079));
  EXPECT_EQ(user->Width(), Mm(0.529));
  EXPECT_FALSE(sales.query->Active()) << "the report closes the dataset it opened";
}

TEST(ReportLayout, AutoSizedLabelsKeepTheEdgeTheirAlignmentStandsOn) {
  SalesReport sales;
  CaptureDevice capture;
  sales.report.PrintTo(capture);
  const auto& items = capture.Pages()[0]->items;
  auto find = [&](const std::string& text) -> const rpt::TextItem* {
    for (const auto& item : items)
      if (auto* t = std::get_if<rpt::TextItem>(&item); t && t->text == text) return t;
    return nullptr;
  };
  const auto* title = find("Financeiro de Vendas Exportação");
  ASSERT_TRUE(title);
  EXPECT_EQ(title->box.Right(), Mm(6.35) + Mm(114.0) + Mm(83.079)) << "right-aligned: right edge kept";
  const auto* footer = find("TALVORA Software");
  ASSERT_TRUE(footer);
  EXPECT_EQ(footer->box.left, Mm(6.35)) << "left-aligned: left edge kept";
  EXPECT_LT(footer->box.width, Mm(23.019));
  const auto* user = find("ORBEX");
  ASSERT_TRUE(user) << "an auto-size data text grows past its stored width";
  EXPECT_GT(user->box.width, Mm(0.529));
}

/// Companies of 4, 6, 5 and 20 invoices; the page body holds 14 detail lines.
struct GroupReport {
  MemoryDatabase db{
      "CREATE TABLE linha (empresa VARCHAR2(10), invoice VARCHAR2(10));"
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 35)"
      " INSERT INTO linha SELECT CASE WHEN i <= 4 THEN 'A' WHEN i <= 10 THEN 'B' WHEN i <= 15 THEN 'C' ELSE 'D' END,"
      " 'INV-' || substr('00' || i, -3) FROM n;"};
  std::unique_ptr<dbe::Query> query = db.NewQuery("select * from linha order by empresa, invoice");
  rpt::DBPipeline pipeline{"Linhas"};
  rpt::Report report{"grupos"};

  GroupReport() {
    pipeline.SetDataSet(query.get());
    report.SetDataPipeline(&pipeline);
    report.SetPaperSize(Mm(120.0), Mm(100.0));
    report.SetMargins(Mm(5.0), Mm(5.0), Mm(5.0), Mm(5.0));
    report.HeaderBand().SetHeight(Mm(10.0));
    AddLabel(report.HeaderBand(), "titulo", "Linhas por empresa", {Mm(0.0), Mm(2.0), Mm(50.0), Mm(4.0)}, {10, true}, false);
    auto& group = report.AddGroup("empresa");
    group.SetBreakName("EMPRESA");
    group.SetKeepTogether(true);
    group.HeaderBand().SetHeight(Mm(6.0));
    AddDBText(group.HeaderBand(), "empresa", "EMPRESA", {Mm(0.0), Mm(1.0), Mm(30.0), Mm(4.0)}, {9, true});
    report.DetailBand().SetHeight(Mm(5.0));
    AddDBText(report.DetailBand(), "invoice", "INVOICE", {Mm(5.0), Mm(0.5), Mm(30.0), Mm(4.0)}, {8});
    report.FooterBand().SetHeight(Mm(8.0));
    auto* page = report.FooterBand().Add<rpt::SystemVariable>("pagina");
    page->SetBounds(Mm(80.0), Mm(2.0), Mm(30.0), Mm(4.0));
    page->SetAlignment(Alignment::Right);
    page->SetVarType(rpt::SystemVariable::Type::PageNoDesc);
  }
};

/// The page on which each text first appears.
std::map<std::string, int> PageOfTexts(const CaptureDevice& capture) {
  std::map<std::string, int> where;
  for (const auto& page : capture.Pages())
    for (const auto& item : page->items)
      if (auto* t = std::get_if<rpt::TextItem>(&item)) where.emplace(t->text, page->number);
  return where;
}

TEST(ReportLayout, AGroupThatFitsOnAFreshPageIsKeptTogether) {
  GroupReport groups;
  CaptureDevice capture;
  groups.report.PrintTo(capture);
  ExpectGolden("keep_together", capture.Dump());
  const auto where = PageOfTexts(capture);
  // A (6 + 4×5 mm) and B (6 + 6×5) fill 62 of the 72 mm; C (6 + 5×5) would
  // not fit in what is left, so it starts page 2 whole.
  EXPECT_EQ(where.at("A"), 1);
  EXPECT_EQ(where.at("B"), 1);
  EXPECT_EQ(where.at("INV-010"), 1);
  EXPECT_EQ(where.at("C"), 2);
  EXPECT_EQ(where.at("INV-011"), 2);
  EXPECT_EQ(where.at("INV-015"), 2);
  // D is longer than a page: it cannot be kept together and simply follows C.
  EXPECT_EQ(where.at("D"), 2);
  EXPECT_EQ(where.at("INV-035"), 3);
  EXPECT_EQ(capture.job_.page_count, 3);
  EXPECT_EQ(where.count("Página 3 de 3"), 1u);

  rpt::PngDevice png(RenderFolder() + "/keep_together", 100);
  groups.report.PrintTo(png);
}

TEST(ReportLayout, WithoutKeepTogetherAGroupSplitsAtTheFooter) {
  GroupReport groups;
  groups.report.Groups()[0]->SetKeepTogether(false);
  CaptureDevice capture;
  groups.report.PrintTo(capture);
  const auto where = PageOfTexts(capture);
  // C's header still fits under B; its first line does not.
  EXPECT_EQ(where.at("C"), 1);
  EXPECT_EQ(where.at("INV-011"), 2);
}

TEST(ReportLayout, StretchingMemosGrowTheirBandAndMoveToTheNextPageWhole) {
  MemoryDatabase db(
      "CREATE TABLE inconsistencia (codigo NUMBER(4), descricao VARCHAR2(2000));"
      "INSERT INTO inconsistencia VALUES (1, 'Conta contábil não encontrada.');"
      "INSERT INTO inconsistencia VALUES (2, 'Lançamento sem centro de custo: a natureza da operação exige rateio"
      " por centro de custo e nenhum foi informado no documento de origem, nem no cadastro do produto.');"
      "INSERT INTO inconsistencia VALUES (3, 'Histórico padrão inexistente.');"
      "INSERT INTO inconsistencia VALUES (4, 'Período contábil fechado para a empresa. Reabra o período ou altere a"
      " data do lançamento. Linha um.\nLinha dois depois de uma quebra.\nLinha três. Linha com muitas palavras para"
      " dobrar mais uma vez e encher a página até o fim, quase.');"
      "INSERT INTO inconsistencia VALUES (5, NULL);");
  auto query = db.NewQuery("select * from inconsistencia order by codigo");
  rpt::DBPipeline pipeline("Q_Relatorio");
  pipeline.SetDataSet(query.get());
  rpt::Report report("Relatorio");
  report.SetDataPipeline(&pipeline);
  report.SetPaperSize(Mm(100.0), Mm(60.0));
  report.SetMargins(Mm(5.0), Mm(5.0), Mm(5.0), Mm(5.0));
  report.HeaderBand().SetHeight(Mm(6.0));
  AddLabel(report.HeaderBand(), "titulo", "Inconsistências", {Mm(0.0), Mm(1.0), Mm(40.0), Mm(4.0)}, {9, true}, false);
  report.DetailBand().SetHeight(Mm(3.704));
  AddDBText(report.DetailBand(), "codigo", "CODIGO", {Mm(0.0), Mm(0.0), Mm(8.0), Mm(3.704)}, {8, false, false, Alignment::Right});
  AddDBMemo(report.DetailBand(), "ppDBMemo1", "DESCRICAO", {Mm(10.0), Mm(0.0), Mm(60.0), Mm(3.704)}, {8});
  report.FooterBand().SetHeight(Mm(5.0));
  auto* page = report.FooterBand().Add<rpt::SystemVariable>("pagina");
  page->SetBounds(Mm(60.0), Mm(1.0), Mm(30.0), Mm(3.969));
  page->SetAlignment(Alignment::Right);
  page->SetVarType(rpt::SystemVariable::Type::PageNo);

  CaptureDevice capture;
  report.PrintTo(capture);
  ExpectGolden("stretching_memo", capture.Dump());
  ASSERT_GE(capture.Pages().size(), 2u);
  // Row 4's memo does not fit under rows 1-3: the whole band, number and
  // every memo line, starts the next page.
  const auto where = PageOfTexts(capture);
  EXPECT_EQ(where.at("Período contábil fechado para a empresa."), 2);
  EXPECT_EQ(where.at("4"), 2);
  EXPECT_EQ(where.at("3"), 1);
  // A line break in the text starts a new memo line.
  EXPECT_EQ(where.count("Linha dois depois de uma quebra."), 1u);

  rpt::PngDevice png(RenderFolder() + "/stretching_memo", 150);
  report.PrintTo(png);
}

}  // namespace
