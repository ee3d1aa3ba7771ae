// Layout of reports as display lists, held against golden dumps: every band
// and component kind, page breaks of keep-together groups and of stretching
// memos. Each run also leaves PNG renderings under the build's
// tests/report/rendered folder. Regenerate the goldens with:
//   ORBEX_UPDATE_GOLDEN=1 ctest -R rpt_layout_tests   (then review `git diff tests/report/golden`)
#include <map>

#include "platform/report/png_device.h"
#include "tests/report/sample_reports.h"

namespace {

using namespace reporttest;
using rpt::Alignment;
using rpt::Mm;

/// The page on which each text first appears.
std::map<std::string, int> PageOfTexts(const CaptureDevice& capture) {
  std::map<std::string, int> where;
  for (const auto& page : capture.Pages())
    for (const auto& item : page->items)
      if (auto* t = std::get_if<rpt::TextItem>(&item)) where.emplace(t->text, page->number);
  return where;
}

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

TEST(ReportLayout, AnUnreadablePictureAndAnEmptyImagePrintNothing) {
  SalesReport sales;
  auto* broken = static_cast<rpt::Image*>(sales.report.FindComponent("ppImage2"));
  EXPECT_FALSE(broken->LoadFromBytes({'G', 'I', 'F', '8', '9', 'a', 0, 1}));
  EXPECT_FALSE(broken->LoadFromFile("/no/such/logo.bmp"));
  CaptureDevice capture;
  sales.report.PrintTo(capture);
  std::vector<rpt::MmRect> pictures;
  for (const auto& item : capture.Pages()[0]->items)
    if (auto* i = std::get_if<rpt::ImageItem>(&item)) pictures.push_back(i->clip);
  // Only the logo prints; nothing stands where ppImage2 is.
  ASSERT_EQ(pictures.size(), 1u);
  EXPECT_EQ(pictures[0].left, Mm(6.35) + Mm(0.265));
}

TEST(ReportLayout, AGroupMarkedNewPageStartsEachGroupOnAFreshPage) {
  GroupReport groups;
  groups.report.Groups()[0]->SetKeepTogether(false);
  groups.report.Groups()[0]->SetNewPage(true);
  CaptureDevice capture;
  groups.report.PrintTo(capture);
  const auto where = PageOfTexts(capture);
  EXPECT_EQ(where.at("A"), 1);
  EXPECT_EQ(where.at("B"), 2);
  EXPECT_EQ(where.at("C"), 3);
  EXPECT_EQ(where.at("D"), 4);
  EXPECT_EQ(capture.Pages().size(), 5u) << "D's 20 lines take two pages";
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
      "INSERT INTO inconsistencia VALUES (2, 'Lançamento sem centro de custo: a natureza da operação exige "
      "rateio"
      " por centro de custo e nenhum foi informado no documento de origem, nem no cadastro do produto.');"
      "INSERT INTO inconsistencia VALUES (3, 'Histórico padrão inexistente.');"
      "INSERT INTO inconsistencia VALUES (4, 'Período contábil fechado para a empresa. Reabra o período ou "
      "altere a"
      " data do lançamento. Linha um.\nLinha dois depois de uma quebra.\nLinha três. Linha com muitas "
      "palavras para"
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
  AddLabel(report.HeaderBand(), "titulo", "Inconsistências", {Mm(0.0), Mm(1.0), Mm(40.0), Mm(4.0)}, {9, true},
           false);
  report.DetailBand().SetHeight(Mm(3.704));
  AddDBText(report.DetailBand(), "codigo", "CODIGO", {Mm(0.0), Mm(0.0), Mm(8.0), Mm(3.704)},
            {8, false, false, Alignment::Right});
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
