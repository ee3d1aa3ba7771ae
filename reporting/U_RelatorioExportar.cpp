// The export destination dialog: its layout, the browse and save commands,
// and the hidden report base form that carries out the exports.
#include "reporting/U_RelatorioExportar.h"

#include "reporting/C_Print_Form5.h"
#include "reporting/folder_glyph.h"

namespace orbex {

TF_RelatorioExportar* F_RelatorioExportar = nullptr;

namespace {

ui::Label* RightAlignedLabel(ui::Form* form, const char* name, const char* caption, int right, int top) {
  auto* label = new ui::Label(form, form);
  label->SetName(name);
  label->SetAlignment(ui::Alignment::Right);
  label->SetCaption(caption);
  label->SetBounds(right - label->Width(), top, label->Width(), label->Height());
  return label;
}

}  // namespace

TF_RelatorioExportar::TF_RelatorioExportar(ui::Component* owner) : TF_Consult_Form5(owner) {
  SetName("F_RelatorioExportar");
  SetCaption("Exportar");
  SetClientSize(489, 168);

  cxComboFormaExportar = new ui::ComboBox(this, this);
  cxComboFormaExportar->SetName("cxComboFormaExportar");
  // The format box takes typed text too; a text that names no entry counts as PDF.
  cxComboFormaExportar->SetStyle(ui::ComboStyle::DropDown);
  cxComboFormaExportar->SetItems({"Excel", "PDF"});
  cxComboFormaExportar->SetBounds(75, 74, 219, 21);
  cxComboFormaExportar->SetTabOrder(1);

  SaveDialog1 = new ui::SaveDialog(this);
  SaveDialog1->SetName("SaveDialog1");
  SaveDialog1->Options.default_ext = "xlsx";

  caminho = new ui::Edit(this, this);
  caminho->SetName("caminho");
  caminho->SetBounds(75, 104, 331, 21);
  caminho->SetTabOrder(2);

  b_arquivo = new ui::SpeedButton(this, this);
  b_arquivo->SetName("b_arquivo");
  b_arquivo->SetBounds(412, 103, 20, 22);
  b_arquivo->SetFlat(true);
  b_arquivo->SetGlyph(FolderGlyphBitmap());

  Label11 = RightAlignedLabel(this, "Label11", "Caminho", 71, 108);
  Label1 = RightAlignedLabel(this, "Label1", "Formato", 71, 78);

  // The search command of the consultation form becomes the save command.
  B_Localiza->SetCaption("&Salvar");
  B_Localiza->SetHint("Salvar");
  b_detalhe->SetVisible(false);
  b_imprime->SetVisible(false);
  ToolBar1->Realign();

  OnCreate = [this](ui::Component* s) { FormCreate(s); };
  OnShow = [this](ui::Component* s) { FormShow(s); };
  OnDestroy = [this](ui::Component* s) { FormDestroy(s); };
  b_arquivo->OnClick = [this](ui::Component* s) { b_arquivoClick(s); };
  B_Localiza->OnClick = [this](ui::Component* s) { B_LocalizaClick(s); };
}

TF_RelatorioExportar::~TF_RelatorioExportar() {
  // The module-wide variable must not outlive the window it names.
  if (F_RelatorioExportar == this) F_RelatorioExportar = nullptr;
}

void TF_RelatorioExportar::FormCreate(ui::Component* Sender) {
  TF_Consult_Form5::FormCreate(Sender);
  // Never shown; its workbook starts empty and grows a sheet per spreadsheet export.
  exportador_ = ui::Create<TF_Print_Form5>(nullptr);
  F_Print_Form5 = exportador_;
}

void TF_RelatorioExportar::FormShow(ui::Component*) { cxComboFormaExportar->SetItemIndex(0); }

void TF_RelatorioExportar::FormDestroy(ui::Component*) {
  // Releases the form this dialog made, even when another dialog has since
  // put its own into F_Print_Form5; the variable is cleared with the form.
  TF_Print_Form5* exportador = exportador_;
  exportador_ = nullptr;
  if (exportador) exportador->Release();
}

void TF_RelatorioExportar::b_arquivoClick(ui::Component*) {
  if (SaveDialog1->Execute()) caminho->SetText(SaveDialog1->FileName());
}

void MostraExportacao(dbe::Query* Q_Registro, rpt::Report* ppRelatorio, int NumeroTotalColunas) {
  F_RelatorioExportar = ui::Create<TF_RelatorioExportar>(nullptr);
  TF_RelatorioExportar* dialogo = F_RelatorioExportar;
  struct ReleaseDialog {
    TF_RelatorioExportar* form;
    ~ReleaseDialog() { form->Release(); }
  } release{dialogo};
  dialogo->Q_Registro = Q_Registro;
  dialogo->ppRelatorio = ppRelatorio;
  dialogo->NumeroTotalColunas = NumeroTotalColunas;
  dialogo->ShowModal();
}

void TF_RelatorioExportar::B_LocalizaClick(ui::Component* Sender) {
  TF_Consult_Form5::B_LocalizaClick(Sender);
  // Only an empty text is refused: a path of blanks goes to the export as it stands.
  if (caminho->Text().empty()) {
    ui::MessageDlg("Não foi informado o caminho para salvar o arquivo. Por favor, verifique!",
                   ui::MsgDlgType::Information, {ui::MsgDlgBtn::OK});
    caminho->SetFocus();
    return;
  }
  if (cxComboFormaExportar->ItemIndex() != 0) {
    exportador_->exportar_pdf(ppRelatorio, caminho->Text() + ".pdf");
  } else {
    exportador_->exportar_excel2(Q_Registro, caminho->Text());
  }
}

}  // namespace orbex
