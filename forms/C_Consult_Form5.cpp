// The consultation form: its command strip and the title-click sort.
#include "forms/C_Consult_Form5.h"

#include "forms/U_ClausulasPesquisa.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/db_grid.h"

namespace orbex {

namespace {

// Every consultation button is 65 wide with the same flat, bold navy look, so the left edges step
// by 65: 79, 144, 209, 274.
ui::SpeedButton* ConsultButton(ui::Form* form, ui::ToolBar* bar, const char* name, const char* caption,
                               const char* hint, int left) {
  auto* b = new ui::SpeedButton(form, bar);
  b->SetName(name);
  b->SetCaption(caption);
  b->SetHint(hint);
  b->SetShowHint(true);
  b->SetFlat(true);
  b->SetLayout(ui::GlyphLayout::Top);
  b->SetBounds(left, 0, 65, 26);
  ui::Font font;
  font.bold = true;
  font.color = ui::clNavy;
  b->SetFont(font);
  return b;
}

}  // namespace

TF_Consult_Form5::TF_Consult_Form5(ui::Component* owner) : TF_Single_Form5(owner) {
  SetName("F_Consult_Form5");
  SetBorderIcons(true, true, true);
  B_Sair->SetHint("Fechar a janela");

  // The 8-wide separator begins where B_Sair ends (1 + 70 = 71), so the first button starts at 79.
  ToolButton1 = new ui::ToolButton(this, ToolBar1);
  ToolButton1->SetName("ToolButton1");
  ToolButton1->SetBounds(71, 0, 8, 26);
  B_Localiza = ConsultButton(this, ToolBar1, "B_Localiza", "&Localizar", "Localiza um registro", 79);
  b_detalhe = ConsultButton(this, ToolBar1, "b_detalhe", "&Detalhes", "Exibir detalhes do item selecionado", 144);
  b_imprime = ConsultButton(this, ToolBar1, "b_imprime", "&Imprime", "Imprimir os dados da consulta", 209);
  b_grafico = ConsultButton(this, ToolBar1, "b_grafico", "&Gráfico", "Exibir o gráfico da consulta", 274);
  // Gráfico keeps its place on the strip but is hidden until a descendant shows it.
  b_grafico->SetVisible(false);
  PrintDialog1 = new ui::PrintDialog(this);
  PrintDialog1->SetName("PrintDialog1");

  B_Localiza->OnClick = [this](ui::Component* s) { B_LocalizaClick(s); };
}

void TF_Consult_Form5::B_LocalizaClick(ui::Component*) { SetActiveControl(nullptr); }

// The grid, its source and the query are resolved one step at a time. If any step is missing, the
// method returns before the statement is touched, and the hourglass is still released on that
// early return.
void TF_Consult_Form5::CliqueTitulo(ui::Component* sender, ui::GridColumn& Column) {
  ui::HourglassCursor hourglass;
  auto* grid = dynamic_cast<ui::DBGrid*>(sender);
  dbe::DataSource* source = grid ? grid->GetDataSource() : nullptr;
  auto* query = source ? dynamic_cast<dbe::Query*>(source->GetDataSet()) : nullptr;
  if (!query) return;
  const std::string field = Column.FieldName();  // the column goes when the grid rebuilds
  OrdenaPorColuna(query->SQL(), field);
  query->Open();
}

}  // namespace orbex
