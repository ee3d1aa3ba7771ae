// The export-sales layout, component by component, from its layout tables.
#include "bench/report/export_sales_layout.h"

namespace benchreport {

namespace {

using rpt::Alignment;
using rpt::Mm;

// Bit flags: kBold | kItalic gives 3, and AddTexts tests each bit on its own.
enum Style { kPlain = 0, kBold = 1, kItalic = 2 };

// One row of a layout table: positions and sizes are in millimetres, turned into engine units by
// Mm, and size is the font size in points.
struct TextDef {
  char kind;  // 'L' label (fixed size), 'A' label (auto size), 'D' data text
  const char* name;
  const char* content;  // caption or field
  double left, top, width, height, size;
  int style;
  Alignment alignment;
  const char* format;
};

// For each row, 'D' makes a DBText bound to the field in content, with an empty display format
// when format is null; any other kind makes a Label showing content, and only 'L' has a fixed
// size, so 'A' labels get SetFixedSize(false).
void AddTexts(rpt::Band& band, std::initializer_list<TextDef> defs) {
  for (const TextDef& d : defs) {
    rpt::TextComponent* c;
    if (d.kind == 'D') {
      auto* t = band.Add<rpt::DBText>(d.name);
      t->SetDataField(d.content);
      t->SetDisplayFormat(d.format ? d.format : "");
      c = t;
    } else {
      auto* l = band.Add<rpt::Label>(d.name);
      l->SetCaption(d.content);
      l->SetFixedSize(d.kind == 'L');
      c = l;
    }
    // The settings that every kind shares are made through the TextComponent base pointer, after
    // the kind-specific ones.
    c->SetBounds(Mm(d.left), Mm(d.top), Mm(d.width), Mm(d.height));
    c->GetFont().size = rpt::Points(d.size);
    // style & kBold is 0 or 1, and style & kItalic is 0 or 2; both turn into a bool, so 2 still
    // means italic.
    c->GetFont().bold = d.style & kBold;
    c->GetFont().italic = d.style & kItalic;
    c->SetAlignment(d.alignment);
  }
}

// band_width goes to SetParentWidth; the header's ppLine1 is the only line built here with false,
// so it keeps its own 283.898 mm width.
void AddLine(rpt::Band& band, const char* name, double left, double top, double width, double height,
             bool band_width) {
  auto* l = band.Add<rpt::Line>(name);
  l->SetBounds(Mm(left), Mm(top), Mm(width), Mm(height));
  l->SetParentWidth(band_width);
}

// One-letter names keep the table rows below on one line each.
constexpr Alignment L = Alignment::Left, R = Alignment::Right, C = Alignment::Center;
// Each format has two sections split by ';', positive then negative; the three differ only in the
// digits after the point: two, three and five.
const char* const kAmount = "#,0.00;-#,0.00";
const char* const kWeight = "#,0.000;-#,0.000";
const char* const kRate = "#,0.00000;-#,0.00000";

}  // namespace

// The recursive CTE counts i from 0 to @ROWS@ - 1, so the table gets exactly @ROWS@ rows, with seq
// = i. Integer division sets the groups: the company changes every 40000 rows (i = 40000 gives
// company 2), and the invoice every 3 rows (rows 0 to 2 share EXP-100000). tipo_comissao cycles
// over three values, one of them NULL. The *_geral columns hold the same constants on every row.
// date() and printf() are SQLite functions.
const char* kExportSalesTable =
    "CREATE TABLE venda_exportacao ("
    " seq NUMBER,"
    " empresa VARCHAR2(60),"
    " razao_social_empresa VARCHAR2(60),"
    " numero_invoice VARCHAR2(20),"
    " data_bl DATE,"
    " razao_social_importador VARCHAR2(60),"
    " tipo_comissao VARCHAR2(20),"
    " valor_comissao NUMBER(15,2),"
    " valor_adiantamento_contrato NUMBER(15,2),"
    " numero_contrato_adiantamento VARCHAR2(20),"
    " codigo_banco_adiantamento NUMBER(5),"
    " observacao_adiantamento VARCHAR2(60),"
    " valor_liquido NUMBER(15,2),"
    " numero_contrato_aplicacao VARCHAR2(20),"
    " codigo_banco_aplicacao NUMBER(5),"
    " observacao_aplicacao VARCHAR2(60),"
    " valor_nota_moeda NUMBER(15,2),"
    " cifra_moeda VARCHAR2(5),"
    " peso_liquido NUMBER(15,3),"
    " numero_sd VARCHAR2(20),"
    " numero_re VARCHAR2(20),"
    " numero_declaracao_exp VARCHAR2(20),"
    " data_saida VARCHAR2(10),"
    " nota_saida NUMBER(10),"
    " valor_taxa_cambio NUMBER(15,5),"
    " valor_nota NUMBER(15,2),"
    " valor_comissao_geral NUMBER(15,2),"
    " valor_adiantamento_geral NUMBER(15,2),"
    " valor_liquido_geral NUMBER(15,2),"
    " valor_nota_moeda_geral NUMBER(15,2),"
    " peso_liquido_geral NUMBER(15,3),"
    " valor_nota_geral NUMBER(15,2),"
    " usuario_impressao VARCHAR2(30),"
    " p_data_inicial DATE,"
    " p_data_final DATE);"
    " INSERT INTO venda_exportacao WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < "
    "@ROWS@ - 1)"
    " SELECT"
    " i,"
    " '(0' || (1 + i / 40000) || ') Empresa Exportadora ' || (1 + i / 40000),"
    " 'Empresa Exportadora ' || (1 + i / 40000) || ' S.A.',"
    " 'EXP-' || (100000 + i / 3),"
    " date('2026-01-01', '+' || (i % 365) || ' days'),"
    " 'Importador ' || (i % 997) || ' Trading Ltd',"
    " CASE i % 3 WHEN 0 THEN 'Conta Gráfica' WHEN 1 THEN 'A Remeter' ELSE NULL END,"
    " (i % 1009) * 1.37,"
    " (i % 2003) * 12.5,"
    " 'ACC' || (i % 9973),"
    " 1 + i % 999,"
    " CASE WHEN i % 7 = 0 THEN 'Liquidado' ELSE NULL END,"
    " (i % 50021) * 3.21 - 1000,"
    " 'ACE' || (i % 8191),"
    " 1 + i % 777,"
    " NULL,"
    " (i % 70001) * 4.07,"
    " 'USD',"
    " (i % 30011) * 1.234,"
    " '26' || (1000000 + i),"
    " '26/' || (2000000 + i) || '-001',"
    " '26BR' || (3000000 + i),"
    " printf('%02d/%02d/2026', 1 + i % 28, 1 + i % 12),"
    " 10000 + i,"
    " 5.1 + (i % 100) / 1000.0,"
    " round((i % 70001) * 4.07 * 5.1, 2),"
    " 1234567.89,"
    " 7654321.1,"
    " 98765432.1,"
    " 123456789.01,"
    " 45678901.234,"
    " 629629623.95,"
    " 'ORBEX',"
    " '2026-01-01',"
    " '2026-12-31' FROM n";

// "order by seq" keeps the rows in generation order, so each company and each invoice arrives as
// one contiguous run for the group breaks; ":limite" is set by Worker.
const char* kExportSalesSelect =
    "select empresa, razao_social_empresa, numero_invoice, data_bl, razao_social_importador, tipo_comissao, "
    "valor_comissao, valor_adiantamento_contrato, numero_contrato_adiantamento, codigo_banco_adiantamento, "
    "observacao_adiantamento, valor_liquido, numero_contrato_aplicacao, codigo_banco_aplicacao, "
    "observacao_aplicacao, valor_nota_moeda, cifra_moeda, peso_liquido, numero_sd, numero_re, "
    "numero_declaracao_exp, data_saida, nota_saida, valor_taxa_cambio, valor_nota, valor_comissao_geral, "
    "valor_adiantamento_geral, valor_liquido_geral, valor_nota_moeda_geral, peso_liquido_geral, "
    "valor_nota_geral, usuario_impressao, p_data_inicial, p_data_final"
    " from venda_exportacao where seq < :limite order by seq";

// The pipeline is passed by address; in Worker it is declared before the report, so it outlives
// the report.
std::unique_ptr<rpt::Report> BuildExportSalesReport(rpt::DBPipeline& pipeline) {
  auto report = std::make_unique<rpt::Report>("ppReport1");
  rpt::Report& r = *report;
  r.SetDataPipeline(&pipeline);
  r.SetPassSetting(2);
  r.SetPaperSize(Mm(210.079), Mm(296.863));
  r.SetOrientation(rpt::Orientation::Landscape);
  r.SetMargins(Mm(6.35), Mm(19.05), Mm(6.35), Mm(6.35));

  // ppLine3 at 34.131 mm with a height of 0.265 mm ends at 34.396 mm, exactly at the bottom of
  // this band.
  rpt::Band& header = r.HeaderBand();
  header.SetHeight(Mm(34.396));
  auto* logo = header.Add<rpt::Image>("ppImage1");
  logo->SetBounds(Mm(0.265), Mm(0.529), Mm(40.746), Mm(14.288));
  logo->SetStretch(true);
  logo->SetCenter(true);
  logo->SetMaintainAspectRatio(false);
  // The column captions share the top 31.221 mm and the left edges of the matching detail texts,
  // such as "Data BL" at 0 and "Importador" at 26.194, so each caption sits over its column. The
  // title, right aligned, ends at 200.555 + 83.079 = 283.634 mm.
  AddTexts(
      header,
      {
          {'L', "ppLabel19", "Financeiro de Vendas Exportação", 200.555, 8.996, 83.079, 5.821, 14, kBold, R,
           nullptr},
          {'L', "ppLabel1", "Empresa:", 1.059, 17.992, 23.548, 2.963, 7, kItalic, R, nullptr},
          {'D', "ppDBText1", "RAZAO_SOCIAL_EMPRESA", 25.400, 17.992, 97.896, 2.963, 7, kItalic, L, nullptr},
          {'L', "ppLabel25", "Natureza Operação:", 1.059, 21.696, 23.548, 2.963, 7, kItalic, R, nullptr},
          {'L', "pplblNatureza", "0 - < Todas >", 25.400, 21.697, 97.897, 2.963, 7, kItalic, L, nullptr},
          {'L', "ppLabel2", "Período:", 1.059, 25.400, 23.548, 2.963, 7, kItalic, R, nullptr},
          {'D', "ppDBText2", "P_DATA_INICIAL", 25.400, 25.400, 12.700, 2.963, 7, kItalic, L, nullptr},
          {'L', "ppLabel22", "a", 38.365, 25.400, 3.175, 2.963, 7, kItalic, C, nullptr},
          {'D', "ppDBText3", "P_DATA_FINAL", 41.804, 25.400, 12.700, 2.963, 7, kItalic, L, nullptr},
          {'L', "ppLabel26", "Relativo a Data:", 56.356, 25.400, 17.815, 2.963, 7, kItalic, L, nullptr},
          {'A', "pplblDataRelativa", "Faturamento da Nota de Exportação", 74.877, 25.400, 48.419, 2.963, 7,
           kItalic, L, nullptr},
          {'L', "ppLabel5", "Data BL", 0.000, 31.221, 10.054, 2.381, 5, kBold, L, nullptr},
          {'L', "ppLabel3", "Invoice", 10.848, 31.221, 7.231, 2.381, 5, kBold, L, nullptr},
          {'L', "ppLabel6", "Importador", 26.194, 31.221, 31.750, 2.381, 5, kBold, L, nullptr},
          {'L', "ppLabel15", "Tip.Comissão", 58.738, 31.221, 12.171, 2.381, 5, kBold, L, nullptr},
          {'L', "ppLabel16", "Comissão", 71.438, 31.221, 8.997, 2.381, 5, kBold, R, nullptr},
          {'L', "ppLabel17", "Adiantam.", 80.963, 31.221, 12.171, 2.381, 5, kBold, R, nullptr},
          {'L', "ppLabel27", "Con.Câmb.", 93.663, 31.221, 11.113, 2.381, 5, kBold, L, nullptr},
          {'L', "ppLabel4", "Banco", 105.569, 31.221, 5.555, 2.381, 5, kBold, R, nullptr},
          {'L', "ppLabel33", "Observações", 111.390, 31.221, 14.552, 2.381, 5, kBold, L, nullptr},
          {'L', "ppLabel18", "Valor Líquido", 126.736, 31.221, 13.229, 2.381, 5, kBold, R, nullptr},
          {'L', "ppLabel31", "Con.Câmb.", 140.494, 31.221, 11.113, 2.381, 5, kBold, L, nullptr},
          {'L', "ppLabel32", "Banco", 152.400, 31.221, 5.555, 2.381, 5, kBold, R, nullptr},
          {'L', "ppLabel34", "Observações", 158.486, 31.221, 14.023, 2.381, 5, kBold, L, nullptr},
          {'L', "ppLabel9", "Valor", 172.773, 31.221, 13.229, 2.381, 5, kBold, R, nullptr},
          {'L', "ppLabel13", "Moeda", 186.532, 31.221, 5.821, 2.381, 5, kBold, L, nullptr},
          {'L', "ppLabel21", "Peso Líquido", 192.617, 31.221, 13.934, 2.381, 5, kBold, R, nullptr},
          {'L', "ppLabel7", "SD", 207.434, 31.221, 13.581, 2.381, 5, kBold, L, nullptr},
          {'L', "ppLabel8", "RE", 221.721, 31.221, 18.255, 2.381, 5, kBold, L, nullptr},
          {'L', "ppLabel24", "Data Saida", 240.771, 31.221, 10.937, 2.381, 5, kBold, L, nullptr},
          {'L', "ppLabel11", "Nota Fiscal", 252.413, 31.221, 9.789, 1.905, 5, kBold, R, nullptr},
          {'L', "ppLabel10", "Câmbio", 262.732, 31.221, 7.938, 2.381, 5, kBold, R, nullptr},
          {'L', "ppLabel12", "Valor (R$)", 271.198, 31.221, 13.228, 2.381, 5, kBold, R, nullptr},
      });
  // The logo ends at 0.529 + 14.288 = 14.817 mm, just above this 1.058 mm line at 15.610 mm. The
  // two band-wide lines bracket the caption row, whose texts run from 31.221 to 33.602 mm.
  AddLine(header, "ppLine1", 0.000, 15.610, 283.898, 1.058, false);
  AddLine(header, "ppLine2", 0.000, 30.427, 284.163, 0.265, true);
  AddLine(header, "ppLine3", 0.000, 34.131, 284.163, 0.265, true);

  // The company group breaks each time EMPRESA changes. Its header band holds a silver shape
  // without an outline, as tall as the band (5.292 mm), together with the "Empresa:" label and the
  // company name.
  rpt::Group& company = r.AddGroup("ppGroup1");
  company.SetBreakName("EMPRESA");
  company.SetKeepTogether(true);
  company.HeaderBand().SetHeight(Mm(5.292));
  auto* shape = company.HeaderBand().Add<rpt::Shape>("ppShape1");
  shape->SetBounds(Mm(0.0), Mm(0.0), Mm(284.692), Mm(5.292));
  shape->SetFill(rpt::kSilver);
  shape->SetNoOutline();
  AddTexts(company.HeaderBand(),
           {
               {'A', "ppLabel23", "Empresa:", 2.117, 1.058, 10.936, 2.964, 7, kPlain, L, nullptr},
               {'D', "ppDBText21", "EMPRESA", 13.758, 1.058, 97.896, 2.964, 7, kPlain, L, nullptr},
           });
  // The invoice group gets a break field and keep-together only; no band of its own is sized here.
  rpt::Group& invoice = r.AddGroup("ppGroup2");
  invoice.SetBreakName("NUMERO_INVOICE");
  invoice.SetKeepTogether(true);

  rpt::Band& detail = r.DetailBand();
  // 2.646 mm is the height of every detail text, so each row prints as one line.
  detail.SetHeight(Mm(2.646));
  // Money columns use kAmount, the weight uses kWeight and the exchange rate uses kRate; texts
  // without a format show the field as it comes. TIPO_COMISSAO and the observation fields may be
  // NULL in the table.
  AddTexts(
      detail,
      {
          {'D', "ppDBText6", "DATA_BL", 0.000, 0.000, 10.054, 2.646, 5, kPlain, L, nullptr},
          {'D', "ppDBText4", "NUMERO_INVOICE", 10.848, 0.000, 14.552, 2.646, 5, kPlain, L, nullptr},
          {'D', "ppDBText7", "RAZAO_SOCIAL_IMPORTADOR", 26.194, 0.000, 31.750, 2.646, 5, kPlain, L, nullptr},
          {'D', "ppDBText15", "TIPO_COMISSAO", 58.738, 0.000, 12.965, 2.646, 5, kPlain, L, nullptr},
          {'D', "ppDBText16", "VALOR_COMISSAO", 72.231, 0.000, 8.202, 2.646, 5, kPlain, R, kAmount},
          {'D', "ppDBText17", "VALOR_ADIANTAMENTO_CONTRATO", 80.963, 0.000, 12.172, 2.646, 5, kPlain, R,
           kAmount},
          {'D', "ppDBText5", "NUMERO_CONTRATO_ADIANTAMENTO", 93.663, 0.000, 11.113, 2.646, 5, kPlain, L,
           nullptr},
          {'D', "ppDBText23", "CODIGO_BANCO_ADIANTAMENTO", 105.569, 0.000, 5.555, 2.646, 5, kPlain, R,
           nullptr},
          {'D', "ppDBText26", "OBSERVACAO_ADIANTAMENTO", 111.390, 0.000, 14.552, 2.646, 5, kPlain, L,
           nullptr},
          {'D', "ppDBText18", "VALOR_LIQUIDO", 126.471, 0.000, 13.229, 2.646, 5, kPlain, R, kAmount},
          {'D', "ppDBText25", "NUMERO_CONTRATO_APLICACAO", 140.494, 0.000, 11.113, 2.646, 5, kPlain, L,
           nullptr},
          {'D', "ppDBText24", "CODIGO_BANCO_APLICACAO", 152.400, 0.000, 5.556, 2.646, 5, kPlain, R, nullptr},
          {'D', "ppDBText27", "OBSERVACAO_APLICACAO", 158.486, 0.000, 14.023, 2.646, 5, kPlain, L, nullptr},
          {'D', "ppDBText10", "VALOR_NOTA_MOEDA", 172.773, 0.000, 13.229, 2.646, 5, kPlain, R, kAmount},
          {'D', "ppDBText14", "CIFRA_MOEDA", 186.532, 0.000, 5.821, 2.646, 5, kPlain, L, nullptr},
          {'D', "ppDBText20", "PESO_LIQUIDO", 192.617, 0.000, 13.934, 2.646, 5, kPlain, R, kWeight},
          {'D', "ppDBText8", "NUMERO_SD", 207.434, 0.000, 13.581, 2.646, 5, kPlain, L, nullptr},
          {'D', "ppDBText9", "NUMERO_RE", 221.721, 0.000, 18.255, 2.646, 5, kPlain, L, nullptr},
          {'D', "ppDBText22", "DATA_SAIDA", 240.771, 0.000, 10.937, 2.646, 5, kPlain, L, nullptr},
          {'D', "ppDBText12", "NOTA_SAIDA", 252.413, 0.000, 9.789, 2.646, 5, kPlain, R, nullptr},
          {'D', "ppDBText11", "VALOR_TAXA_CAMBIO", 262.732, 0.000, 7.938, 2.646, 5, kPlain, R, kRate},
          {'D', "ppDBText13", "VALOR_NOTA", 271.198, 0.000, 13.228, 2.646, 5, kPlain, R, kAmount},
      });

  // The totals print the *_GERAL fields, which hold the same constant on every row, so the grand
  // totals come from the data and are not summed by the engine.
  rpt::Band& summary = r.SummaryBand();
  summary.SetHeight(Mm(9.790));
  AddLine(summary, "ppLine4", 0.000, 1.323, 284.163, 0.265, true);
  AddTexts(
      summary,
      {
          {'L', "ppLabel14", "Total Geral", 0.000, 2.380, 9.790, 1.905, 5, kBold, R, nullptr},
          {'D', "ppDBText28", "VALOR_COMISSAO_GERAL", 68.792, 2.117, 11.642, 2.646, 5, kBold, R, kAmount},
          {'D', "ppDBText29", "VALOR_ADIANTAMENTO_GERAL", 80.963, 2.117, 12.171, 2.646, 5, kBold, R, kAmount},
          {'D', "ppDBText30", "VALOR_LIQUIDO_GERAL", 120.386, 2.117, 19.315, 2.646, 5, kBold, R, kAmount},
          {'D', "ppDBText31", "VALOR_NOTA_MOEDA_GERAL", 166.688, 2.117, 19.315, 2.646, 5, kBold, R, kAmount},
          {'D', "ppDBText32", "PESO_LIQUIDO_GERAL", 187.325, 2.117, 19.314, 2.646, 5, kBold, R, kWeight},
          {'D', "ppDBText33", "VALOR_NOTA_GERAL", 266.172, 2.117, 18.255, 2.646, 5, kBold, R, kAmount},
      });
  AddLine(summary, "ppLine5", 0.000, 5.292, 284.163, 0.265, true);

  rpt::Band& footer = r.FooterBand();
  footer.SetHeight(Mm(5.027));
  AddLine(footer, "ppLine6", 0.000, 0.000, 284.163, 0.265, true);
  // The "Usuário:" label ends at 112.624 + 9.349 = 121.973 mm, just left of the user field at
  // 122.502 mm.
  AddTexts(footer,
           {
               {'A', "ppLabel28", "TALVORA Software", 0.000, 0.529, 23.019, 3.175, 7, kPlain, L, nullptr},
               {'A', "ppLabel20", "Usuário:", 112.624, 0.529, 9.349, 2.963, 7, kPlain, R, nullptr},
               {'A', "ppLabel29", "Emissão:", 220.663, 0.529, 10.407, 2.963, 7, kPlain, L, nullptr},
           });
  // The user field starts with a width of 0.529 mm and has auto size turned on.
  auto* user = footer.Add<rpt::DBText>("ppDBText19");
  user->SetBounds(Mm(122.502), Mm(0.529), Mm(0.529), Mm(3.175));
  user->GetFont().size = rpt::Points(7);
  user->SetDataField("USUARIO_IMPRESSAO");
  user->SetAutoSize(true);
  auto* printed = footer.Add<rpt::SystemVariable>("ppSystemVariable5");
  printed->SetBounds(Mm(232.040), Mm(0.529), Mm(19.050), Mm(3.175));
  printed->GetFont().size = rpt::Points(7);
  // In this format, "nn" stands for the minutes; Worker sets a fixed print time, so the text is
  // the same on every run.
  printed->SetDisplayFormat("dd/mm/yyyy h:nn");
  // The page number is right aligned and ends at 274.373 + 9.525 = 283.898 mm, the same right edge
  // as ppLine1.
  auto* page = footer.Add<rpt::SystemVariable>("ppSystemVariable6");
  page->SetBounds(Mm(274.373), Mm(0.528), Mm(9.525), Mm(3.175));
  page->GetFont().size = rpt::Points(7);
  page->SetAlignment(R);
  page->SetVarType(rpt::SystemVariable::Type::PageNoDesc);
  return report;
}

}  // namespace benchreport
