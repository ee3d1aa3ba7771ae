// The report base form: layout of the command bar, the guarded commands,
// Enter navigation, the preview entry and the form's translations.
#include "reporting/C_Print_Form5.h"

#include "data/DataModule_Library.h"
#include "forms/U_BarraComandos.h"
#include "platform/ui/application.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/edits.h"
#include "reporting/U_Preview.h"

namespace orbex {

TF_Print_Form5* F_Print_Form5 = nullptr;

namespace {

ui::SpeedButton* CommandButton(TF_Print_Form5* form, ui::Control* bar, const char* name, int left,
                               const char* caption, const char* hint) {
  auto* button = new ui::SpeedButton(form, bar);
  button->SetName(name);
  button->SetBounds(left, 0, 65, 26);
  button->SetCaption(caption);
  button->SetHint(hint);
  button->SetShowHint(true);
  button->SetFlat(true);
  button->SetLayout(ui::GlyphLayout::Top);
  ui::Font font;
  font.bold = true;
  font.color = ui::clNavy;
  button->SetFont(font);
  return button;
}

}  // namespace

TF_Print_Form5::TF_Print_Form5(ui::Component* owner) : ui::Form(owner) {
  SetName("F_Print_Form5");
  SetCaption("Relatorio");
  SetClientSize(481, 199);
  SetBorderStyle(ui::BorderStyle::Single);
  SetBorderIcons(true, false, false);
  SetPosition(ui::Position::ScreenCenter);
  SetKeyPreview(true);
  ui::Font font;
  font.color = ui::clBlack;
  SetFont(font);
  SetColor(ui::clBtnFace);

  PrintDialog1 = new ui::PrintDialog(this);
  PrintDialog1->SetName("PrintDialog1");
  PrintDialog1->Setup.page_numbers = true;
  BuildCommandBar();
  BuildTranslations();

  OnCreate = [this](ui::Component* s) { FormCreate(s); };
  OnKeyPress = [this](ui::Component* s, char16_t& key) { FormKeyPress(s, key); };
  OnShow = [this](ui::Component* s) { FormShow(s); };
  B_Visualiza->OnClick = [this](ui::Component* s) { B_VisualizaClick(s); };
  B_Imprime->OnClick = [this](ui::Component* s) { B_ImprimeClick(s); };
  B_Sair->OnClick = [this](ui::Component* s) { B_SairClick(s); };
}

TF_Print_Form5::~TF_Print_Form5() {
  // The module-wide variable must not outlive the form it names.
  if (F_Print_Form5 == this) F_Print_Form5 = nullptr;
}

void TF_Print_Form5::BuildCommandBar() {
  const BarraComandos barra = CriaBarraComandosFormulario(this);
  Panel_ToolBar = barra.Panel_ToolBar;
  Panel_TopToolBar = barra.Panel_TopToolBar;
  Bevel_Panel = barra.Bevel_Panel;
  ToolBar1 = barra.ToolBar1;

  // Declaration order is the suite's; positions decide the order on the bar.
  B_Sair = CommandButton(this, ToolBar1, "B_Sair", 260, "&Sair", "Fechar a janela");
  B_Imprime = CommandButton(this, ToolBar1, "B_Imprime", 65, "&Imprime", "Imprimir o relatório");
  B_Visualiza = CommandButton(this, ToolBar1, "B_Visualiza", 0, "&Visualiza", "Exibir o relatório em vídeo");
  B_Envia = CommandButton(this, ToolBar1, "B_Envia", 195, "&Envia", "Enviar E-mail");
  B_Envia->SetVisible(false);
  B_Exportar = CommandButton(this, ToolBar1, "B_Exportar", 130, "E&xportar", "Exportar");
  B_Exportar->SetVisible(false);
  ToolButton1 = new ui::ToolButton(this, ToolBar1);
  ToolButton1->SetName("ToolButton1");
  ToolButton1->SetBounds(325, 0, 8, 26);
  ToolBar1->Realign();
}

void TF_Print_Form5::BuildTranslations() {
  auto& t = siLang_F_Print_Form5;
  t.SetExcludedProperties({"Category", "SecondaryShortCuts", "HelpKeyword", "InitialDir", "ActivePage",
                           "ImeName", "DefaultExt", "FileName", "FieldName", "PickList", "DisplayFormat",
                           "EditMask", "KeyList", "LookupDisplayFields", "DropDownSpecRow", "TableName",
                           "DatabaseName", "IndexName", "MasterFields", "SQL", "DeleteSQL", "UpdateSQL",
                           "ModifySQL", "KeyFields", "LookupKeyFields", "LookupResultField", "DataField",
                           "KeyField", "ListField"});
  t.Add(Name(), "Caption", {"Relatorio", "Reporte", "Report"},
        [this](const std::string& text) { SetCaption(text); });
  auto caption = [](ui::SpeedButton* b) { return [b](const std::string& text) { b->SetCaption(text); }; };
  auto hint = [](ui::SpeedButton* b) { return [b](const std::string& text) { b->SetHint(text); }; };
  t.Add("B_Visualiza", "Caption", {"&Visualiza", "&Ver", "&View"}, caption(B_Visualiza));
  t.Add("B_Imprime", "Caption", {"&Imprime", "&Imprime", "&Print"}, caption(B_Imprime));
  t.Add("B_Envia", "Caption", {"&Envia", "&Envia", "&Send"}, caption(B_Envia));
  t.Add("B_Sair", "Caption", {"&Sair", "&Salir", "E&xit"}, caption(B_Sair));
  t.Add("B_Visualiza", "Hint",
        {"Exibir o relatório em vídeo", "Vea el informe en video", "View the report on video"},
        hint(B_Visualiza));
  t.Add("B_Imprime", "Hint", {"Imprimir o relatório", "Imprimir el informe", "Print the report"},
        hint(B_Imprime));
  t.Add("B_Envia", "Hint", {"Enviar E-mail", "Enviar correo", "Send E-mail"}, hint(B_Envia));
  t.Add("B_Sair", "Hint", {"Fechar a janela", "Cierre la ventana", "Close the window"}, hint(B_Sair));

  // Titles and buttons of the standard message dialogs: the Portuguese and
  // English columns hold the English texts, only the Spanish one differs.
  struct DialogText {
    const char* key;
    const char* english;
    const char* spanish;
  };
  static const DialogText kDialogTexts[] = {
      {"SMsgDlgWarning", "Warning", "Advertencia"},
      {"SMsgDlgInformation", "Information", "Información"},
      {"SMsgDlgConfirm", "Confirm", "Confirmar"},
      {"SMsgDlgYes", "&Yes", "&Sí"},
      {"SMsgDlgCancel", "Cancel", "Cancelar"},
      {"SMsgDlgAbort", "&Abort", "&Abortar"},
      {"SMsgDlgRetry", "&Retry", "&Reintente"},
      {"SMsgDlgIgnore", "&Ignore", "&Pasar por alto"},
      {"SMsgDlgAll", "&All", "&Todo"},
      {"SMsgDlgNoToAll", "N&o to All", "N&o a todo"},
      {"SMsgDlgYesToAll", "Yes to &All", "Sí &a todo"},
      {"SMsgDlgHelp", "&Help", "&Ayudar"},
  };
  for (const auto& d : kDialogTexts) t.AddString(d.key, {d.english, d.spanish, d.english});

  // The shared dispatcher exists once the module has started; a form built
  // without it (a batch run, a test) keeps Portuguese.
  if (DataModule_Library) t.SetDispatcher(&DataModule_Library->siLangDispatcher_Main);
}

void TF_Print_Form5::FormCreate(ui::Component*) {
  ui::Application::Instance().ProcessMessages();
  EventoVisualizaFilho = B_Visualiza->OnClick;
  EventoImprimeFilho = B_Imprime->OnClick;
  B_Visualiza->OnClick = [this](ui::Component* s) { ExecutaVisualizacao(s); };
  B_Imprime->OnClick = [this](ui::Component* s) { ExecutaImpressao(s); };
  BotaoClicado = false;
}

void TF_Print_Form5::FormShow(ui::Component*) {}

void TF_Print_Form5::ExecutaVisualizacao(ui::Component* Sender) { ExecutaGuardado(EventoVisualizaFilho, Sender); }

void TF_Print_Form5::ExecutaImpressao(ui::Component* Sender) { ExecutaGuardado(EventoImprimeFilho, Sender); }

void TF_Print_Form5::ExecutaGuardado(const NotifyEvent& evento, ui::Component* Sender) {
  // The focused control's exit handling (a typed code's validation) runs first.
  SetActiveControl(nullptr);
  // A control that refused to be left (a date that does not exist) keeps the
  // focus and has said why: the command does not run.
  if (ActiveControl()) ui::SysAbort();
  // A click that arrives through messages processed while a command runs.
  if (BotaoClicado) ui::SysAbort();
  BotaoClicado = true;
  struct ClearGuard {
    bool& flag;
    ~ClearGuard() { flag = false; }
  } clear{BotaoClicado};
  if (evento) evento(Sender);
}

void TF_Print_Form5::FormKeyPress(ui::Component*, char16_t& Key) {
  if (Key != u'\r') return;
  ui::Control* focused = ActiveControl();
  if (auto* grid = dynamic_cast<ui::DBGrid*>(focused)) {
    if (grid->SelectedIndex() < grid->ColumnCount() - 1)
      grid->SetSelectedIndex(grid->SelectedIndex() + 1);
    else
      grid->SetSelectedIndex(0);
    return;
  }
  if (dynamic_cast<ui::Memo*>(focused)) return;
  Key = 0;
  SelectNext(focused, true);
}

void TF_Print_Form5::B_VisualizaClick(ui::Component*) {}
void TF_Print_Form5::B_ImprimeClick(ui::Component*) {}
void TF_Print_Form5::B_SairClick(ui::Component*) { Close(); }
void TF_Print_Form5::ToolButton6Click(ui::Component*) { Close(); }
void TF_Print_Form5::B_ConfiguraClick(ui::Component*) { PrintDialog1->Execute(); }

void TF_Print_Form5::Preview(ui::Component*, rpt::Report* Report) {
  F_Preview = ui::Create<TF_Preview>(nullptr);
  TF_Preview* window = F_Preview;
  struct ReleaseWindow {
    TF_Preview* form;
    ~ReleaseWindow() { form->Release(); }
  } release{window};
  window->Execute(Report);
}

}  // namespace orbex
