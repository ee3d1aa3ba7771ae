// The export-sales filter form: company list, nature of operation with its
// lookup, period and options; the report statement rewritten from them.
#include "reports/export_sales/U_RFinanceiroVendasExportacao.h"

#include "data/SessionRoutines.h"
#include "forms/TF_PesquisaGlobal5.h"
#include "platform/db/format_settings.h"
#include "platform/report/component.h"
#include "reports/export_sales/Statements.h"
#include "reports/export_sales/ppReport1_Layout.h"
#include "reports/export_sales/search_glyph.h"

namespace orbex {

TF_RFinanceiroVendasExportacao::TF_RFinanceiroVendasExportacao(ui::Component* owner)
    : TF_Print_Form5(owner), ppRelatorio("Relatorio"), ppReport1("ppReport1") {
  SetName("F_RFinanceiroVendasExportacao");
  SetCaption("Relatório Financeiro de Vendas Exportação");
  SetClientSize(602, 296);

  Q_Empresa.SetName("Q_Empresa");
  Q_Empresa.SetDatabaseName("Data_Base");
  Q_Empresa.SQL().Assign(StatementLines("Q_Empresa"));
  DS_Empresa = new ui::DataSource(this, &Q_Empresa);
  DS_Empresa->SetName("DS_Empresa");

  Q_Relatorio.SetName("Q_Relatorio");
  Q_Relatorio.SetDatabaseName("Data_Base");
  Q_Relatorio.SQL().Assign(StatementLines("Q_Relatorio"));
  Q_Relatorio.BeforeOpen = [this](dbe::DataSet& d) { Q_RelatorioBeforeOpen(d); };
  DS_Relatorio = new ui::DataSource(this, &Q_Relatorio);
  DS_Relatorio->SetName("DS_Relatorio");
  ppRelatorio.SetDataSource(DS_Relatorio);

  BuildExportSalesLayout(ppReport1, ppRelatorio);
  ppReport1.BeforePrint = [this](rpt::Report& r) { ppReport1BeforePrint(r); };
  ppReport1.Groups().front()->HeaderBand().AfterPrint = [this](rpt::Band& b) { ppGroupHeaderBand1AfterPrint(b); };
  ppReport1.DetailBand().AfterPrint = [this](rpt::Band& b) { ppDetailBand3AfterPrint(b); };

  BuildFilterControls();

  OnShow = [this](ui::Component* s) { FormShow(s); };
  B_Visualiza->OnClick = [this](ui::Component* s) { Imprimir(s); };
  B_Imprime->OnClick = [this](ui::Component* s) { Imprimir(s); };
}

TF_RFinanceiroVendasExportacao::~TF_RFinanceiroVendasExportacao() {
  // The queries go before the data sources and controls that show them.
  Q_Relatorio.Close();
  Q_Empresa.Close();
}

void TF_RFinanceiroVendasExportacao::BuildFilterControls() {
  auto label = [this](const char* name, int left, int top, int width, int height, const char* caption,
                      ui::Alignment alignment) {
    auto* l = new ui::Label(this, this);
    l->SetName(name);
    l->SetBounds(left, top, width, height);
    l->SetCaption(caption);
    l->SetAlignment(alignment);
    return l;
  };
  Label2 = label("Label2", 101, 76, 41, 13, "Empresa", ui::Alignment::Right);
  DBLookupComboBox1 = new ui::DBLookupComboBox(this, this);
  DBLookupComboBox1->SetName("DBLookupComboBox1");
  DBLookupComboBox1->SetBounds(146, 74, 406, 21);
  DBLookupComboBox1->SetListSource(DS_Empresa);
  DBLookupComboBox1->SetKeyField("CODIGO_EMPRESA");
  DBLookupComboBox1->SetListField("RAZAO_SOCIAL");
  DBLookupComboBox1->SetTabOrder(1);

  Label6 = label("Label6", 34, 102, 108, 13, "Natureza de Operação", ui::Alignment::Right);
  Label6->SetFontColor(ui::clBlack);
  edtNaturezaOperacao = new ui::Edit(this, this);
  edtNaturezaOperacao->SetName("edtNaturezaOperacao");
  edtNaturezaOperacao->SetBounds(146, 98, 54, 21);
  edtNaturezaOperacao->SetText("0");
  edtNaturezaOperacao->SetTabOrder(2);
  edtNaturezaOperacao->OnExit = [this](ui::Component* s) { edtNaturezaOperacaoExit(s); };
  edtNaturezaOperacao->OnKeyDown = [this](ui::Component* s, std::uint16_t& k, ui::ShiftState sh) {
    edtNaturezaOperacaoKeyDown(s, k, sh);
  };
  edtNaturezaOperacao->OnKeyPress = [this](ui::Component* s, char16_t& k) { edtNaturezaOperacaoKeyPress(s, k); };

  btnNaturezaOperacao = new ui::SpeedButton(this, this);
  btnNaturezaOperacao->SetName("btnNaturezaOperacao");
  btnNaturezaOperacao->SetBounds(202, 99, 21, 19);
  btnNaturezaOperacao->SetFlat(true);
  btnNaturezaOperacao->SetGlyph(SearchGlyphBitmap());
  btnNaturezaOperacao->OnClick = [this](ui::Component* s) { btnNaturezaOperacaoClick(s); };

  lblNaturezaOperacao = label("lblNaturezaOperacao", 226, 102, 326, 13, "< Todas >", ui::Alignment::Left);
  lblNaturezaOperacao->SetAutoSize(false);
  lblNaturezaOperacao->SetFontColor(ui::clNavy);
  lblNaturezaOperacao->SetFontBold(true);

  Label1 = label("Label1", 104, 126, 38, 13, "Período", ui::Alignment::Right);
  VuvadeDateTimeEdit1 = new ui::DateEdit(this, this);
  VuvadeDateTimeEdit1->SetName("VuvadeDateTimeEdit1");
  VuvadeDateTimeEdit1->SetBounds(146, 122, 140, 21);
  VuvadeDateTimeEdit1->SetTabOrder(4);
  VuvadeDateTimeEdit2 = new ui::DateEdit(this, this);
  VuvadeDateTimeEdit2->SetName("VuvadeDateTimeEdit2");
  VuvadeDateTimeEdit2->SetBounds(297, 121, 140, 21);
  VuvadeDateTimeEdit2->SetTabOrder(3);

  Label3 = label("Label3", 44, 150, 98, 13, "Opção de Impressão", ui::Alignment::Left);
  rgImpressao = new ui::RadioGroup(this, this);
  rgImpressao->SetName("rgImpressao");
  rgImpressao->SetBounds(146, 129, 218, 43);
  rgImpressao->SetShowBorder(false);
  rgImpressao->SetColumns(2);
  rgImpressao->SetItems({"SD/RE", "DUE"});
  rgImpressao->SetItemIndex(1);
  rgImpressao->SetTabOrder(5);

  RadioGroup1 = new ui::RadioGroup(this, this);
  RadioGroup1->SetName("RadioGroup1");
  RadioGroup1->SetBounds(146, 178, 287, 57);
  RadioGroup1->SetCaption("Período Relativo a Data");
  RadioGroup1->SetItems({"BL", "Faturamento da Nota de Exportação"});
  RadioGroup1->SetItemIndex(0);
  RadioGroup1->SetTabOrder(6);

  chkImprimirNumeroCtrCCambio = new ui::CheckBox(this, this);
  chkImprimirNumeroCtrCCambio->SetName("chkImprimirNumeroCtrCCambio");
  chkImprimirNumeroCtrCCambio->SetBounds(146, 242, 271, 17);
  chkImprimirNumeroCtrCCambio->SetCaption("Imprimir Numero Contrato Cambio");
  chkImprimirNumeroCtrCCambio->SetChecked(true);
  chkImprimirNumeroCtrCCambio->SetTabOrder(7);
}

void TF_RFinanceiroVendasExportacao::FormShow(ui::Component* Sender) {
  TF_Print_Form5::FormShow(Sender);
  Q_Empresa.Close();
  Q_Empresa.Open();
  DBLookupComboBox1->SetKeyValue(EmpresaAtual());
  v_texto_SQL = Q_Relatorio.SQL().Text();
}

void TF_RFinanceiroVendasExportacao::Q_RelatorioBeforeOpen(dbe::DataSet&) {
  if (!IsShowing()) return;
  Q_Relatorio.SQL().Clear();
  Q_Relatorio.SQL().SetText(v_texto_SQL);
  if (RadioGroup1->ItemIndex() == 0) {
    SubstituiNoSQL(Q_Relatorio, "/*FILTRO*/", "AND I.data_bl between :data_inicial and :data_final");
  } else {
    SubstituiNoSQL(Q_Relatorio, "/*FILTRO*/", "AND N.data_emissao between :data_inicial and :data_final");
  }
  if (chkImprimirNumeroCtrCCambio->Checked()) {
    SubstituiNoSQL(Q_Relatorio, "/*IMP_NUM_CTR_CAMBIO_DISTINCT*/", "");
    SubstituiNoSQL(Q_Relatorio, "/*IMP_NUM_CTR_CAMBIO_ID*/", " X.Id_Movimento_Contrato_Cambio, ");
    SubstituiNoSQL(Q_Relatorio, "/*IMP_NUM_CTR_CAMBIO_ID_ORDER*/", ", X.Id_Movimento_Contrato_Cambio ");
    SubstituiNoSQL(Q_Relatorio, "/*IMP_NUM_CTR_CAMBIO*/", " X.numero_contrato_aplicacao, ");
  } else {
    SubstituiNoSQL(Q_Relatorio, "/*IMP_NUM_CTR_CAMBIO_DISTINCT*/", " distinct ");
  }
  const dbe::Value& key = DBLookupComboBox1->KeyValue();
  Q_Relatorio.ParamByName("codigo_empresa").SetAsFloat(key.IsNull() ? 0.0 : key.AsFloat());
  Q_Relatorio.ParamByName("natureza_operacao").SetAsString(edtNaturezaOperacao->Text());
  // An empty date box passes the null date.
  auto bind_date = [this](const char* name, const ui::DateEdit* edit) {
    if (auto date = edit->Date()) {
      Q_Relatorio.ParamByName(name).SetAsDateTime(*date);
    } else {
      Q_Relatorio.ParamByName(name).Clear(dbe::FieldType::DateTime);
    }
  };
  bind_date("data_inicial", VuvadeDateTimeEdit1);
  bind_date("data_final", VuvadeDateTimeEdit2);
}

bool TF_RFinanceiroVendasExportacao::PeriodoValido() {
  // The refusals of the batch run (orbex-report), in the window's language.
  ui::DateEdit* caixa = VuvadeDateTimeEdit1->IsNull()   ? VuvadeDateTimeEdit1
                        : VuvadeDateTimeEdit2->IsNull() ? VuvadeDateTimeEdit2
                                                        : nullptr;
  std::string mensagem;
  if (caixa) {
    mensagem = "Informe o período do relatório: a data inicial e a data final.";
  } else if (*VuvadeDateTimeEdit1->Date() > *VuvadeDateTimeEdit2->Date()) {
    mensagem = "O período termina antes de começar: a data inicial " + VuvadeDateTimeEdit1->Text() +
               " é posterior à data final " + VuvadeDateTimeEdit2->Text() + ".";
    caixa = VuvadeDateTimeEdit1;
  } else {
    return true;
  }
  ui::MessageDlg(mensagem, ui::MsgDlgType::Warning, {ui::MsgDlgBtn::OK});
  caixa->SetFocus();
  return false;
}

void TF_RFinanceiroVendasExportacao::Imprimir(ui::Component* Sender) {
  // An empty or inverted period would give an empty report with an empty
  // header: the form says so and stays open with its values.
  if (!PeriodoValido()) return;
  Q_Relatorio.Close();
  if (Sender == B_Visualiza) {
    ppReport1.SetDeviceType("Screen");
    Preview(Sender, &ppReport1);
  } else {
    ppReport1.SetDeviceType("Printer");
    ppReport1.Print();
  }
  Q_Relatorio.Close();
}

void TF_RFinanceiroVendasExportacao::edtNaturezaOperacaoExit(ui::Component*) {
  std::string text = edtNaturezaOperacao->Text();
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) {
    text.clear();
  } else {
    text.erase(text.find_last_not_of(' ') + 1);
    text.erase(0, first);
  }
  if (text.empty()) text.push_back('0');
  edtNaturezaOperacao->SetText(text);
  if (text == "0") {
    lblNaturezaOperacao->SetCaption("< Todas >");
    return;
  }
  const dbe::Value nome = BuscaValor("orbex_mat.natureza_operacao", "nome", "trunc(codigo_natureza_operacao)",
                                     " operacao = 'S' AND tipo_natureza = 'EI' ", dbe::Value(text));
  lblNaturezaOperacao->SetCaption(nome.AsString());
}

