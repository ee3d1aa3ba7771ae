// The single-selection lookup: its components, Open, the search, the
// title-click sort and the key commands.
#include "forms/U_BarraComandos.h"
#include "forms/TF_PesquisaGlobal5.h"

#include "platform/ui/application.h"

namespace orbex {

TF_PesquisaGlobal5* F_PesquisaGlobal5 = nullptr;

TF_PesquisaGlobal5::TF_PesquisaGlobal5(ui::Component* owner) : ui::Form(owner) {
  SetName("F_PesquisaGlobal5");
  SetCaption("Pesquisa ");
  SetClientSize(540, 438);
  // Opens over the form that asks (the filter form), not at the screen's corner.
  SetPosition(ui::Position::OwnerFormCenter);

  Panel_ToolBar = new ui::Panel(this, this);
  Panel_ToolBar->SetName("Panel_ToolBar");
  Panel_ToolBar->SetHeight(37);
  Panel_ToolBar->SetAlign(ui::Align::Top);
  Panel_ToolBar->SetBevelOuter(ui::BevelCut::None);
  Panel_ToolBar->SetColor(ui::clWhite);
  Bevel_Panel = new ui::Bevel(this, Panel_ToolBar);
  Bevel_Panel->SetName("Bevel_Panel");
  Bevel_Panel->SetHeight(3);
  Bevel_Panel->SetAlign(ui::Align::Bottom);
  Bevel_Panel->SetShape(ui::BevelShape::BottomLine);
  ToolBar2 = new ui::ToolBar(this, Panel_ToolBar);
  ToolBar2->SetName("ToolBar2");
  ToolBar2->SetBounds(0, 5, 540, 29);
  ToolBar2->SetButtonWidth(70);
  ToolBar2->SetButtonHeight(26);
  ToolBar2->SetColor(ui::clWhite);
  B_OK = BotaoComando(this, ToolBar2, "B_OK", "&OK", 0, 70);
  B_Cancela = BotaoComando(this, ToolBar2, "B_Cancela", "&Cancela", 70, 70);
  B_Localiza = BotaoComando(this, ToolBar2, "B_Localiza", "&Localizar", 140, 70);
  B_Localiza->SetHint("Localiza um registro");
  B_Localiza->SetShowHint(true);
  B_Localiza->SetEnabled(false);
  B_Tabela = BotaoComando(this, ToolBar2, "B_Tabela", "&Tabela", 210, 70);
  B_Tabela->SetVisible(false);

  Panel1 = new ui::Panel(this, this);
  Panel1->SetName("Panel1");
  Panel1->SetHeight(54);
  Panel1->SetAlign(ui::Align::Top);
  ComboBox1 = new ui::ComboBox(this, Panel1);
  ComboBox1->SetName("ComboBox1");
  ComboBox1->SetStyle(ui::ComboStyle::DropDownList);
  ComboBox1->SetBounds(8, 6, 160, 21);
  ComboBox2 = new ui::ComboBox(this, Panel1);
  ComboBox2->SetName("ComboBox2");
  ComboBox2->SetStyle(ui::ComboStyle::DropDownList);
  ComboBox2->SetBounds(172, 6, 90, 21);
  ComboBox2->SetItems(std::vector<std::string>(std::begin(kOperadores), std::end(kOperadores)));
  Word_Search = new ui::Edit(this, Panel1);
  Word_Search->SetName("Word_Search");
  Word_Search->SetBounds(266, 6, 266, 21);
  RadioMaiuscula = new ui::RadioButton(this, Panel1);
  RadioMaiuscula->SetName("RadioMaiuscula");
  RadioMaiuscula->SetCaption("&Maiúsculas");
  RadioMaiuscula->SetBounds(266, 32, 88, 17);
  ui::Font tahoma;
  tahoma.name = "Tahoma";
  tahoma.size = 7;
  tahoma.bold = true;
  RadioMaiuscula->SetFont(tahoma);
  RadioMaiuscula->SetChecked(true);
  RadioMinuscula = new ui::RadioButton(this, Panel1);
  RadioMinuscula->SetName("RadioMinuscula");
  RadioMinuscula->SetCaption("Mi&núsculas");
  RadioMinuscula->SetBounds(356, 32, 88, 17);
  RadioIdentico = new ui::RadioButton(this, Panel1);
  RadioIdentico->SetName("RadioIdentico");
  RadioIdentico->SetCaption("&Idêntico");
  RadioIdentico->SetBounds(446, 32, 80, 17);

  DataSource1 = new ui::DataSource(this, &Query);
  DataSource1->SetName("DataSource1");
  Query.SetName("Query");
  Query.SetDatabaseName("Data_Base");
  DBGrid1 = CriaGradeResultado(this, DataSource1);

  const MenuComandos menu = CriaMenuComandos(this, "&Localizar");
  PopupMenu1 = menu.PopupMenu1;
  Pesquisar1 = menu.Pesquisar1;
  N1 = menu.N1;
  OK1 = menu.OK1;
  Cancela1 = menu.Cancela1;
  PopupMenu2 = new ui::PopupMenu(this);
  PopupMenu2->SetName("PopupMenu2");
  Localizar1 = PopupMenu2->Add("Localizar1", "Localizar", "Enter");
  SetPopupMenu(PopupMenu1);
  DBGrid1->SetPopupMenu(PopupMenu1);
  Word_Search->SetPopupMenu(PopupMenu2);
  Word_Search->SetTabOrder(0);
  SetActiveControl(Word_Search);

  B_OK->OnClick = [this](ui::Component* s) { B_OKClick(s); };
  B_Cancela->OnClick = [this](ui::Component* s) { B_CancelaClick(s); };
  B_Localiza->OnClick = [this](ui::Component* s) { B_LocalizaClick(s); };
  DBGrid1->OnDblClick = [this](ui::Component* s) { DBGrid1DblClick(s); };
  DBGrid1->OnTitleClick = [this](ui::Component* s, ui::GridColumn& c) { DBGrid1TitleClick(s, c); };
  OK1->OnClick = [this](ui::Component* s) { OK1Click(s); };
  Cancela1->OnClick = [this](ui::Component* s) { Cancela1Click(s); };
  Pesquisar1->OnClick = [this](ui::Component* s) { Pesquisar1Click(s); };
  Localizar1->OnClick = [this](ui::Component* s) { Localizar1Click(s); };
  Word_Search->OnKeyDown = [this](ui::Component* s, std::uint16_t& k, ui::ShiftState sh) { Word_SearchKeyDown(s, k, sh); };
  Word_Search->OnChange = [this](ui::Component* s) { Word_SearchChange(s); };
  Query.AfterOpen = [this](dbe::DataSet& d) { QueryAfterOpen(d); };
  OnShow = [this](ui::Component* s) { FormShow(s); };
}

TF_PesquisaGlobal5::~TF_PesquisaGlobal5() {
  // The grid and the data source go before the query they show.
  DestroyComponents();
}

dbe::Value TF_PesquisaGlobal5::Open(const std::string& sql, int result_field, int default_field,
                                    int default_operator, pgStyle style, const std::string& order_field) {
  // Between uses the query stays closed and the grid empty, whatever happens.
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
  if (!order_field.empty()) lines.Add(LinhaOrderBy(Apara(order_field)));
  lines.EndUpdate();
  Query.Open();

  if (style == pgWordSearch) {
    B_Localiza->Show();
    Panel1->Show();
    Pesquisar1->SetEnabled(true);
    ComboBox1->ClearItems();
    int rowid = -1;
    for (int i = 0; i < Query.FieldCount(); ++i) {
      const std::string& name = Query.Fields(i).FieldName();
      ComboBox1->AddItem(name);
      if (ValorPesquisa(name, TModoCaixa::Maiusculas) == "ROWID") rowid = i;
    }
    const int selected = default_field - 1;
    ComboBox1->SetItemIndex(selected >= 0 && selected < ComboBox1->ItemCount() ? selected : -1);
    if (rowid >= 0) ComboBox1->DeleteItem(rowid);
    const int op = default_operator - 1;
    ComboBox2->SetItemIndex(op >= 0 && op < ComboBox2->ItemCount() ? op : -1);
    SetTag(1);
  } else {
    B_Localiza->Hide();
    Panel1->Hide();
    Pesquisar1->SetEnabled(false);
    SetTag(0);
  }

  if (ShowModal() != ui::mrOk) return dbe::Value();
  // A failed search leaves the query closed: there is no row to confirm.
  if (!Query.Active() || Query.IsEmpty()) return dbe::Value();
  return Query.Fields(result_field - 1).AsVariant();
}

std::string TF_PesquisaGlobal5::Predicado(const std::string& operador, const std::string& valor) const {
  return orbex::Predicado(operador, valor);
}

TModoCaixa TF_PesquisaGlobal5::ModoCaixa() const {
  if (RadioMaiuscula->Checked()) return TModoCaixa::Maiusculas;
  if (RadioMinuscula->Checked()) return TModoCaixa::Minusculas;
  return TModoCaixa::Identico;
}

void TF_PesquisaGlobal5::B_OKClick(ui::Component*) { SetModalResult(ui::mrOk); }
void TF_PesquisaGlobal5::B_CancelaClick(ui::Component*) { SetModalResult(ui::mrCancel); }
void TF_PesquisaGlobal5::DBGrid1DblClick(ui::Component*) { B_OK->Click(); }
void TF_PesquisaGlobal5::OK1Click(ui::Component*) { B_OK->Click(); }
void TF_PesquisaGlobal5::Cancela1Click(ui::Component*) { B_Cancela->Click(); }
void TF_PesquisaGlobal5::Pesquisar1Click(ui::Component*) { B_Localiza->Click(); }

void TF_PesquisaGlobal5::Localizar1Click(ui::Component*) {
  // A search that stops on two or more rows aborts silently, so the focus
  // stays in the search box.
  B_Localiza->Click();
  DBGrid1->SetFocus();
}

void TF_PesquisaGlobal5::Word_SearchKeyDown(ui::Component*, std::uint16_t& key, ui::ShiftState) {
  if (key == ui::vk::Return) B_Localiza->Click();
}

void TF_PesquisaGlobal5::Word_SearchChange(ui::Component*) { B_Localiza->SetEnabled(!Word_Search->Text().empty()); }

void TF_PesquisaGlobal5::B_LocalizaClick(ui::Component*) {
  int found = 0;
  {
    ui::HourglassCursor hourglass;
    SubstituiFiltro(Query.SQL(), LinhaWhere(ComboBox1->Text(), ComboBox2->Text(), Word_Search->Text(), ModoCaixa()));
    Query.Open();
  }
  found = ContaAteDois(Query);
  if (found >= 2) ui::SysAbort();
  if (found == 1) B_OK->Click();
}

void TF_PesquisaGlobal5::DBGrid1TitleClick(ui::Component*, ui::GridColumn& column) {
  ui::HourglassCursor hourglass;
  const std::string field = column.FieldName();  // the column goes when the grid rebuilds
  SubstituiOrdem(Query.SQL(), field);
  Query.Open();
}

void TF_PesquisaGlobal5::QueryAfterOpen(dbe::DataSet&) {
  for (int i = 0; i < DBGrid1->ColumnCount(); ++i)
    if (ValorPesquisa(DBGrid1->Column(i).FieldName(), TModoCaixa::Maiusculas) == "ROWID")
      DBGrid1->Column(i).SetVisible(false);
}

void TF_PesquisaGlobal5::FormShow(ui::Component*) {
  if (Tag() == 1) {
    Word_Search->SetFocus();
    Word_Search->SelectAll();
  } else {
    DBGrid1->SetFocus();
  }
}

}  // namespace orbex
