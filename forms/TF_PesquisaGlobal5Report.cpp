// The multi-selection lookup: its components, Open with its guard, the
// search with the active-flag line, the ticking commands and the row colours.
#include "forms/U_BarraComandos.h"
#include "forms/TF_PesquisaGlobal5Report.h"

#include <limits>
#include <tuple>
#include <vector>

#include "platform/ui/application.h"
#include "platform/ui/dialogs.h"

namespace orbex {

TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report = nullptr;

namespace {

constexpr int kColunaAtivo = 10;  // SEL, nine data columns, then the flag

std::string Maiusculas(std::string_view text) {
  return ValorPesquisa(text, TModoCaixa::Maiusculas);
}

ui::Panel* PlainPanel(ui::Form* form, ui::Control* parent, const char* name, ui::Align align, int size) {
  auto* p = new ui::Panel(form, parent);
  p->SetName(name);
  p->SetAlign(align);
  if (align == ui::Align::Left || align == ui::Align::Right)
    p->SetWidth(size);
  else if (align != ui::Align::Client)
    p->SetHeight(size);
  p->SetBevelOuter(ui::BevelCut::None);
  return p;
}

}  // namespace

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(ui::Component* owner) : ui::Form(owner) {
  SetName("F_PesquisaGlobal5Report");
  SetCaption("Pesquisa ");
  SetClientSize(526, 380);
  SetPosition(ui::Position::ScreenCenter);

  // The white command strip.
  Panel_ToolBar = PlainPanel(this, this, "Panel_ToolBar", ui::Align::Top, 37);
  Panel_ToolBar->SetColor(ui::clWhite);
  Panel_TopToolBar = PlainPanel(this, Panel_ToolBar, "Panel_TopToolBar", ui::Align::Client, 0);
  Panel_TopToolBar->SetColor(ui::clWhite);
  Bevel_Panel = new ui::Bevel(this, Panel_ToolBar);
  Bevel_Panel->SetName("Bevel_Panel");
  Bevel_Panel->SetHeight(3);
  Bevel_Panel->SetAlign(ui::Align::Bottom);
  Bevel_Panel->SetShape(ui::BevelShape::BottomLine);
  ToolBar2 = new ui::ToolBar(this, Panel_TopToolBar);
  ToolBar2->SetName("ToolBar2");
  ToolBar2->SetBounds(0, 5, 526, 29);
  ToolBar2->SetButtonWidth(70);
  ToolBar2->SetButtonHeight(26);
  ToolBar2->SetColor(ui::clWhite);
  B_OK = BotaoComando(this, ToolBar2, "B_OK", "&OK", 0, 70);
  B_Cancela = BotaoComando(this, ToolBar2, "B_Cancela", "&Cancela", 70, 70);
  B_Localiza = BotaoComando(this, ToolBar2, "B_Localiza", "&Localizar", 140, 70);
  B_Localiza->SetHint("Localiza um registro");
  B_Localiza->SetShowHint(true);
  B_Localiza->SetEnabled(false);
  ToolButton2 = new ui::ToolButton(this, ToolBar2);
  ToolButton2->SetName("ToolButton2");
  ToolButton2->SetBounds(210, 0, 8, 26);
  B_Tabela = BotaoComando(this, ToolBar2, "B_Tabela", "&Tabela", 218, 70);
  B_Tabela->SetVisible(false);
  Panel2 = PlainPanel(this, Panel_TopToolBar, "Panel2", ui::Align::Right, 8);
  Panel2->SetColor(ui::clWhite);

  // The search area: column, operator and value above the filter boxes; the case modes at the right.
  Panel1 = PlainPanel(this, this, "Panel1", ui::Align::Top, 57);
  Panel3 = PlainPanel(this, Panel1, "Panel3", ui::Align::Right, 87);
  RadioMaiuscula = new ui::RadioButton(this, Panel3);
  RadioMaiuscula->SetName("RadioMaiuscula");
  RadioMaiuscula->SetCaption("&Maiúsculas");
  RadioMaiuscula->SetBounds(4, 2, 82, 17);
  RadioMaiuscula->SetChecked(true);
  RadioMinuscula = new ui::RadioButton(this, Panel3);
  RadioMinuscula->SetName("RadioMinuscula");
  RadioMinuscula->SetCaption("Mi&núsculas");
  RadioMinuscula->SetBounds(4, 20, 82, 17);
  RadioIdentico = new ui::RadioButton(this, Panel3);
  RadioIdentico->SetName("RadioIdentico");
  RadioIdentico->SetCaption("&Idêntico");
  RadioIdentico->SetBounds(4, 38, 82, 17);
  Panel4 = PlainPanel(this, Panel1, "Panel4", ui::Align::Client, 0);
  // The search row first, then the case mode at its right, as they read.
  Panel4->SetTabOrder(0);
  Panel5 = PlainPanel(this, Panel4, "Panel5", ui::Align::Top, 35);
  ComboBox1 = new ui::ComboBox(this, Panel5);
  ComboBox1->SetName("ComboBox1");
  ComboBox1->SetStyle(ui::ComboStyle::DropDownList);
  ComboBox1->SetBounds(8, 8, 140, 21);
  ComboBox2 = new ui::ComboBox(this, Panel5);
  ComboBox2->SetName("ComboBox2");
  ComboBox2->SetStyle(ui::ComboStyle::DropDownList);
  ComboBox2->SetBounds(152, 8, 86, 21);
  ComboBox2->SetItems(std::vector<std::string>(std::begin(kOperadores), std::end(kOperadores)));
  Word_Search = new ui::Edit(this, Panel5);
  Word_Search->SetName("Word_Search");
  Word_Search->SetBounds(242, 8, 190, 21);
  pnlAtivo = PlainPanel(this, Panel4, "pnlAtivo", ui::Align::Top, 22);
  chkAtivos = new ui::CheckBox(this, pnlAtivo);
  chkAtivos->SetName("chkAtivos");
  chkAtivos->SetCaption("Ativos");
  chkAtivos->SetBounds(8, 2, 70, 17);
  chkAtivos->SetChecked(true);
  chkInativos = new ui::CheckBox(this, pnlAtivo);
  chkInativos->SetName("chkInativos");
  chkInativos->SetCaption("Inativos");
  chkInativos->SetBounds(84, 2, 70, 17);

  // The selection commands at the bottom.
  pnlMultiplasSelecao = PlainPanel(this, this, "pnlMultiplasSelecao", ui::Align::Bottom, 25);
  b_SelecionarTodos = new ui::SpeedButton(this, pnlMultiplasSelecao);
  b_DesmarcarTodos = new ui::SpeedButton(this, pnlMultiplasSelecao);
  b_InverterSelecao = new ui::SpeedButton(this, pnlMultiplasSelecao);
  int left = 4;
  for (auto [button, name, hint, glyph] :
       {std::tuple{b_SelecionarTodos, "b_SelecionarTodos", "Selecionar Todos", "\u2611"},
        std::tuple{b_DesmarcarTodos, "b_DesmarcarTodos", "Desmarcar Todos", "\u2610"},
        std::tuple{b_InverterSelecao, "b_InverterSelecao", "Inverter Seleção", "\u21C4"}}) {
    button->SetName(name);
    button->SetCaption(glyph);  // a symbol stands for the glyph picture
    button->SetFlat(true);
    button->SetHint(hint);
    button->SetShowHint(true);
    button->SetBounds(left, 1, 24, 23);
    left += 26;
  }

  // The grid's table view with its eleven designed columns, bound by Open.
  DataSource1 = new ui::DataSource(this, &Query);
  DataSource1->SetName("DataSource1");
  Query.SetName("Query");
  Query.SetDatabaseName("Data_Base");
  cxGrid1DBTableView1 = new ui::GridView(this, this);
  cxGrid1DBTableView1->SetName("cxGrid1DBTableView1");
  cxGrid1DBTableView1->SetAlign(ui::Align::Client);
  grdColunSelecionado = &cxGrid1DBTableView1->AddColumn("grdColunSelecionado");
  grdColunSelecionado->SetCheckBox(true);
  grdColunSelecionado->SetWidth(41);
  grdColunSelecionado->SetTitleAlignment(ui::Alignment::Center);
  for (int i = 2; i <= 10; ++i) {
    ui::GridColumn& c = cxGrid1DBTableView1->AddColumn("cxGrid1DBTableView1Column" + std::to_string(i));
    c.SetReadOnly(true);
    c.SetTitleAlignment(ui::Alignment::Center);
    c.SetWidth(i == 2 ? 50 : 64);
  }
  grdAtivo = &cxGrid1DBTableView1->AddColumn("grdAtivo");
  grdAtivo->SetVisible(false);
  cxGrid1DBTableView1->SetDataSource(DataSource1);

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
  Word_Search->SetPopupMenu(PopupMenu2);
  Word_Search->SetTabOrder(0);
  SetActiveControl(Word_Search);

  B_OK->OnClick = [this](ui::Component* s) { B_OKClick(s); };
  B_Cancela->OnClick = [this](ui::Component* s) { B_CancelaClick(s); };
  B_Localiza->OnClick = [this](ui::Component* s) { B_LocalizaClick(s); };
  OK1->OnClick = [this](ui::Component* s) { OK1Click(s); };
  Cancela1->OnClick = [this](ui::Component* s) { Cancela1Click(s); };
  Pesquisar1->OnClick = [this](ui::Component* s) { Pesquisar1Click(s); };
  Localizar1->OnClick = [this](ui::Component* s) { Localizar1Click(s); };
  Word_Search->OnKeyDown = [this](ui::Component* s, std::uint16_t& k, ui::ShiftState sh) {
    Word_SearchKeyDown(s, k, sh);
  };
  Word_Search->OnChange = [this](ui::Component* s) { Word_SearchChange(s); };
  chkAtivos->OnClick = [this](ui::Component* s) { chkAtivosClick(s); };
  chkInativos->OnClick = [this](ui::Component* s) { chkInativosClick(s); };
  cxGrid1DBTableView1->OnDblClick = [this](ui::Component* s) { cxGrid1DBTableView1DblClick(s); };
  cxGrid1DBTableView1->OnCustomDrawCell = [this](ui::GridView& v, ui::GridCell& c, bool& d) {
    cxGrid1DBTableView1CustomDrawCell(v, c, d);
  };
  b_SelecionarTodos->OnClick = [this](ui::Component* s) { b_SelecionarTodosClick(s); };
  b_DesmarcarTodos->OnClick = [this](ui::Component* s) { b_DesmarcarTodosClick(s); };
  b_InverterSelecao->OnClick = [this](ui::Component* s) { b_InverterSelecaoClick(s); };
  OnCreate = [this](ui::Component* s) { FormCreate(s); };
  OnShow = [this](ui::Component* s) { FormShow(s); };
  OnCloseQuery = [this](ui::Component* s, bool& can_close) { FormCloseQuery(s, can_close); };
}

TF_PesquisaGlobal5Report::~TF_PesquisaGlobal5Report() {
  // The grid and the data source go before the query they show.
  DestroyComponents();
}

void TF_PesquisaGlobal5Report::ResetParameters() {
  parametrosPesquisa = TParametrosPesquisa{};
}

void TF_PesquisaGlobal5Report::OpenBaseQuery() {
  Query.Close();
  dbe::StringList& lines = Query.SQL();
  lines.BeginUpdate();
  lines.Clear();
  lines.Add("SELECT T.*  FROM (");
  lines.Add(parametrosPesquisa.Sql);
  lines.Add(") T ");
  lines.Add(std::string(kClausulaWhere));
  lines.Add(std::string(kClausulaOrderBy));
  lines.EndUpdate();
  Query.Open();
}

std::unique_ptr<dbe::StringList> TF_PesquisaGlobal5Report::Open() {
  std::unique_ptr<dbe::StringList> result;
  TParametrosPesquisa& p = parametrosPesquisa;
  try {
    // Between uses the query stays closed and the grid empty, whatever happens.
    struct CloseOnExit {
      dbe::Query& query;
      ~CloseOnExit() { query.Close(); }
    } close_on_exit{Query};

    const bool multipla = p.utilizaMultiplasSelecao;
    pnlMultiplasSelecao->SetVisible(multipla);
    grdColunSelecionado->SetVisible(multipla);
    if (p.nomeCampoAtivo.empty() && Maiusculas(p.Sql).find("ATIVO") != std::string::npos)
      p.nomeCampoAtivo = "ATIVO";
    pnlAtivo->SetVisible(!p.nomeCampoAtivo.empty());
    if (pnlAtivo->Visible()) {
      grdAtivo->SetFieldName(p.nomeCampoAtivo);
      chkAtivos->SetVisible(!p.EscondeCheckAtivoInativo);
      chkInativos->SetVisible(!p.EscondeCheckAtivoInativo);
    }
    OpenBaseQuery();
    B_Localiza->Show();
    Panel1->Show();
    Pesquisar1->SetEnabled(true);

    ComboBox1->ClearItems();
    for (int i = 0; i < Query.FieldCount(); ++i) ComboBox1->AddItem(Query.Fields(i).FieldName());
    int ativo = -1, sel = -1;
    for (int i = 0; i < ComboBox1->ItemCount(); ++i) {
      const std::string name = ComboBox1->Items()[static_cast<size_t>(i)];
      if (Maiusculas(name) == p.nomeCampoAtivo) ativo = i;
      if (multipla && Maiusculas(name) == "SEL") sel = i;
      // A field beyond the eleventh (the tenth without the SEL column) finds
      // no grid column: the binding fails and so does the use.
      cxGrid1DBTableView1->Column(multipla ? i : i + 1).SetFieldName(name);
    }
    if (ativo >= 0) ComboBox1->DeleteItem(ativo);
    const int n = ComboBox1->ItemCount() + (multipla ? 0 : 1);
    for (int c = 1; c < kColunaAtivo; ++c) cxGrid1DBTableView1->Column(c).SetVisible(c < n);
    if (multipla) grdColunSelecionado->SetCaption("");
    if (ComboBox1->ItemCount() > 3) {
      cxGrid1DBTableView1->SetColumnAutoWidth(false);
      cxGrid1DBTableView1->ApplyBestFit();
    } else {
      cxGrid1DBTableView1->SetColumnAutoWidth(true);
    }
    if (sel >= 0) ComboBox1->DeleteItem(sel);
    const int campo = p.DefaultField - 1, operador = p.DefaultOperator - 1;
    ComboBox1->SetItemIndex(campo >= 0 && campo < ComboBox1->ItemCount() ? campo : -1);
    ComboBox2->SetItemIndex(operador >= 0 && operador < ComboBox2->ItemCount() ? operador : -1);
    SetTag(1);

    if (ShowModal() == ui::mrOk) {
      result = std::make_unique<dbe::StringList>();
      const bool multipla_no_fim = p.utilizaMultiplasSelecao;
      const int campo_resultado = p.ResultField;
      // The list goes to the caller even when filling it fails half-way.
      if (multipla_no_fim) {
        Query.First();
        if (Query.RecordCount() == 1) {
          for (int f = 0; f < Query.FieldCount(); ++f) result->Add(Query.Fields(f).AsString());
        } else {
          dbe::Field& selecionado = Query.FieldByName("SEL");
          for (Query.First(); !Query.Eof(); Query.Next())
            if (selecionado.AsVariant().IsNumber() && selecionado.AsFloat() == 1)
              result->Add(Query.Fields(campo_resultado).AsString());
        }
      } else {
        const bool vazio = Query.IsEmpty();
        for (int f = 0; f < Query.FieldCount(); ++f)
          result->Add(vazio ? std::string() : Query.Fields(f).AsString());
      }
      ResetParameters();
    }
  } catch (...) {
    // The caller gets no error from a lookup: no list, or what was filled so far.
    ResetParameters();
  }
  return result;
}

std::string TF_PesquisaGlobal5Report::Predicado(const std::string& operador, const std::string& valor) const {
  return orbex::Predicado(operador, valor);
}

TModoCaixa TF_PesquisaGlobal5Report::ModoCaixa() const {
  if (RadioMaiuscula->Checked()) return TModoCaixa::Maiusculas;
  if (RadioMinuscula->Checked()) return TModoCaixa::Minusculas;
  return TModoCaixa::Identico;
}

void TF_PesquisaGlobal5Report::FormCreate(ui::Component*) {
  ResetParameters();
}

void TF_PesquisaGlobal5Report::FormShow(ui::Component*) {
  if (Tag() == 1) {
    Word_Search->SetFocus();
    Word_Search->SelectAll();
  } else {
    cxGrid1DBTableView1->SetFocus();
  }
  chkInativos->SetChecked(false);
  chkAtivos->SetChecked(true);
  B_Localiza->Click();
}

void TF_PesquisaGlobal5Report::FormCloseQuery(ui::Component*, bool& can_close) {
  if (GetModalResult() != ui::mrOk) ResetParameters();
  can_close = true;
}

void TF_PesquisaGlobal5Report::B_OKClick(ui::Component*) {
  SetModalResult(ui::mrOk);
}
void TF_PesquisaGlobal5Report::B_CancelaClick(ui::Component*) {
  SetModalResult(ui::mrCancel);
}
void TF_PesquisaGlobal5Report::OK1Click(ui::Component*) {
  B_OK->Click();
}
void TF_PesquisaGlobal5Report::Cancela1Click(ui::Component*) {
  B_Cancela->Click();
}
void TF_PesquisaGlobal5Report::Pesquisar1Click(ui::Component*) {
  B_Localiza->Click();
}

void TF_PesquisaGlobal5Report::Localizar1Click(ui::Component*) {
  B_Localiza->Click();
  cxGrid1DBTableView1->SetFocus();
}

void TF_PesquisaGlobal5Report::Word_SearchKeyDown(ui::Component*, std::uint16_t& key, ui::ShiftState) {
  if (key == ui::vk::Return) B_Localiza->Click();
}

void TF_PesquisaGlobal5Report::Word_SearchChange(ui::Component*) {
  B_Localiza->SetEnabled(!Word_Search->Text().empty());
}

void TF_PesquisaGlobal5Report::B_LocalizaClick(ui::Component*) {
  if (pnlAtivo->Visible() && !chkAtivos->Checked() && !chkInativos->Checked()) {
    ui::MessageDlg(kMensagemSituacao, ui::MsgDlgType::Information, {ui::MsgDlgBtn::OK});
    return;
  }
  OpenBaseQuery();
  {
    ui::HourglassCursor hourglass;
    dbe::StringList& lines = Query.SQL();
    lines.BeginUpdate();
    SubstituiFiltro(lines,
                    LinhaWhere(ComboBox1->Text(), ComboBox2->Text(), Word_Search->Text(), ModoCaixa()));
    if (pnlAtivo->Visible()) {
      // The flag line follows the ORDER BY marker: no order line is ever
      // added here, so it continues the WHERE clause.
      const std::string& flag = parametrosPesquisa.nomeCampoAtivo;
      const bool ativos = chkAtivos->Checked(), inativos = chkInativos->Checked();
      lines.Add(ativos && !inativos   ? " AND " + flag + " = 1 "
                : !ativos && inativos ? " AND " + flag + " = 0 "
                                      : "");
    }
    lines.EndUpdate();
    Query.Close();
    Query.Open();
  }
  const int found = ContaAteDois(Query);
  if (found >= 2) ui::SysAbort();
  if (found == 1) B_OK->Click();
}

void TF_PesquisaGlobal5Report::chkAtivosClick(ui::Component*) {
  B_Localiza->Click();
}
void TF_PesquisaGlobal5Report::chkInativosClick(ui::Component*) {
  B_Localiza->Click();
}

void TF_PesquisaGlobal5Report::cxGrid1DBTableView1DblClick(ui::Component*) {
  if (!Query.Active() || Query.IsEmpty()) return;
  if (parametrosPesquisa.utilizaMultiplasSelecao) {
    Query.Edit();
    Query.FieldByName("SEL").SetValue(dbe::Value(1.0));
    Query.Post();
  }
  B_OK->Click();
}

void TF_PesquisaGlobal5Report::MarcaTodos(int (*novo)(bool ticked)) {
  if (!Query.Active() || Query.IsEmpty()) return;
  const long long lembrada = Query.RecNo();
  // Rows the grid has not fetched yet follow the shown ones in the data's
  // own order (a sorted grid has fetched them all).
  const long long total = Query.FetchUpTo(std::numeric_limits<long long>::max());
  ui::GridView& view = *cxGrid1DBTableView1;
  const int shown = view.DisplayRowCount();
  std::vector<long long> ordem;
  for (int r = 0; r < shown; ++r) ordem.push_back(view.DataRowOf(r));
  for (long long r = shown; r < total; ++r) ordem.push_back(r);
  dbe::Field& sel = Query.FieldByName("SEL");
  for (long long row : ordem) {
    Query.SetRecNo(row + 1);
    const bool ticked = sel.AsVariant().IsNumber() && sel.AsFloat() == 1;
    Query.Edit();
    sel.SetValue(dbe::Value(static_cast<double>(novo(ticked))));
    Query.Post();
  }
  Query.SetRecNo(lembrada);
}

void TF_PesquisaGlobal5Report::b_SelecionarTodosClick(ui::Component*) {
  MarcaTodos([](bool) { return 1; });
}
void TF_PesquisaGlobal5Report::b_DesmarcarTodosClick(ui::Component*) {
  MarcaTodos([](bool) { return 0; });
}
void TF_PesquisaGlobal5Report::b_InverterSelecaoClick(ui::Component*) {
  MarcaTodos([](bool ticked) { return ticked ? 0 : 1; });
}

void TF_PesquisaGlobal5Report::cxGrid1DBTableView1CustomDrawCell(ui::GridView& view, ui::GridCell& cell,
                                                                 bool&) {
  if (cell.selected) {
    cell.font_color = ui::clWhite;
    cell.brush_color = kCorSelecao;
  } else if (!pnlAtivo->Visible() || view.DisplayText(cell.data_row, kColunaAtivo) == "1") {
    cell.font_color = ui::clBlack;
  } else {
    cell.font_color = ui::clRed;  // inactive rows in red
  }
  // The grid fills the rectangle with the brush and draws the content over it.
}

}  // namespace orbex
