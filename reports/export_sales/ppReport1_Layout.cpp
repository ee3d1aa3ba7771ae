// The designed layout of the export-sales report, one table row per component.
#include "reports/export_sales/ppReport1_Layout.h"

#include "platform/report/band.h"
#include "platform/report/component.h"
#include "platform/report/pipeline.h"

namespace orbex {
namespace {

using rpt::Alignment;
using rpt::Mm;

enum Style { kPlain = 0, kBold = 1, kItalic = 2 };

rpt::Font ArialFont(double size, int style) {
  rpt::Font font;
  font.name = "Arial";
  font.size = rpt::Points(size);
  font.bold = style & kBold;
  font.italic = style & kItalic;
  return font;
}

struct LabelRow {
  const char* name;
  const char* caption;
  double left, top, width, height, size;
  int style;
  Alignment alignment;
  bool fixed_size;
};

struct TextRow {
  const char* name;
  const char* field;
  double left, top, width, height, size;
  int style;
  Alignment alignment;
  const char* format;
  bool auto_size;
};

struct LineRow {
  const char* name;
  double left, top, width, height;
  bool band_width;
};

void AddLabels(rpt::Band& band, std::initializer_list<LabelRow> rows) {
  for (const auto& r : rows) {
    auto* label = band.Add<rpt::Label>(r.name);
    label->SetBounds(Mm(r.left), Mm(r.top), Mm(r.width), Mm(r.height));
    label->SetCaption(r.caption);
    label->SetFont(ArialFont(r.size, r.style));
    label->SetAlignment(r.alignment);
    label->SetFixedSize(r.fixed_size);
  }
}

void AddTexts(rpt::Band& band, std::initializer_list<TextRow> rows) {
  for (const auto& r : rows) {
    auto* text = band.Add<rpt::DBText>(r.name);
    text->SetBounds(Mm(r.left), Mm(r.top), Mm(r.width), Mm(r.height));
    text->SetDataField(r.field);
    text->SetFont(ArialFont(r.size, r.style));
    text->SetAlignment(r.alignment);
    text->SetDisplayFormat(r.format);
    text->SetAutoSize(r.auto_size);
  }
}

void AddLines(rpt::Band& band, std::initializer_list<LineRow> rows) {
  for (const auto& r : rows) {
    auto* line = band.Add<rpt::Line>(r.name);
    line->SetBounds(Mm(r.left), Mm(r.top), Mm(r.width), Mm(r.height));
    line->SetWeight(rpt::Points(0.75));
    line->SetParentWidth(r.band_width);
  }
}

constexpr Alignment L = Alignment::Left, R = Alignment::Right, C = Alignment::Center;
constexpr const char* kAmount = "#,0.00;-#,0.00";
constexpr const char* kWeight = "#,0.000;-#,0.000";
constexpr const char* kRate = "#,0.00000;-#,0.00000";

void PageHeader(rpt::Band& band) {
  band.SetHeight(Mm(34.396));
  auto* logo = band.Add<rpt::Image>("ppImage1");
  logo->SetBounds(Mm(0.265), Mm(0.529), Mm(40.746), Mm(14.288));
  logo->SetStretch(true);
  logo->SetCenter(true);
  logo->SetMaintainAspectRatio(false);
  AddLabels(band, {{"ppLabel19", "Financeiro de Vendas Exportação", 200.555, 8.996, 83.079, 5.821, 14, kBold, R, false}});
  AddLines(band, {{"ppLine1", 0.000, 15.610, 283.898, 1.058, false}});
  AddLabels(band, {{"ppLabel1", "Empresa:", 1.059, 17.992, 23.548, 2.963, 7, kItalic, R, true}});
  AddTexts(band, {{"ppDBText1", "RAZAO_SOCIAL_EMPRESA", 25.400, 17.992, 97.896, 2.963, 7, kItalic, L, "", false}});
  AddLabels(band, {{"ppLabel25", "Natureza Operação:", 1.059, 21.696, 23.548, 2.963, 7, kItalic, R, true},
                   {"pplblNatureza", "", 25.400, 21.697, 97.897, 2.963, 7, kItalic, L, true},
                   {"ppLabel2", "Período:", 1.059, 25.400, 23.548, 2.963, 7, kItalic, R, true}});
  AddTexts(band, {{"ppDBText2", "P_DATA_INICIAL", 25.400, 25.400, 12.700, 2.963, 7, kItalic, L, "", false}});
  AddLabels(band, {{"ppLabel22", "a", 38.365, 25.400, 3.175, 2.963, 7, kItalic, C, true}});
  AddTexts(band, {{"ppDBText3", "P_DATA_FINAL", 41.804, 25.400, 12.700, 2.963, 7, kItalic, L, "", false}});
  AddLabels(band, {{"ppLabel26", "Relativo a Data:", 56.356, 25.400, 17.815, 2.963, 7, kItalic, L, true},
                   {"pplblDataRelativa", "Faturamento da Nota de Exportação", 74.877, 25.400, 48.419, 2.963, 7,
                    kItalic, L, false}});
  AddLines(band, {{"ppLine2", 0.000, 30.427, 284.163, 0.265, true}});
  AddLabels(band, {
                      {"ppLabel5", "Data BL", 0.000, 31.221, 10.054, 2.381, 5, kBold, L, true},
                      {"ppLabel3", "Invoice", 10.848, 31.221, 7.231, 2.381, 5, kBold, L, true},
                      {"ppLabel6", "Importador", 26.194, 31.221, 31.750, 2.381, 5, kBold, L, true},
                      {"ppLabel15", "Tip.Comissão", 58.738, 31.221, 12.171, 2.381, 5, kBold, L, true},
                      {"ppLabel16", "Comissão", 71.438, 31.221, 8.997, 2.381, 5, kBold, R, true},
                      {"ppLabel17", "Adiantam.", 80.963, 31.221, 12.171, 2.381, 5, kBold, R, true},
                      {"ppLabel27", "Con.Câmb.", 93.663, 31.221, 11.113, 2.381, 5, kBold, L, true},
                      {"ppLabel4", "Banco", 105.569, 31.221, 5.555, 2.381, 5, kBold, R, true},
                      {"ppLabel33", "Observações", 111.390, 31.221, 14.552, 2.381, 5, kBold, L, true},
                      {"ppLabel18", "Valor Líquido", 126.736, 31.221, 13.229, 2.381, 5, kBold, R, true},
                      {"ppLabel31", "Con.Câmb.", 140.494, 31.221, 11.113, 2.381, 5, kBold, L, true},
                      {"ppLabel32", "Banco", 152.400, 31.221, 5.555, 2.381, 5, kBold, R, true},
                      {"ppLabel34", "Observações", 158.486, 31.221, 14.023, 2.381, 5, kBold, L, true},
                      {"ppLabel9", "Valor", 172.773, 31.221, 13.229, 2.381, 5, kBold, R, true},
                      {"ppLabel13", "Moeda", 186.532, 31.221, 5.821, 2.381, 5, kBold, L, true},
                      {"ppLabel21", "Peso Líquido", 192.617, 31.221, 13.934, 2.381, 5, kBold, R, true},
                      {"ppLabel7", "SD", 207.434, 31.221, 13.581, 2.381, 5, kBold, L, true},
                      {"ppLabel8", "RE", 221.721, 31.221, 18.255, 2.381, 5, kBold, L, true},
                      {"ppLabel24", "Data Saida", 240.771, 31.221, 10.937, 2.381, 5, kBold, L, true},
                      {"ppLabel11", "Nota Fiscal", 252.413, 31.221, 9.789, 1.905, 5, kBold, R, true},
                      {"ppLabel10", "Câmbio", 262.732, 31.221, 7.938, 2.381, 5, kBold, R, true},
                      {"ppLabel12", "Valor (R$)", 271.198, 31.221, 13.228, 2.381, 5, kBold, R, true},
                  });
  AddLines(band, {{"ppLine3", 0.000, 34.131, 284.163, 0.265, true}});
}

void CompanyHeader(rpt::Band& band) {
  band.SetHeight(Mm(5.292));
  auto* shape = band.Add<rpt::Shape>("ppShape1");
  shape->SetBounds(Mm(0.000), Mm(0.000), Mm(284.692), Mm(5.292));
  shape->SetFill(rpt::kSilver);
  shape->SetNoOutline();
  AddLabels(band, {{"ppLabel23", "Empresa:", 2.117, 1.058, 10.936, 2.964, 7, kPlain, L, false}});
  AddTexts(band, {{"ppDBText21", "EMPRESA", 13.758, 1.058, 97.896, 2.964, 7, kPlain, L, "", false}});
}

void Detail(rpt::Band& band) {
  band.SetHeight(Mm(2.646));
  AddTexts(band, {
                     {"ppDBText6", "DATA_BL", 0.000, 0.000, 10.054, 2.646, 5, kPlain, L, "", false},
                     {"ppDBText4", "NUMERO_INVOICE", 10.848, 0.000, 14.552, 2.646, 5, kPlain, L, "", false},
                     {"ppDBText7", "RAZAO_SOCIAL_IMPORTADOR", 26.194, 0.000, 31.750, 2.646, 5, kPlain, L, "", false},
                     {"ppDBText15", "TIPO_COMISSAO", 58.738, 0.000, 12.965, 2.646, 5, kPlain, L, "", false},
                     {"ppDBText16", "VALOR_COMISSAO", 72.231, 0.000, 8.202, 2.646, 5, kPlain, R, kAmount, false},
                     {"ppDBText17", "VALOR_ADIANTAMENTO_CONTRATO", 80.963, 0.000, 12.172, 2.646, 5, kPlain, R, kAmount,
                      false},
                     {"ppDBText5", "NUMERO_CONTRATO_ADIANTAMENTO", 93.663, 0.000, 11.113, 2.646, 5, kPlain, L, "",
                      false},
                     {"ppDBText23", "CODIGO_BANCO_ADIANTAMENTO", 105.569, 0.000, 5.555, 2.646, 5, kPlain, R, "", false},
                     {"ppDBText26", "OBSERVACAO_ADIANTAMENTO", 111.390, 0.000, 14.552, 2.646, 5, kPlain, L, "", false},
                     {"ppDBText18", "VALOR_LIQUIDO", 126.471, 0.000, 13.229, 2.646, 5, kPlain, R, kAmount, false},
                     {"ppDBText25", "NUMERO_CONTRATO_APLICACAO", 140.494, 0.000, 11.113, 2.646, 5, kPlain, L, "", false},
                     {"ppDBText24", "CODIGO_BANCO_APLICACAO", 152.400, 0.000, 5.556, 2.646, 5, kPlain, R, "", false},
                     {"ppDBText27", "OBSERVACAO_APLICACAO", 158.486, 0.000, 14.023, 2.646, 5, kPlain, L, "", false},
                     {"ppDBText10", "VALOR_NOTA_MOEDA", 172.773, 0.000, 13.229, 2.646, 5, kPlain, R, kAmount, false},
                     {"ppDBText14", "CIFRA_MOEDA", 186.532, 0.000, 5.821, 2.646, 5, kPlain, L, "", false},
                     {"ppDBText20", "PESO_LIQUIDO", 192.617, 0.000, 13.934, 2.646, 5, kPlain, R, kWeight, false},
                     {"ppDBText8", "NUMERO_SD", 207.434, 0.000, 13.581, 2.646, 5, kPlain, L, "", false},
                     {"ppDBText9", "NUMERO_RE", 221.721, 0.000, 18.255, 2.646, 5, kPlain, L, "", false},
                     {"ppDBText22", "DATA_SAIDA", 240.771, 0.000, 10.937, 2.646, 5, kPlain, L, "", false},
                     {"ppDBText12", "NOTA_SAIDA", 252.413, 0.000, 9.789, 2.646, 5, kPlain, R, "", false},
                     {"ppDBText11", "VALOR_TAXA_CAMBIO", 262.732, 0.000, 7.938, 2.646, 5, kPlain, R, kRate, false},
                     {"ppDBText13", "VALOR_NOTA", 271.198, 0.000, 13.228, 2.646, 5, kPlain, R, kAmount, false},
                 });
}

void Summary(rpt::Band& band) {
  band.SetHeight(Mm(9.790));
  AddLines(band, {{"ppLine4", 0.000, 1.323, 284.163, 0.265, true}});
  AddLabels(band, {{"ppLabel14", "Total Geral", 0.000, 2.380, 9.790, 1.905, 5, kBold, R, true}});
  AddTexts(band, {
                     {"ppDBText28", "VALOR_COMISSAO_GERAL", 68.792, 2.117, 11.642, 2.646, 5, kBold, R, kAmount, false},
                     {"ppDBText29", "VALOR_ADIANTAMENTO_GERAL", 80.963, 2.117, 12.171, 2.646, 5, kBold, R, kAmount,
                      false},
                     {"ppDBText30", "VALOR_LIQUIDO_GERAL", 120.386, 2.117, 19.315, 2.646, 5, kBold, R, kAmount, false},
                     {"ppDBText31", "VALOR_NOTA_MOEDA_GERAL", 166.688, 2.117, 19.315, 2.646, 5, kBold, R, kAmount,
                      false},
                     {"ppDBText32", "PESO_LIQUIDO_GERAL", 187.325, 2.117, 19.314, 2.646, 5, kBold, R, kWeight, false},
                     {"ppDBText33", "VALOR_NOTA_GERAL", 266.172, 2.117, 18.255, 2.646, 5, kBold, R, kAmount, false},
                 });
  AddLines(band, {{"ppLine5", 0.000, 5.292, 284.163, 0.265, true}});
}

void PageFooter(rpt::Band& band) {
  band.SetHeight(Mm(5.027));
  AddLabels(band, {{"ppLabel28", "TALVORA Software", 0.000, 0.529, 23.019, 3.175, 7, kPlain, L, false}});
  AddLines(band, {{"ppLine6", 0.000, 0.000, 284.163, 0.265, true}});
  AddLabels(band, {{"ppLabel20", "Usuário:", 112.624, 0.529, 9.349, 2.963, 7, kPlain, R, false}});
  AddTexts(band, {{"ppDBText19", "USUARIO_IMPRESSAO", 122.502, 0.529, 0.529, 3.175, 7, kPlain, L, "", true}});
  AddLabels(band, {{"ppLabel29", "Emissão:", 220.663, 0.529, 10.407, 2.963, 7, kPlain, L, false}});
  auto* when = band.Add<rpt::SystemVariable>("ppSystemVariable5");
  when->SetBounds(Mm(232.040), Mm(0.529), Mm(19.050), Mm(3.175));
  when->SetVarType(rpt::SystemVariable::Type::PrintDateTime);
  when->SetDisplayFormat("dd/mm/yyyy h:nn");
  when->SetFont(ArialFont(7, kPlain));
  when->SetAlignment(L);
  auto* page = band.Add<rpt::SystemVariable>("ppSystemVariable6");
  page->SetBounds(Mm(274.373), Mm(0.528), Mm(9.525), Mm(3.175));
  page->SetVarType(rpt::SystemVariable::Type::PageNoDesc);
  page->SetFont(ArialFont(7, kPlain));
  page->SetAlignment(R);
}

}  // namespace

void BuildExportSalesLayout(rpt::Report& ppReport1, rpt::DBPipeline& ppRelatorio) {
  ppReport1.SetDataPipeline(&ppRelatorio);
  ppReport1.SetPaperSize(Mm(210.079), Mm(296.863));
  ppReport1.SetOrientation(rpt::Orientation::Landscape);
  ppReport1.SetMargins(Mm(6.350), Mm(19.050), Mm(6.350), Mm(6.350));
  ppReport1.SetPassSetting(2);
  ppReport1.SetCachePages(true);
  // Outline off; thumbnails on: the preview shows the pages small beside the page.
  ppReport1.SetThumbnails(true);
  ppReport1.SetDeviceType("Screen");

  PageHeader(ppReport1.HeaderBand());
  rpt::Group& ppGroup1 = ppReport1.AddGroup("ppGroup1");
  ppGroup1.SetBreakName("EMPRESA");
  ppGroup1.SetKeepTogether(true);
  CompanyHeader(ppGroup1.HeaderBand());
  rpt::Group& ppGroup2 = ppReport1.AddGroup("ppGroup2");
  ppGroup2.SetBreakName("NUMERO_INVOICE");
  ppGroup2.SetKeepTogether(true);
  Detail(ppReport1.DetailBand());
  Summary(ppReport1.SummaryBand());
  PageFooter(ppReport1.FooterBand());
}

}  // namespace orbex