void TF_RFinanceiroVendasExportacao::edtNaturezaOperacaoKeyDown(ui::Component*, std::uint16_t& Key, ui::ShiftState) {
  if (Key == ui::vk::F3 && btnNaturezaOperacao->Enabled() && btnNaturezaOperacao->Visible()) {
    btnNaturezaOperacao->Click();
  }
}

void TF_RFinanceiroVendasExportacao::edtNaturezaOperacaoKeyPress(ui::Component*, char16_t& Key) {
  if (!((Key >= u'0' && Key <= u'9') || Key == u'\b')) Key = 0;
}

void TF_RFinanceiroVendasExportacao::btnNaturezaOperacaoClick(ui::Component* Sender) {
  edtNaturezaOperacao->SetFocus();
  const dbe::Value result = F_PesquisaGlobal5->Open(
      "SELECT /*PRG #7317*/ trunc(O.codigo_natureza_operacao) \"Código\", O.nome \"Descrição\"   FROM "
      "orbex_mat.natureza_operacao O  WHERE O.operacao = 'S'    AND O.tipo_natureza = 'EI'  ORDER BY "
      "O.codigo_natureza_operacao ",
      1, 2, 3, pgWordSearch, "");
  if (!result.IsNull()) {
    edtNaturezaOperacao->SetText(result.IfFloat() ? dbe::FloatToStr(*result.IfFloat()) : result.AsString());
    edtNaturezaOperacaoExit(Sender);
  }
}

