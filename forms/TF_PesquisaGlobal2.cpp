// The second-generation lookup: its components, Open, the search and the
// title-click sort (the marker rules of the current lookup).
#include "forms/U_BarraComandos.h"
#include "forms/TF_PesquisaGlobal2.h"

#include "platform/ui/application.h"

namespace orbex {

TF_PesquisaGlobal2* F_PesquisaGlobal2 = nullptr;

namespace {

ui::RadioButton* Radio(ui::Form* form, ui::Control* parent, const char* name, const char* caption, int left) {
  auto* r = new ui::RadioButton(form, parent);
  r->SetName(name);
  r->SetCaption(caption);
  r->SetBounds(left, 28, 88, 17);
  return r;
}

}  // namespace

const std::vector<std::string>& TF_PesquisaGlobal2::Operadores() {
  static const std::vector<std::string> operadores{"Contendo", "Iniciado", "Finalizado", "=", "<",
                                                   "<=",       ">",        ">=",         "<>"};
  return operadores;
}

TF_PesquisaGlobal2::TF_PesquisaGlobal2(ui::Component* owner) : ui::Form(owner) {
  SetName("F_PesquisaGlobal2");
  SetCaption("Pesquisa ");
  SetClientSize(705, 440);
  SetPosition(ui::Position::ScreenCenter);

  const BarraComandos barra = CriaBarraComandos(this, 705, 76);
  Panel_ToolBar = barra.Panel_ToolBar;
  Panel_TopToolBar = barra.Panel_TopToolBar;
  Bevel_Panel = barra.Bevel_Panel;
  ToolBar1 = barra.ToolBar1;
  B_OK = BotaoComando(this, ToolBar1, "B_OK", "&OK", 0, 76);
  B_Cancela = BotaoComando(this, ToolBar1, "B_Cancela", "&Cancela", 76, 76);
  ToolButton1 = new ui::ToolButton(this, ToolBar1);
  ToolButton1->SetName("ToolButton1");
  ToolButton1->SetBounds(152, 0, 8, 26);
  B_Tabela = BotaoComando(this, ToolBar1, "B_Tabela", "&Tabela", 160, 76);
  B_Tabela->SetVisible(false);

  Panel1 = new ui::Panel(this, this);
  Panel1->SetName("Panel1");
  Panel1->SetHeight(51);
  Panel1->SetAlign(ui::Align::Top);
  ComboBox1 = new ui::ComboBox(this, Panel1);
  ComboBox1->SetName("ComboBox1");
  ComboBox1->SetStyle(ui::ComboStyle::DropDownList);
  ComboBox1->SetBounds(8, 4, 200, 21);
  ComboBox2 = new ui::ComboBox(this, Panel1);
  ComboBox2->SetName("ComboBox2");
  ComboBox2->SetStyle(ui::ComboStyle::DropDownList);
  ComboBox2->SetBounds(212, 4, 96, 21);
  ComboBox2->SetItems(Operadores());
  Word_Search = new ui::Edit(this, Panel1);
  Word_Search->SetName("Word_Search");
  Word_Search->SetBounds(312, 4, 385, 21);
  RadioMaiuscula = Radio(this, Panel1, "RadioMaiuscula", "&Maiúsculas", 8);
  RadioMaiuscula->SetChecked(true);
  RadioMinuscula = Radio(this, Panel1, "RadioMinuscula", "Mi&núsculas", 100);
  RadioIdentico = Radio(this, Panel1, "RadioIdentico", "&Idêntico", 192);
  B_Pesquisa = new ui::SpeedButton(this, Panel1);
  B_Pesquisa->SetName("B_Pesquisa");
  B_Pesquisa->SetCaption("&Pesquisar");
  B_Pesquisa->SetFlat(true);
  B_Pesquisa->SetBounds(312, 26, 90, 22);

  DataSource1 = new ui::DataSource(this, &Query);
  DataSource1->SetName("DataSource1");
  Query.SetName("Query");
  Query.SetDatabaseName("Data_Base");
  DBGrid1 = CriaGradeResultado(this, DataSource1);

  const MenuComandos menu = CriaMenuComandos(this, "&Pesquisar");
  PopupMenu1 = menu.PopupMenu1;
  Pesquisar1 = menu.Pesquisar1;
  N1 = menu.N1;
  OK1 = menu.OK1;
  Cancela1 = menu.Cancela1;
  PopupMenu2 = new ui::PopupMenu(this);
  PopupMenu2->SetName("PopupMenu2");
  Localizar1 = PopupMenu2->Add("Localizar1", "&Localizar", "Enter");
  SetPopupMenu(PopupMenu1);
  DBGrid1->SetPopupMenu(PopupMenu1);
  // The panel's menu serves everything in it: Enter searches from any of its controls.
  Panel1->SetPopupMenu(PopupMenu2);
  Word_Search->SetTabOrder(0);

  B_OK->OnClick = [this](ui::Component* s) { B_OKClick(s); };
  B_Cancela->OnClick = [this](ui::Component* s) { B_CancelaClick(s); };
  B_Pesquisa->OnClick = [this](ui::Component* s) { B_PesquisaClick(s); };
  DBGrid1->OnDblClick = [this](ui::Component* s) { DBGrid1DblClick(s); };
  DBGrid1->OnTitleClick = [this](ui::Component* s, ui::GridColumn& c) { DBGrid1TitleClick(s, c); };
  DBGrid1->OnKeyDown = [this](ui::Component* s, std::uint16_t& k, ui::ShiftState sh) {
    DBGrid1KeyDown(s, k, sh);
  };
  OK1->OnClick = [this](ui::Component* s) { OK1Click(s); };
  Cancela1->OnClick = [this](ui::Component* s) { Cancela1Click(s); };
  Pesquisar1->OnClick = [this](ui::Component* s) { Pesquisar1Click(s); };
  Localizar1->OnClick = [this](ui::Component* s) { Localizar1Click(s); };
  Word_Search->OnKeyDown = [this](ui::Component* s, std::uint16_t& k, ui::ShiftState sh) {
    Word_SearchKeyDown(s, k, sh);
  };
  OnShow = [this](ui::Component* s) { FormShow(s); };
}

TF_PesquisaGlobal2::~TF_PesquisaGlobal2() {
  // The grid and the data source go before the query they show.
  DestroyComponents();
}

dbe::Value TF_PesquisaGlobal2::Open(const std::string& sql, int result_field, int default_field,
                                    int default_operator, pgStyle style) {
  struct CloseOnExit {
    dbe::Query& query;
    ~CloseOnExit() { query.Close(); }
  } close_on_exit{Query};

  Query.Close();
  dbe::StringList& lines = Query.SQL();
  lines.BeginUpdate();
  lines.Clear();
  lines.Add("SELECT * FROM (");
  lines.Add(sql);
  lines.Add(")");
  lines.Add(std::string(kClausulaWhere));
  lines.Add(std::string(kClausulaOrderBy));
  lines.EndUpdate();
  Query.Open();

  if (style == pgWordSearch) {
    B_Pesquisa->Show();
    Panel1->Show();
    Pesquisar1->SetEnabled(true);
    ComboBox1->ClearItems();
    for (int i = 0; i < Query.FieldCount(); ++i) ComboBox1->AddItem(Query.Fields(i).FieldName());
    const int selected = default_field - 1;
    ComboBox1->SetItemIndex(selected >= 0 && selected < ComboBox1->ItemCount() ? selected : -1);
    const int op = default_operator - 1;
    ComboBox2->SetItemIndex(op >= 0 && op < ComboBox2->ItemCount() ? op : -1);
  } else {
    B_Pesquisa->Hide();
    Panel1->Hide();
    Pesquisar1->SetEnabled(false);
  }

  if (ShowModal() != ui::mrOk) return dbe::Value();
  // A failed search leaves the query closed: there is no row to confirm.
  if (!Query.Active() || Query.IsEmpty()) return dbe::Value();
  return Query.Fields(result_field - 1).AsVariant();
}

std::string TF_PesquisaGlobal2::Predicado(const std::string& operador, const std::string& valor) const {
  return orbex::Predicado(operador, valor);
}

TModoCaixa TF_PesquisaGlobal2::ModoCaixa() const {
  if (RadioMaiuscula->Checked()) return TModoCaixa::Maiusculas;
  if (RadioMinuscula->Checked()) return TModoCaixa::Minusculas;
  return TModoCaixa::Identico;
}

void TF_PesquisaGlobal2::B_OKClick(ui::Component*) {
  SetModalResult(ui::mrOk);
}
void TF_PesquisaGlobal2::B_CancelaClick(ui::Component*) {
  SetModalResult(ui::mrCancel);
}
void TF_PesquisaGlobal2::DBGrid1DblClick(ui::Component*) {
  B_OK->Click();
}
void TF_PesquisaGlobal2::OK1Click(ui::Component*) {
  B_OK->Click();
}
void TF_PesquisaGlobal2::Cancela1Click(ui::Component*) {
  B_Cancela->Click();
}
void TF_PesquisaGlobal2::Pesquisar1Click(ui::Component*) {
  B_Pesquisa->Click();
}

void TF_PesquisaGlobal2::Localizar1Click(ui::Component*) {
  B_Pesquisa->Click();
  DBGrid1->SetFocus();
}

void TF_PesquisaGlobal2::Word_SearchKeyDown(ui::Component*, std::uint16_t& key, ui::ShiftState) {
  if (key == ui::vk::Return) B_Pesquisa->Click();
}

void TF_PesquisaGlobal2::DBGrid1KeyDown(ui::Component*, std::uint16_t& key, ui::ShiftState) {
  if (key == ui::vk::Return) B_OK->Click();
}

void TF_PesquisaGlobal2::B_PesquisaClick(ui::Component*) {
  // The result is shown as it is: one row or many, the user confirms.
  ui::HourglassCursor hourglass;
  SubstituiFiltro(Query.SQL(),
                  LinhaWhere(ComboBox1->Text(), ComboBox2->Text(), Word_Search->Text(), ModoCaixa()));
  Query.Open();
}

void TF_PesquisaGlobal2::DBGrid1TitleClick(ui::Component*, ui::GridColumn& column) {
  ui::HourglassCursor hourglass;
  const std::string field = column.FieldName();  // the column goes when the grid rebuilds
  SubstituiOrdem(Query.SQL(), field);
  Query.Open();
}

void TF_PesquisaGlobal2::FormShow(ui::Component*) {
  if (Word_Search->CanFocus()) Word_Search->SetFocus();
}

}  // namespace orbex
