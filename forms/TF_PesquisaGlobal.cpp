// The first-generation lookup: its components, the search through the
// WordSearch parameter, Open with Results, and SortGridByTitle.
#include "forms/U_BarraComandos.h"
#include "forms/TF_PesquisaGlobal.h"

#include <algorithm>
#include <cctype>

#include "forms/U_ClausulasPesquisa.h"
#include "platform/ui/application.h"
#include "platform/ui/dialogs.h"

namespace orbex {

TF_PesquisaGlobal* F_PesquisaGlobal = nullptr;

namespace {

ui::RadioButton* Modo(ui::Form* form, ui::Control* parent, const char* name, const char* caption,
                      const char* hint, int left) {
  auto* r = new ui::RadioButton(form, parent);
  r->SetName(name);
  r->SetCaption(caption);
  r->SetHint(hint);
  r->SetShowHint(true);
  r->SetBounds(left, 6, 100, 17);
  return r;
}

// Position of the first `word` in `text`, ignoring ASCII letter case; npos when absent.
size_t PosSemCaixa(const std::string& text, std::string_view word) {
  const auto it = std::search(text.begin(), text.end(), word.begin(), word.end(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  });
  return it == text.end() ? std::string::npos : static_cast<size_t>(it - text.begin());
}

std::string AparaBrancos(std::string_view text) {
  size_t begin = 0, end = text.size();
  while (begin < end && text[begin] == ' ') ++begin;
  while (end > begin && text[end - 1] == ' ') --end;
  return std::string(text.substr(begin, end - begin));
}

}  // namespace

TF_PesquisaGlobal::TF_PesquisaGlobal(ui::Component* owner) : ui::Form(owner) {
  SetName("F_PesquisaGlobal");
  SetCaption("Pesquisa ");
  SetClientSize(426, 336);
  SetPosition(ui::Position::ScreenCenter);

  const BarraComandos barra = CriaBarraComandos(this, 426, 76);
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
  Panel1->SetHeight(62);
  Panel1->SetAlign(ui::Align::Top);
  Label1 = new ui::Label(this, Panel1);
  Label1->SetName("Label1");
  Label1->SetCaption("Modo de Pesquisa:");
  Label1->SetBounds(8, 7, 90, 13);
  RadioButton1 = Modo(this, Panel1, "RadioButton1", "Conteúdo",
                      "Considera o conteúdo do campo para executar a pesquisa", 104);
  RadioButton1->SetChecked(true);
  RadioButton2 = Modo(this, Panel1, "RadioButton2", "Iniciado por",
                      "Considera o início do campo para executar a pesquisa", 208);
  RadioButton3 = Modo(this, Panel1, "RadioButton3", "Finalizado por",
                      "Considera o final do campo para executar a pesquisa", 312);
  Word_Search = new ui::Edit(this, Panel1);
  Word_Search->SetName("Word_Search");
  Word_Search->SetBounds(8, 32, 311, 21);
  B_Pesquisa = new ui::SpeedButton(this, Panel1);
  B_Pesquisa->SetName("B_Pesquisa");
  B_Pesquisa->SetCaption("&Pesquisar");
  B_Pesquisa->SetFlat(true);
  B_Pesquisa->SetBounds(324, 31, 94, 23);

  DataSource1 = new ui::DataSource(this, &Query);
  DataSource1->SetName("DataSource1");
  Query.SetName("Query");
  Query.SetDatabaseName("Data_Base");
  DBGrid1 = CriaGradeResultado(this, DataSource1);

  // Only the grid carries the command menu: outside it Esc and F3 do nothing.
  const MenuComandos menu = CriaMenuComandos(this, "&Pesquisar");
  PopupMenu1 = menu.PopupMenu1;
  Pesquisar1 = menu.Pesquisar1;
  N1 = menu.N1;
  OK1 = menu.OK1;
  Cancela1 = menu.Cancela1;
  PopupMenu2 = new ui::PopupMenu(this);
  PopupMenu2->SetName("PopupMenu2");
  Pesquisar2 = PopupMenu2->Add("Pesquisar2", "&Localizar", "Enter");
  DBGrid1->SetPopupMenu(PopupMenu1);
  Panel1->SetPopupMenu(PopupMenu2);
  Word_Search->SetTabOrder(0);

  B_OK->OnClick = [this](ui::Component* s) { B_OKClick(s); };
  B_Cancela->OnClick = [this](ui::Component* s) { B_CancelaClick(s); };
  B_Pesquisa->OnClick = [this](ui::Component* s) { B_PesquisaClick(s); };
  DBGrid1->OnDblClick = [this](ui::Component* s) { DBGrid1DblClick(s); };
  DBGrid1->OnTitleClick = [this](ui::Component* s, ui::GridColumn& c) { DBGrid1TitleClick(s, c); };
  OK1->OnClick = [this](ui::Component* s) { OK1Click(s); };
  Cancela1->OnClick = [this](ui::Component* s) { Cancela1Click(s); };
  Pesquisar1->OnClick = [this](ui::Component* s) { Pesquisar1Click(s); };
  Pesquisar2->OnClick = [this](ui::Component* s) { Pesquisar2Click(s); };
  OnShow = [this](ui::Component* s) { FormShow(s); };
}

TF_PesquisaGlobal::~TF_PesquisaGlobal() {
  // The grid and the data source go before the query they show.
  DestroyComponents();
}

dbe::Value TF_PesquisaGlobal::Open() {
  struct CloseOnExit {
    dbe::Query& query;
    ~CloseOnExit() { query.Close(); }
  } close_on_exit{Query};

  if (ShowModal() != ui::mrOk) return dbe::Value();
  // Every confirmed use replaces Results, also when there is no row to
  // confirm (an empty list, or a failed search that left the query closed):
  // then every entry is Null, never the row of an earlier use.
  const bool has_row = Query.Active() && !Query.IsEmpty();
  std::vector<dbe::Value> values;
  for (int i = 0; i < Query.FieldCount(); ++i) values.push_back(has_row ? Query.Fields(i).AsVariant() : dbe::Value());
  Results = std::move(values);
  return GetResults(ResultField);
}

dbe::Value TF_PesquisaGlobal::GetResults(int index) const {
  // A column the last confirmed use did not have (none at all when its query
  // had failed) reads as Null.
  if (index < 1 || static_cast<size_t>(index) > Results.size()) return dbe::Value();
  return Results[static_cast<size_t>(index - 1)];
}

void TF_PesquisaGlobal::FormShow(ui::Component*) {
  Pesquisar1->SetEnabled(WordSearch);
  Word_Search->SetText("");
  if (WordSearch) {
    Panel1->Show();
    Word_Search->SetFocus();
    B_PesquisaClick(nullptr);  // sets the parameter from the empty box and opens the list
    return;
  }
  Panel1->Hide();
  Query.Close();
  Query.Open();
}

void TF_PesquisaGlobal::B_PesquisaClick(ui::Component*) {
  const std::string v = Apara(ValorPesquisa(Word_Search->Text(), TModoCaixa::Maiusculas));
  // The value travels as a parameter: a quote in it cannot change the statement.
  std::string padrao = "%" + v + "%";
  if (RadioButton2->Checked()) padrao = v + "%";
  if (RadioButton3->Checked()) padrao = "%" + v;
  Query.ParamByName("WordSearch").SetAsString(padrao);
  Query.Close();
  Query.Open();
}

void TF_PesquisaGlobal::B_OKClick(ui::Component*) {
  SetModalResult(ui::mrOk);
}
void TF_PesquisaGlobal::B_CancelaClick(ui::Component*) {
  SetModalResult(ui::mrCancel);
}
void TF_PesquisaGlobal::DBGrid1DblClick(ui::Component*) {
  B_OK->Click();
}
void TF_PesquisaGlobal::OK1Click(ui::Component*) {
  B_OK->Click();
}
void TF_PesquisaGlobal::Cancela1Click(ui::Component*) {
  B_Cancela->Click();
}
void TF_PesquisaGlobal::Pesquisar1Click(ui::Component*) {
  B_Pesquisa->Click();
}

void TF_PesquisaGlobal::Pesquisar2Click(ui::Component*) {
  B_Pesquisa->Click();
  DBGrid1->SetFocus();
}

void TF_PesquisaGlobal::DBGrid1TitleClick(ui::Component*, ui::GridColumn& column) {
  SortGridByTitle(*DBGrid1, column);
}

void SortGridByTitle(ui::DBGrid& grid, ui::GridColumn& column) {
  ui::HourglassCursor hourglass;
  auto* query =
      grid.GetDataSource() ? dynamic_cast<dbe::Query*>(grid.GetDataSource()->GetDataSet()) : nullptr;
  if (!query) return;
  const std::string field = column.FieldName();  // the column goes when the grid rebuilds
  const std::vector<std::string> old_lines = query->SQL().Lines();
  const std::string t = query->SQL().Text();
  std::vector<dbe::Param> params;
  for (int i = 0; i < query->ParamCount(); ++i) params.push_back(query->GetParams().Items(i));
  auto put_params_back = [&] {
    for (const dbe::Param& p : params)
      if (dbe::Param* now = query->GetParams().FindParam(p.Name())) *now = p;
  };

  // The parts that run to the end leave out the statement's final line break.
  const size_t end = t.empty() ? 0 : t.size() - 1;
  const size_t w = PosSemCaixa(t, "where");
  const size_t o = PosSemCaixa(t, "order by");
  auto part = [&](size_t from, size_t to) { return from < to ? t.substr(from, to - from) : std::string(); };
  std::string head = t, where_part, order_part;
  if (w != std::string::npos && o == std::string::npos) {
    where_part = part(w + 6, end);
    head = t.substr(0, w);
  } else if (w == std::string::npos && o != std::string::npos) {
    order_part = part(o + 9, end);
    head = t.substr(0, o);
  } else if (w != std::string::npos) {
    where_part = part(w + 6, o);
    order_part = part(o + 9, end);
    head = t.substr(0, w);
  }

  std::string sql = head;
  if (!where_part.empty()) sql += " where " + AparaBrancos(where_part);
  const std::string q = NomeEntreAspas(field);
  const std::string ascending = " ASC /* ORDER ASC */";
  const std::string direction =
      t.find(" order by " + q + ascending) != std::string::npos ? " DESC /* ORDER DESC */" : ascending;
  if (order_part != q) sql += " order by " + q + direction;

  query->SQL().Assign({sql});
  put_params_back();
  try {
    query->Close();
    query->Open();
  } catch (const std::exception&) {
    // The rewrite failed: say so, and show the list exactly as before the click.
    ui::MessageDlg(TF_PesquisaGlobal::kErroFiltro, ui::MsgDlgType::Error, {ui::MsgDlgBtn::OK});
    query->SQL().Assign(old_lines);
    put_params_back();
    query->Close();
    query->Open();
    ui::SysAbort();
  }
}

}  // namespace orbex
