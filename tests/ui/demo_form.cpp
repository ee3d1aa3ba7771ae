// The demonstration form and its database.
#include "tests/ui/demo_form.h"

#include <QImage>
#include <QPainter>

namespace uidemo {

// Builds the demonstration report filter form and the in-memory database it reads. DemoDatabase
// opens a SQLite connection named Data_Base, then creates and fills an empresa table and an
// invoice table. Both form queries look up that name, so the database must be open before FormShow
// opens them. The TF_DemoFiltro constructor lays out the controls at fixed bounds, creates the two
// queries and their data sources, and binds the handlers. FormShow then opens the queries, binds
// the grid columns to fields and sets formats and labels. MakeGlyphs writes the PNGs that the
// constructor loads from glyph_dir, so it runs first.
DemoDatabase::DemoDatabase() {
  database.SetDatabaseName("Data_Base");
  database.SetDriverName("SQLITE");
  database.SetParamsText("DATABASE=:memory:");
  database.Open();
  dbe::Query q;
  q.SetDatabaseName("Data_Base");
  // Each statement runs in turn on the one query, with each table created before its rows. The
  // empresa codes 1, 2 and 5 exercise the two-digit padding in Q_Empresa's list.
  for (const char* sql : {
           "CREATE TABLE empresa (codigo_empresa NUMBER, razao_social VARCHAR2(60))",
           "INSERT INTO empresa VALUES (1, 'ORBEX ALIMENTOS S.A.'), (2, 'ORBEX COMERCIAL EXPORTADORA LTDA'), "
           "(5, 'FRIGORÍFICO SÃO JOSÉ LTDA')",
           "CREATE TABLE invoice (sel NUMBER, numero_invoice VARCHAR2(20), importador VARCHAR2(60), "
           "valor NUMBER, ativo NUMBER)",
           "INSERT INTO invoice VALUES (0, 'EXP-2026/0001', 'Hamburg Meat Trading GmbH', 182450.75, 1), "
           "(1, 'EXP-2026/0002', 'Shanghai Import Co.', 96300.00, 1), "
           "(0, 'EXP-2026/0003', 'Dubai Foods LLC', 45210.10, 0), "
           "(0, 'EXP-2026/0004', 'Rotterdam Cold Store B.V.', 130000.00, 1), "
           "(1, 'EXP-2026/0005', 'Santiago Distribuidora SpA', 22875.40, 1)"}) {
    q.SQL().SetText(sql);
    q.ExecSQL();
  }
}

namespace {

// Builds one tool strip button, 65 by 30 at x = left, with a bold navy caption under its glyph and
// a hint. The callers use left 0, 65 and 130, so the buttons touch.
ui::SpeedButton* CommandButton(ui::Form* form, ui::Control* parent, const std::string& caption,
                               const std::string& hint, int left, const std::string& glyph) {
  auto* b = new ui::SpeedButton(form, parent);
  b->SetCaption(caption);
  b->SetHint(hint);
  b->SetShowHint(true);
  b->SetFont(ui::Font{"MS Sans Serif", 8, true, false, false, ui::clNavy});
  b->LoadGlyph(glyph);
  b->SetLayout(ui::GlyphLayout::Top);
  b->SetBounds(left, 0, 65, 30);
  return b;
}

// Right-aligned caption on the form, 13 high. Each caller picks left and width so the right edge
// lands at 142, just before the fields at x = 146, e.g. 101 + 41 and 34 + 108.
ui::Label* CaptionLabel(ui::Form* form, const std::string& text, int left, int top, int width) {
  auto* l = new ui::Label(form, form);
  l->SetAlignment(ui::Alignment::Right);
  l->SetBounds(left, top, width, 13);
  l->SetCaption(text);
  return l;
}

}  // namespace

TF_DemoFiltro::TF_DemoFiltro(ui::Component* owner, const std::string& glyph_dir) : ui::Form(owner) {
  SetName("F_DemoFiltro");
  SetCaption("Relatório Financeiro de Vendas Exportação");
  SetBorderStyle(ui::BorderStyle::Single);
  SetClientSize(602, 420);
  SetPosition(ui::Position::ScreenCenter);
  // With KeyPreview, FormKeyPress sees each key before the focused control and hands it to
  // NavigateOnEnter.
  SetKeyPreview(true);

  // The 37-pixel white strip stacks a 4-pixel spacer, the 30-pixel toolbar and a 3-pixel bottom
  // bevel: 4 + 30 + 3.
  Panel_ToolBar = new ui::Panel(this, this);
  Panel_ToolBar->SetBounds(0, 0, 602, 37);
  Panel_ToolBar->SetAlign(ui::Align::Top);
  Panel_ToolBar->SetBevelOuter(ui::BevelCut::None);
  Panel_ToolBar->SetColor(ui::clWhite);
  Panel_TopToolBar = new ui::Panel(this, Panel_ToolBar);
  Panel_TopToolBar->SetBounds(0, 0, 602, 4);
  Panel_TopToolBar->SetAlign(ui::Align::Top);
  Panel_TopToolBar->SetBevelOuter(ui::BevelCut::None);
  Panel_TopToolBar->SetColor(ui::clWhite);
  ToolBar1 = new ui::ToolBar(this, Panel_ToolBar);
  ToolBar1->SetBounds(0, 4, 602, 30);
  ToolBar1->SetAlign(ui::Align::Top);
  ToolBar1->SetColor(ui::clWhite);
  B_Visualiza = CommandButton(this, ToolBar1, "&Visualiza", "Exibir o relatório em vídeo", 0, glyph_dir + "/eye.png");
  B_Imprime = CommandButton(this, ToolBar1, "&Imprime", "Imprimir o relatório", 65, glyph_dir + "/printer.png");
  B_Sair = CommandButton(this, ToolBar1, "&Sair", "Fechar a janela", 130, glyph_dir + "/door.png");
  // Sits right after the three 65-wide buttons, at 3 × 65 = 195.
  ToolButton1 = new ui::ToolButton(this, ToolBar1);
  ToolButton1->SetBounds(195, 0, 8, 30);
  Bevel_Panel = new ui::Bevel(this, Panel_ToolBar);
  Bevel_Panel->SetShape(ui::BevelShape::BottomLine);
  Bevel_Panel->SetBounds(0, 34, 602, 3);
  Bevel_Panel->SetAlign(ui::Align::Bottom);

  Q_Empresa = std::make_unique<dbe::Query>();
  Q_Empresa->SetDatabaseName("Data_Base");
  // Row 0 comes from the literal select. The other rows pad the code to two digits, so 5 becomes
  // '(05) ' plus the name, and order by 1 keeps 0 first.
  Q_Empresa->SQL().SetText(
      "select 0 codigo_empresa, '(00) Todas' razao_social union all "
      "select codigo_empresa, '(' || printf('%02d', codigo_empresa) || ') ' || razao_social from empresa "
      "order by 1");
  DS_Empresa = new ui::DataSource(this, Q_Empresa.get());

  Label2 = CaptionLabel(this, "Empresa", 101, 76, 41);
  DBLookupComboBox1 = new ui::DBLookupComboBox(this, this);
  DBLookupComboBox1->SetBounds(146, 74, 406, 21);
  DBLookupComboBox1->SetListSource(DS_Empresa);
  // Key and list fields use the lower-case names the query selects.
  DBLookupComboBox1->SetKeyField("codigo_empresa");
  DBLookupComboBox1->SetListField("razao_social");
  DBLookupComboBox1->SetTabOrder(1);

  Label6 = CaptionLabel(this, "Natureza de Operação", 34, 102, 108);
  edtNaturezaOperacao = new ui::Edit(this, this);
  edtNaturezaOperacao->SetBounds(146, 98, 54, 21);
  edtNaturezaOperacao->SetText("0");
  edtNaturezaOperacao->SetTabOrder(2);
  btnNaturezaOperacao = new ui::SpeedButton(this, this);
  btnNaturezaOperacao->SetBounds(202, 99, 21, 19);
  btnNaturezaOperacao->LoadGlyph(glyph_dir + "/magnifier.png");
  lblNaturezaOperacao = new ui::Label(this, this);
  lblNaturezaOperacao->SetAutoSize(false);
  lblNaturezaOperacao->SetBounds(226, 102, 326, 13);
  lblNaturezaOperacao->SetFont(ui::Font{"MS Sans Serif", 8, true, false, false, ui::clNavy});
  lblNaturezaOperacao->SetCaption("< Todas >");

  Label1 = CaptionLabel(this, "Período", 104, 126, 38);
  VuvadeDateTimeEdit1 = new ui::DateEdit(this, this);
  VuvadeDateTimeEdit1->SetBounds(146, 122, 140, 21);
  VuvadeDateTimeEdit1->SetDate(dbe::DateTime::FromParts(2026, 1, 1));
  VuvadeDateTimeEdit2 = new ui::DateEdit(this, this);
  VuvadeDateTimeEdit2->SetBounds(297, 121, 140, 21);
  VuvadeDateTimeEdit2->SetDate(dbe::DateTime::FromParts(2026, 3, 31));

  Label3 = CaptionLabel(this, "Opção de Impressão", 44, 150, 98);
  rgImpressao = new ui::RadioGroup(this, this);
  rgImpressao->SetBounds(146, 146, 218, 22);
  rgImpressao->SetShowBorder(false);
  rgImpressao->SetColumns(2);
  rgImpressao->SetItems({"SD/RE", "DUE"});
  // Index 1 selects the second item, DUE.
  rgImpressao->SetItemIndex(1);

  RadioGroup1 = new ui::RadioGroup(this, this);
  RadioGroup1->SetBounds(146, 178, 287, 57);
  RadioGroup1->SetCaption("Período Relativo a Data");
  RadioGroup1->SetItems({"BL", "Faturamento da Nota de Exportação"});
  RadioGroup1->SetItemIndex(0);

  chkImprimirNumeroCtrCCambio = new ui::CheckBox(this, this);
  chkImprimirNumeroCtrCCambio->SetBounds(146, 242, 271, 17);
  chkImprimirNumeroCtrCCambio->SetCaption("Imprimir Numero Contrato Cambio");
  chkImprimirNumeroCtrCCambio->SetChecked(true);

  Q_Invoice = std::make_unique<dbe::Query>();
  Q_Invoice->SetDatabaseName("Data_Base");
  Q_Invoice->SQL().SetText("select sel, numero_invoice, importador, valor, ativo from invoice order by 2");
  DS_Invoice = new ui::DataSource(this, Q_Invoice.get());
  cxGrid1DBTableView1 = new ui::GridView(this, this);
  cxGrid1DBTableView1->SetBounds(8, 268, 586, 144);
  // One column per selected field, bound by name in FormShow. Column 0 shows sel as a check box,
  // and column 4, ativo, is hidden but read by the drawing handler.
  for (const char* name : {"grdColunSelecionado", "Column2", "Column3", "Column4", "grdAtivo"})
    cxGrid1DBTableView1->AddColumn(name);
  cxGrid1DBTableView1->Column(0).SetCheckBox(true);
  cxGrid1DBTableView1->Column(4).SetVisible(false);
  cxGrid1DBTableView1->SetDataSource(DS_Invoice);
  cxGrid1DBTableView1->AddFooterSummary(1, ui::SummaryKind::Count, "Total:,0");
  cxGrid1DBTableView1->SetFooterVisible(true);
  // Same colouring as the grid view test, except that ativo is column 4 here.
  cxGrid1DBTableView1->OnCustomDrawCell = [](ui::GridView& view, ui::GridCell& cell, bool&) {
    if (cell.selected) {
      cell.brush_color = 6956042;
      cell.font_color = ui::clWhite;
    } else {
      cell.font_color = view.DisplayText(cell.data_row, 4) == "1" ? ui::clBlack : ui::clRed;
    }
  };

  PopupMenu1 = new ui::PopupMenu(this);
  // The menu item runs the same B_SairClick as the B_Sair button.
  PopupMenu1->Add("Sair1", "&Sair", "Esc")->OnClick = [this](ui::Component* s) { B_SairClick(s); };
  SetPopupMenu(PopupMenu1);

  OnShow = [this](ui::Component* s) { FormShow(s); };
  OnKeyPress = [this](ui::Component* s, char16_t& key) { FormKeyPress(s, key); };
  B_Sair->OnClick = [this](ui::Component* s) { B_SairClick(s); };
}

TF_DemoFiltro::~TF_DemoFiltro() {
  // Q_Empresa and Q_Invoice are members that are destroyed only after this body runs, which is why
  // the components must go here first.
  DestroyComponents();  // grids and data sources before the queries
}

// Closes and reopens Q_Empresa on each show so the list is read afresh, then selects key 1.0 in
// the lookup box.
void TF_DemoFiltro::FormShow(ui::Component*) {
  Q_Empresa->Close();
  Q_Empresa->Open();
  DBLookupComboBox1->SetKeyValue(dbe::Value(1.0));
  Q_Invoice->Open();
  const char* fields[] = {"sel", "numero_invoice", "importador", "valor", "ativo"};
  // Column field names come from the opened query's fields, in the order of the fields array,
  // which follows the select list.
  for (int i = 0; i < 5; ++i) cxGrid1DBTableView1->Column(i).SetFieldName(Q_Invoice->FieldByName(fields[i]).FieldName());
  // Two sections, positive and negative, each with thousands grouping and two decimals.
  Q_Invoice->FieldByName("valor").SetDisplayFormat("#,0.00;-#,0.00");
  Q_Invoice->FieldByName("numero_invoice").SetDisplayLabel("Invoice");
  Q_Invoice->FieldByName("importador").SetDisplayLabel("Importador");
  Q_Invoice->FieldByName("valor").SetDisplayLabel("Valor (US$)");
  cxGrid1DBTableView1->Column(3).SetAlignment(ui::Alignment::Right);
  cxGrid1DBTableView1->SetFooterVisible(true);
}

void TF_DemoFiltro::B_SairClick(ui::Component*) { Close(); }

void TF_DemoFiltro::FormKeyPress(ui::Component*, char16_t& key) { ui::NavigateOnEnter(*this, key); }

// Every glyph is painted on an image first filled with one colour, and no shape reaches the
// bottom-left corner, so that pixel keeps the fill.
void MakeGlyphs(const std::string& dir) {
  auto save = [&](const char* name, int w, int h, const std::function<void(QPainter&)>& draw) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(QColor(255, 0, 255));  // bottom-left colour: transparent
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
    p.end();
    // Files go into dir under fixed names, which the form loads as glyph_dir plus '/eye.png' and
    // so on.
    image.save(QString::fromStdString(dir + "/" + name), "PNG");
  };
  save("magnifier.png", 11, 12, [](QPainter& p) {
    p.setPen(QPen(QColor(0, 0, 128), 1.6));
    p.drawEllipse(QRectF(1, 1, 6, 6));
    p.drawLine(QPointF(6.5, 6.5), QPointF(10, 10.5));
  });
  save("eye.png", 20, 14, [](QPainter& p) {
    p.setPen(QPen(QColor(0, 0, 128), 1.5));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(1, 3, 18, 10));
    p.setBrush(QColor(30, 90, 200));
    p.drawEllipse(QRectF(7, 5, 6, 6));
  });
  save("printer.png", 20, 14, [](QPainter& p) {
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(QColor(200, 200, 200));
    p.drawRect(QRectF(2, 6, 16, 7));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(5, 1, 10, 6));
    p.drawRect(QRectF(5, 11, 10, 4));
  });
  save("door.png", 20, 14, [](QPainter& p) {
    p.setPen(QPen(QColor(90, 50, 20), 1));
    p.setBrush(QColor(170, 110, 50));
    p.drawRect(QRectF(5, 1, 10, 14));
    p.setBrush(QColor(240, 200, 60));
    p.drawEllipse(QRectF(12, 8, 2, 2));
  });
}

}  // namespace uidemo
