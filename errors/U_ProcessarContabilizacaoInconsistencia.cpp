// The inconsistency list: grid, footer count, header texts and print command.
#include "errors/U_ProcessarContabilizacaoInconsistencia.h"

#include "data/SessionRoutines.h"
#include "platform/db/format_settings.h"

namespace orbex {

// Cleared by the destructor only while it still points at the form being destroyed, so freeing a
// different instance leaves it unchanged.
TF_ProcessarContabilizacaoInconsistencia* F_ProcessarContabilizacaoInconsistencia = nullptr;

// B_Imprime starts where the 8-pixel ToolButton1 separator ends on the inherited ToolBar1: 66 + 8
// = 74.
TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(ui::Component* owner)
    : TF_Single_Form5(owner) {
  SetName("F_ProcessarContabilizacaoInconsistencia");
  SetCaption("Inconsistências Contábeis");
  SetClientSize(885, 560);
  SetBorderStyle(ui::BorderStyle::Sizeable);
  SetBorderIcons(true, true, true);

  ToolButton1 = new ui::ToolButton(this, ToolBar1);
  ToolButton1->SetName("ToolButton1");
  ToolButton1->SetBounds(66, 0, 8, 26);

  B_Imprime = new ui::SpeedButton(this, ToolBar1);
  B_Imprime->SetName("B_Imprime");
  B_Imprime->SetBounds(74, 0, 65, 26);
  B_Imprime->SetCaption("&Imprime");
  B_Imprime->SetHint("Imprimir o relatório");
  B_Imprime->SetShowHint(true);
  B_Imprime->SetFlat(true);
  B_Imprime->SetLayout(ui::GlyphLayout::Top);
  ui::Font font;
  font.bold = true;
  font.color = ui::clNavy;
  B_Imprime->SetFont(font);

  Q_Inconsistencia.SetName("Q_Inconsistencia");
  Q_Inconsistencia.SetDatabaseName("Data_Base");
  // The grid's DESCRICAO column is the error text cut to its first 250 characters, while i.* still
  // brings the full DESCRICAO_ERRO, which the printed memo reads; rows come by date, then by
  // species.
  Q_Inconsistencia.SQL().Add("select i.*,");
  Q_Inconsistencia.SQL().Add("       substr(i.descricao_erro, 1, 250) descricao");
  Q_Inconsistencia.SQL().Add("  from orbex_fis.inconsistencia_contabilizacao i");
  Q_Inconsistencia.SQL().Add("order by i.data,");
  Q_Inconsistencia.SQL().Add("         i.especie");
  Q_Inconsistencia.SQL().Add(" ");
  DS_Inconsistencia = new ui::DataSource(this, &Q_Inconsistencia);
  DS_Inconsistencia->SetName("DS_Inconsistencia");

  cxGrid1DBTableView1 = new ui::GridView(this, this);
  cxGrid1DBTableView1->SetName("cxGrid1DBTableView1");
  cxGrid1DBTableView1->SetAlign(ui::Align::Client);
  cxGrid1DBTableView1->SetColumnAutoWidth(false);
  struct ColumnSpec {
    const char *name, *caption, *field;
    int width;
  };
  const ColumnSpec columns[] = {
      {"cxGrid1DBTableView1CODIGO_EMPRESA", "Empresa", "CODIGO_EMPRESA", 76},
      {"cxGrid1DBTableView1DATA", "Data", "DATA", 74},
      {"cxGrid1DBTableView1CHAVE", "Chave", "CHAVE", 69},
      {"cxGrid1DBTableView1ESPECIE", "Espécie", "ESPECIE", 126},
      {"cxGrid1DBTableView1DOCUMENTO", "Documento", "DOCUMENTO", 146},
      {"cxGrid1DBTableView1DESCRICAO", "Descrição", "DESCRICAO", 200},
  };
  // Each spec becomes one column in array order, so the order here is the on-screen order; the
  // fixed widths add to 76 + 74 + 69 + 126 + 146 + 200 = 691 of the 885-pixel client width.
  for (const ColumnSpec& spec : columns) {
    ui::GridColumn& column = cxGrid1DBTableView1->AddColumn(spec.name);
    column.SetCaption(spec.caption);
    column.SetFieldName(spec.field);
    column.SetWidth(spec.width);
    column.SetTitleAlignment(ui::Alignment::Center);
  }
  // The description takes what the others leave of the grid's width.
  cxGrid1DBTableView1->SetLastColumnFills(true);
  cxGrid1DBTableView1->SetFooterVisible(true);
  // The count sits under column 0 (Empresa) and is formatted with the given display string.
  cxGrid1DBTableView1->AddFooterSummary(0, ui::SummaryKind::Count, "Total:,0");
  cxGrid1DBTableView1->SetDataSource(DS_Inconsistencia);

  // The report pipeline reads the same data source as the grid, so it prints the grid's rows in
  // the grid's order. BuildReport has to come after this, because it hands Q_Relatorio to the
  // report.
  Q_Relatorio.SetDataSource(DS_Inconsistencia);
  BuildReport();

  B_Imprime->OnClick = [this](ui::Component* s) { B_ImprimeClick(s); };
  OnCreate = [this](ui::Component* s) { FormCreate(s); };
  OnShow = [this](ui::Component* s) { FormShow(s); };
  // Before each print, the header's placeholder labels receive the company and period strings.
  Relatorio.BeforePrint = [this](rpt::Report& r) { RelatorioBeforePrint(r); };

  // The list's query is active from creation.
  Q_Inconsistencia.Open();
}

TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia() {
  // The grid and the data source go before the query they show.
  DestroyComponents();
  if (F_ProcessarContabilizacaoInconsistencia == this) F_ProcessarContabilizacaoInconsistencia = nullptr;
}

// The inherited step runs first, then the current company's code goes through StrToFloat to look
// up its name. Both ends of the period come from the server's date, so the header shows one day
// written as a range.
void TF_ProcessarContabilizacaoInconsistencia::FormCreate(ui::Component* sender) {
  TF_Single_Form5::FormCreate(sender);
  sEmpresaContabil = RazaoSocialEmpresa(dbe::StrToFloat(EmpresaAtual().AsString()));
  sPeriodoContabil = dbe::DateToStr(DataHoraServidor()) + " a " + dbe::DateToStr(DataHoraServidor());
}

void TF_ProcessarContabilizacaoInconsistencia::FormShow(ui::Component*) {
  // The simple base form has nothing of its own to do on showing.
}

// BuildReport leaves the device as "Screen"; each click sets it to "Printer" again before
// printing.
void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick(ui::Component*) {
  Relatorio.SetDeviceType("Printer");
  Relatorio.Print();
}

void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint(rpt::Report&) {
  // The labels are found by the names given in BuildReport, so renaming either one there also
  // means changing it here.
  static_cast<rpt::Label*>(Relatorio.FindComponent("pplbEmpresa"))->SetCaption(sEmpresaContabil);
  static_cast<rpt::Label*>(Relatorio.FindComponent("pplbPeriodo"))->SetCaption(sPeriodoContabil);
}

}  // namespace orbex
