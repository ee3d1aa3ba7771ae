// The printed inconsistency list: A4 portrait, a header with company and
// period, one detail line per row whose description memo grows as needed.
#include "errors/U_ProcessarContabilizacaoInconsistencia.h"

#include "platform/report/component.h"

namespace orbex {
namespace {

using rpt::Mm;

// Only the point size, bold and italic are set; every other font property keeps the rpt::Font
// default.
rpt::Font Arial(double size, bool bold = false, bool italic = false) {
  rpt::Font font;
  font.size = rpt::Points(size);
  font.bold = bold;
  font.italic = italic;
  return font;
}

// All four values are millimetres; Place converts each of them with Mm.
struct Box {
  double left, top, width, height;
};

void Place(rpt::Component& c, Box b) { c.SetBounds(Mm(b.left), Mm(b.top), Mm(b.width), Mm(b.height)); }

// The company and period placeholders pass fixed as true, so their boxes keep the given width when
// the real captions replace "-" at print time.
rpt::Label* AddLabel(rpt::Band& band, const char* name, const char* caption, Box box, rpt::Font font,
                     rpt::Alignment alignment = rpt::Alignment::Left, bool fixed = false) {
  auto* label = band.Add<rpt::Label>(name);
  Place(*label, box);
  label->SetCaption(caption);
  label->SetFont(font);
  label->SetAlignment(alignment);
  label->SetFixedSize(fixed);
  return label;
}

// Every rule line is 0.75 pt heavy, whatever the height of its box.
void AddLine(rpt::Band& band, const char* name, Box box) {
  auto* line = band.Add<rpt::Line>(name);
  Place(*line, box);
  line->SetWeight(rpt::Points(0.75));
}

// Data-bound cells all use 8 pt; only the alignment differs from one to another, and the
// numeric-looking columns are right-aligned.
void AddText(rpt::Band& band, const char* name, const char* field, Box box,
             rpt::Alignment alignment = rpt::Alignment::Left) {
  auto* text = band.Add<rpt::DBText>(name);
  Place(*text, box);
  text->SetDataField(field);
  text->SetFont(Arial(8));
  text->SetAlignment(alignment);
}

}  // namespace

// Called once, from the constructor, after Q_Relatorio has been bound to the grid's data source;
// the report is then built in millimetres.
void TF_ProcessarContabilizacaoInconsistencia::BuildReport() {
  Relatorio.SetDataPipeline(&Q_Relatorio);
  // A4 portrait. The margin values are 0.25 inch (6.35 mm) on three sides and 0.75 inch (19.05 mm)
  // on the second side.
  Relatorio.SetPaperSize(Mm(210.079), Mm(296.863));
  Relatorio.SetOrientation(rpt::Orientation::Portrait);
  Relatorio.SetMargins(Mm(6.350), Mm(19.050), Mm(6.350), Mm(6.350));
  Relatorio.SetPassSetting(1);
  Relatorio.SetDeviceType("Screen");
  Relatorio.SetShowPrintDialog(true);

  // The column captions at top 33.338 line up with the detail cells below them: Data at 13.229,
  // Documento at 86.519 and Descrição at 107.950.
  rpt::Band& header = Relatorio.HeaderBand();
  header.SetHeight(Mm(38.100));
  AddLabel(header, "ppLabel1", "Relação Inconsistências Contabilização", {99.748, 11.377, 97.102, 5.821},
           Arial(14, true), rpt::Alignment::Right);
  AddLine(header, "ppLine1", {0.265, 18.256, 202.142, 1.058});
  AddLabel(header, "ppLabel2", "Empresa:", {0.794, 20.638, 14.023, 3.969}, Arial(9, false, true));
  // "-" is only a placeholder; RelatorioBeforePrint overwrites it with sEmpresaContabil.
  AddLabel(header, "pplbEmpresa", "-", {15.610, 20.638, 113.242, 3.969}, Arial(9, false, true),
           rpt::Alignment::Left, true);
  AddLabel(header, "ppLabel3", "Período:", {2.117, 25.400, 12.700, 3.969}, Arial(9, false, true));
  AddLabel(header, "pplbPeriodo", "-", {15.610, 25.400, 67.733, 3.969}, Arial(9, false, true),
           rpt::Alignment::Left, true);
  AddLine(header, "ppLine2", {0.000, 32.808, 202.142, 0.265});
  AddLabel(header, "ppLabel5", "Empresa", {0.794, 33.338, 11.113, 3.704}, Arial(8));
  AddLabel(header, "ppLabel4", "Data", {13.229, 33.338, 5.821, 3.704}, Arial(8));
  AddLabel(header, "ppLabel8", "Chave", {40.217, 33.338, 8.202, 3.704}, Arial(8));
  AddLabel(header, "ppLabel6", "Espécie", {49.477, 33.338, 10.054, 3.704}, Arial(8));
  AddLabel(header, "ppLabel7", "Documento", {86.519, 33.338, 14.288, 3.704}, Arial(8));
  AddLabel(header, "ppLabel9", "Descrição", {107.950, 33.338, 12.965, 3.704}, Arial(8));
  AddLine(header, "ppLine3", {0.000, 37.306, 202.142, 0.265});

  // The band is exactly one text line high (3.704 mm), and the stretching memo is what lets a long
  // description make a row taller.
  rpt::Band& detail = Relatorio.DetailBand();
  detail.SetHeight(Mm(3.704));
  AddText(detail, "ppDBText5", "CODIGO_EMPRESA", {0.529, 0.000, 11.113, 3.704}, rpt::Alignment::Right);
  AddText(detail, "ppDBText4", "DATA", {13.229, 0.000, 16.933, 3.704});
  AddText(detail, "ppDBText8", "CHAVE", {30.956, 0.000, 17.463, 3.704}, rpt::Alignment::Right);
  AddText(detail, "ppDBText6", "ESPECIE", {49.213, 0.000, 35.983, 3.704});
  AddText(detail, "ppDBText12", "DOCUMENTO", {86.519, 0.000, 20.638, 3.704});
  auto* memo = detail.Add<rpt::DBMemo>("ppDBMemo1");
  Place(*memo, {107.950, 0.000, 85.461, 3.704});
  // Reads the full DESCRICAO_ERRO column rather than the 250-character DESCRICAO the grid shows,
  // so the printout can be longer than the grid cell.
  memo->SetDataField("DESCRICAO_ERRO");
  memo->SetFont(Arial(8));
  memo->SetWordWrap(true);
  memo->SetStretch(true);

  // The footer carries the print date and the page number as system variables, which are filled in
  // while printing rather than from the data.
  rpt::Band& footer = Relatorio.FooterBand();
  footer.SetHeight(Mm(5.027));
  AddLabel(footer, "ppLabel28", "Orbex - Sistemas Corporativos - RB", {0.000, 0.529, 52.652, 3.969}, Arial(9));
  AddLine(footer, "ppLine6", {0.000, 0.000, 202.142, 1.058});
  AddLabel(footer, "ppLabel29", "Emissão:", {138.377, 0.529, 14.023, 3.969}, Arial(9));
  auto* date = footer.Add<rpt::SystemVariable>("ppSystemVariable5");
  Place(*date, {153.723, 0.529, 16.404, 3.969});
  date->SetVarType(rpt::SystemVariable::Type::PrintDate);
  date->SetFont(Arial(9));
  AddLabel(footer, "ppLabel30", "Pag.:", {178.859, 0.529, 7.408, 3.969}, Arial(9));
  auto* page = footer.Add<rpt::SystemVariable>("ppSystemVariable6");
  Place(*page, {194.998, 0.529, 1.852, 3.969});
  page->SetVarType(rpt::SystemVariable::Type::PageNo);
  page->SetFont(Arial(9));
  page->SetAlignment(rpt::Alignment::Right);
}

}  // namespace orbex