void TF_RFinanceiroVendasExportacao::ppReport1BeforePrint(rpt::Report&) {
  auto* ppImage1 = dynamic_cast<rpt::Image*>(ppReport1.FindComponent("ppImage1"));
  if (ppImage1 && ppImage1->Visible() && ppImage1->Tag() == 0) {
    ppImage1->SetTag(1);
    // A missing or unreadable logo leaves the image empty; the report prints on.
    if (auto logo = LogotipoEmpresa()) ppImage1->SetPicture(logo->Picture());
  }
  auto* pplblNatureza = dynamic_cast<rpt::Label*>(ppReport1.FindComponent("pplblNatureza"));
  pplblNatureza->SetCaption(edtNaturezaOperacao->Text() + " - " + lblNaturezaOperacao->Caption());
  auto* pplblDataRelativa = dynamic_cast<rpt::Label*>(ppReport1.FindComponent("pplblDataRelativa"));
  const int date_type = RadioGroup1->ItemIndex();
  pplblDataRelativa->SetCaption(date_type >= 0 ? RadioGroup1->Items()[static_cast<size_t>(date_type)] : "");

  const bool sd_re = rgImpressao->ItemIndex() == 0;
  ppReport1.FindComponent("ppLabel7")->SetVisible(sd_re);
  ppReport1.FindComponent("ppDBText8")->SetVisible(sd_re);
  dynamic_cast<rpt::Label*>(ppReport1.FindComponent("ppLabel8"))->SetCaption(sd_re ? "RE" : "DUE");
  dynamic_cast<rpt::DBText*>(ppReport1.FindComponent("ppDBText9"))
      ->SetDataField(sd_re ? "NUMERO_RE" : "NUMERO_DECLARACAO_EXP");
}

void TF_RFinanceiroVendasExportacao::ppGroupHeaderBand1AfterPrint(rpt::Band&) {}

void TF_RFinanceiroVendasExportacao::ppDetailBand3AfterPrint(rpt::Band&) {}

}  // namespace orbex
