// The preview window: layout, the run on first focus, page navigation by
// buttons and keys, the zoom list and the context menu.
#include "reporting/U_Preview.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "platform/report/report.h"
#include "platform/report/report_error.h"
#include "reporting/preview_glyphs.h"

namespace orbex {

TF_Preview* F_Preview = nullptr;

namespace {

ui::Font NavyBold() {
  ui::Font font;
  font.bold = true;
  font.color = ui::clNavy;
  return font;
}

ui::SpeedButton* PagingButton(TF_Preview* form, ui::Control* parent, const char* name, int left,
                              const char* hint, PreviewGlyph glyph) {
  auto* button = new ui::SpeedButton(form, parent);
  button->SetName(name);
  button->SetBounds(left, 20, 25, 25);
  button->SetHint(hint);
  button->SetShowHint(true);
  button->SetFlat(true);
  button->SetGlyph(PreviewGlyphBitmap(glyph));
  return button;
}

/// The box's number as its decimal text, read back as an integer; a number
/// that is not whole fails as a conversion would.
int PageNumberOf(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.15g", value);
  const std::string s = text;
  std::size_t used = 0;
  int number = 0;
  try {
    number = std::stoi(s, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  if (used == 0 || used != s.size()) throw std::invalid_argument("'" + s + "' is not a valid integer value");
  return number;
}

}  // namespace

TF_Preview::TF_Preview(ui::Component* owner) : ui::Form(owner) {
  SetName("F_Preview");
  SetCaption("Visualização");
  SetClientSize(979, 692);
  SetPosition(ui::Position::ScreenCenter);
  SetWindowState(ui::WindowState::Maximized);
  ui::Font font;
  SetFont(font);

  BuildToolBar();
  BuildPagingGroup();
  BuildZoomGroup();
  BuildSearchGroup();

  // Bottom strip before the viewer, so the viewer fills what is left.
  Panel1 = new ui::Panel(this, this);
  Panel1->SetName("Panel1");
  Panel1->SetHeight(15);
  Panel1->SetAlign(ui::Align::Bottom);
  Panel1->SetBevelOuter(ui::BevelCut::None);
  L_Status = new ui::Label(this, Panel1);
  L_Status->SetName("L_Status");
  L_Status->SetBounds(11, 2, 12, 13);
  ui::Font status_font;
  status_font.bold = true;
  status_font.color = ui::clBlack;
  L_Status->SetFont(status_font);
  L_Status->SetCaption("...");

  ppViewer1 = new TppViewer(this, this);
  ppViewer1->SetName("ppViewer1");
  ppViewer1->SetAlign(ui::Align::Client);
  ppViewer1->SetColor(ui::clBtnShadow);
  ppViewer1->SetPageColor(ui::clWindow);
  ppViewer1->SetDeadSpace(30);
  ppViewer1->SetZoomSetting(TppViewer::ZoomSetting::PageWidth);

  BuildMenu();
  SetPopupMenu(PopupMenu1);

  OnShow = [this](ui::Component* s) { FormShow(s); };
  SpeedButton3->OnClick = [this](ui::Component* s) { SpeedButton3Click(s); };
  SpeedButton4->OnClick = [this](ui::Component* s) { SpeedButton4Click(s); };
  SpeedButton5->OnClick = [this](ui::Component* s) { SpeedButton5Click(s); };
  SpeedButton6->OnClick = [this](ui::Component* s) { SpeedButton6Click(s); };
  B_Imprime->OnClick = [this](ui::Component* s) { B_ImprimeClick(s); };
  B_Sair->OnClick = [this](ui::Component* s) { B_SairClick(s); };
  NumEdit1->OnEnter = [this](ui::Component* s) { NumEdit1Enter(s); };
  NumEdit1->OnExit = [this](ui::Component* s) { NumEdit1Exit(s); };
  NumEdit1->OnKeyDown = [this](ui::Component* s, std::uint16_t& key, ui::ShiftState shift) {
    NumEdit1KeyDown(s, key, shift);
  };
  VuvadeComboBox1->OnChange = [this](ui::Component* s) { VuvadeComboBox1Change(s); };
  ppViewer1->OnPageChange = [this](ui::Component* s) { ppViewer1PageChange(s); };
  ppViewer1->OnStatusChange = [this](ui::Component* s) { ppViewer1StatusChange(s); };
  Imprime1->OnClick = [this](ui::Component* s) { Imprime1Click(s); };
  Irparapgina1->OnClick = [this](ui::Component* s) { Irparapgina1Click(s); };
  Zoom1->OnClick = [this](ui::Component* s) { Zoom1Click(s); };
  Sair1->OnClick = [this](ui::Component* s) { Sair1Click(s); };

  // Search, save and the paging keys anywhere in the window.
  SetKeyPreview(true);
  OnKeyDown = [this](ui::Component* s, std::uint16_t& key, ui::ShiftState shift) { FormKeyDown(s, key, shift); };
  SpeedButton7->OnClick = [this](ui::Component*) { Pesquisa(false); };
  SpeedButton8->OnClick = [this](ui::Component*) { Pesquisa(true); };
  edtPesquisa->OnKeyDown = [this](ui::Component* s, std::uint16_t& key, ui::ShiftState shift) {
    edtPesquisaKeyDown(s, key, shift);
  };
  ppViewer1->OnSearchDone = [this](ui::Component* s, TppViewer::SearchOutcome outcome) {
    ppViewer1SearchDone(s, outcome);
  };
  B_Salvar->OnClick = [this](ui::Component* s) { B_SalvarClick(s); };
}

TF_Preview::~TF_Preview() {
  // The module-wide variable must not outlive the window it names.
  if (F_Preview == this) F_Preview = nullptr;
}

void TF_Preview::BuildToolBar() {
  ToolBar1 = new ui::ToolBar(this, this);
  ToolBar1->SetName("ToolBar1");
  ToolBar1->SetAlign(ui::Align::Top);
  ToolBar1->SetHeight(55);
  ToolBar1->SetButtonWidth(87);
  ToolBar1->SetButtonHeight(50);
  auto command = [this](const char* name, int left, const char* caption, const char* hint, PreviewGlyph glyph) {
    auto* button = new ui::SpeedButton(this, ToolBar1);
    button->SetName(name);
    button->SetBounds(left, 0, 65, 50);
    button->SetCaption(caption);
    button->SetHint(hint);
    button->SetShowHint(true);
    button->SetFlat(true);
    button->SetLayout(ui::GlyphLayout::Top);
    button->SetFont(NavyBold());
    button->SetGlyph(PreviewGlyphBitmap(glyph));
    return button;
  };
  B_Sair = command("B_Sair", 0, "&Sair", "Fechar a janela", PreviewGlyph::Exit);
  B_Imprime = command("B_Imprime", 65, "&Imprime", "Imprimir o relatório", PreviewGlyph::Printer);
  ToolButton7 = new ui::ToolButton(this, ToolBar1);
  ToolButton7->SetName("ToolButton7");
  ToolButton7->SetBounds(130, 0, 8, 50);
  Panel4 = new ui::Panel(this, ToolBar1);
  Panel4->SetName("Panel4");
  Panel4->SetBounds(138, 0, 543, 50);
  Panel4->SetBevelOuter(ui::BevelCut::None);
}

void TF_Preview::BuildPagingGroup() {
  Panel2 = new ui::Panel(this, Panel4);
  Panel2->SetName("Panel2");
  Panel2->SetBounds(0, 0, 155, 49);
  Panel2->SetBevelInner(ui::BevelCut::Lowered);
  Label2 = new ui::Label(this, Panel2);
  Label2->SetName("Label2");
  Label2->SetBounds(53, 2, 48, 13);
  Label2->SetFontColor(ui::clNavy);
  Label2->SetCaption("Paginação");
  SpeedButton3 = PagingButton(this, Panel2, "SpeedButton3", 7, "Primeira página", PreviewGlyph::First);
  SpeedButton4 = PagingButton(this, Panel2, "SpeedButton4", 34, "Página anterior", PreviewGlyph::Prior);
  NumEdit1 = new TNumEdit(this, Panel2);
  NumEdit1->SetName("NumEdit1");
  NumEdit1->SetBounds(61, 19, 34, 24);
  NumEdit1->SetHint("Ir para a página ...");
  NumEdit1->SetShowHint(true);
  NumEdit1->SetAlignment(ui::Alignment::Center);
  NumEdit1->SetDecimals(0);
  NumEdit1->SetShowSeparator(true);
  ui::Font box_font;
  box_font.size = 10;
  box_font.bold = true;
  NumEdit1->SetFont(box_font);
  NumEdit1->SetValue(1);
  NumEdit1->SetTabOrder(0);
  SpeedButton5 = PagingButton(this, Panel2, "SpeedButton5", 98, "Próxima página", PreviewGlyph::Next);
  SpeedButton6 = PagingButton(this, Panel2, "SpeedButton6", 125, "Última página", PreviewGlyph::Last);
}

void TF_Preview::BuildZoomGroup() {
  Panel3 = new ui::Panel(this, Panel4);
  Panel3->SetName("Panel3");
  Panel3->SetBounds(158, 0, 138, 49);
  Panel3->SetBevelInner(ui::BevelCut::Lowered);
  Label3 = new ui::Label(this, Panel3);
  Label3->SetName("Label3");
  Label3->SetBounds(51, 3, 28, 13);
  Label3->SetFontColor(ui::clNavy);
  Label3->SetCaption("Zoom");
  VuvadeComboBox1 = new ui::ComboBox(this, Panel3);
  VuvadeComboBox1->SetName("VuvadeComboBox1");
  VuvadeComboBox1->SetBounds(7, 21, 124, 21);
  VuvadeComboBox1->SetHint("Zoom");
  VuvadeComboBox1->SetShowHint(true);
  VuvadeComboBox1->SetStyle(ui::ComboStyle::DropDownList);
  VuvadeComboBox1->SetItems({"Largura da Página", "Página Inteira", "Tamanho Normal", "10%", "25%", "50%",
                             "75%", "100%", "150%"});
}

void TF_Preview::BuildSearchGroup() {
  // The save command after the zoom group, in the bar's style; the search in
  // a slim bar under it, so that both fit a window of the suite's size.
  ToolButton8 = new ui::ToolButton(this, ToolBar1);
  ToolButton8->SetName("ToolButton8");
  ToolButton8->SetBounds(681, 0, 8, 50);
  B_Salvar = new ui::SpeedButton(this, ToolBar1);
  B_Salvar->SetName("B_Salvar");
  B_Salvar->SetBounds(689, 0, 65, 50);
  B_Salvar->SetCaption("Sal&var");
  B_Salvar->SetHint("Salvar o relatório em PDF ou planilha (Ctrl+S)");
  B_Salvar->SetShowHint(true);
  B_Salvar->SetFlat(true);
  B_Salvar->SetLayout(ui::GlyphLayout::Top);
  B_Salvar->SetFont(NavyBold());
  B_Salvar->SetGlyph(PreviewGlyphBitmap(PreviewGlyph::Save));
  ToolBar1->Realign();

  Panel5 = new ui::Panel(this, this);
  Panel5->SetName("Panel5");
  Panel5->SetBounds(0, 55, 979, 30);
  Panel5->SetAlign(ui::Align::Top);
  Panel5->SetBevelOuter(ui::BevelCut::None);
  Label4 = new ui::Label(this, Panel5);
  Label4->SetName("Label4");
  Label4->SetAlignment(ui::Alignment::Right);
  Label4->SetFontColor(ui::clNavy);
  Label4->SetCaption("Pesquisar:");
  Label4->SetBounds(78 - Label4->Width(), 8, Label4->Width(), 13);
  edtPesquisa = new ui::Edit(this, Panel5);
  edtPesquisa->SetName("edtPesquisa");
  edtPesquisa->SetBounds(82, 4, 220, 21);
  edtPesquisa->SetHint("Texto a pesquisar no relatório (Ctrl+F; Enter ou F3: próxima ocorrência)");
  edtPesquisa->SetShowHint(true);
  auto arrow = [this](const char* name, int left, const char* hint, PreviewGlyph glyph) {
    auto* button = new ui::SpeedButton(this, Panel5);
    button->SetName(name);
    button->SetBounds(left, 3, 23, 23);
    button->SetHint(hint);
    button->SetShowHint(true);
    button->SetFlat(true);
    button->SetGlyph(PreviewGlyphBitmap(glyph));
    return button;
  };
  SpeedButton7 = arrow("SpeedButton7", 305, "Ocorrência anterior (Shift+F3)", PreviewGlyph::Up);
  SpeedButton8 = arrow("SpeedButton8", 329, "Próxima ocorrência (F3)", PreviewGlyph::Down);
  Label5 = new ui::Label(this, Panel5);
  Label5->SetName("Label5");
  Label5->SetBounds(360, 8, 300, 13);
  Label5->SetAutoSize(false);
  Label5->SetFontColor(ui::clNavy);
  Label5->SetCaption("");
}

void TF_Preview::BuildMenu() {
  PopupMenu1 = new ui::PopupMenu(this);
  PopupMenu1->SetName("PopupMenu1");
  Imprime1 = PopupMenu1->Add("Imprime1", "Imprime", "Ctrl+P");
  N1 = PopupMenu1->Add("N1", "-");
  Irparapgina1 = PopupMenu1->Add("Irparapgina1", "Ir para página ...", "Ctrl+G");
  Zoom1 = PopupMenu1->Add("Zoom1", "Zoom", "Ctrl+Z");
  N3 = PopupMenu1->Add("N3", "-");
  Sair1 = PopupMenu1->Add("Sair1", "Sair", "Esc");
}

void TF_Preview::Execute(rpt::Report* Report) {
  ppViewer1->SetReport(Report);
  ShowModal();
}

void TF_Preview::FormShow(ui::Component*) {
  Executed_ = false;
  // Selecting by program does not fire the zoom handler; the viewer already
  // starts at page width.
  VuvadeComboBox1->SetItemIndex(0);
}

void TF_Preview::NumEdit1Enter(ui::Component*) {
  // Also not while the first run still goes on: the window handles its
  // events meanwhile, and the focus may leave the box and come back.
  if (Executed_ || ppViewer1->Running()) return;
  if (rpt::Report* report = ppViewer1->Report()) {
    // The viewer keeps the window responsive while the report runs; closing
    // the window then stops the run instead of waiting for it.
    struct ProgressHook {
      rpt::Report& report;
      std::function<void(const rpt::RunProgress&)> viewer_progress = report.OnProgress;
      ~ProgressHook() { report.OnProgress = std::move(viewer_progress); }
    } hook{*report};
    report->OnProgress = [this, &hook](const rpt::RunProgress& progress) {
      if (hook.viewer_progress) hook.viewer_progress(progress);
      if (GetModalResult() != ui::mrNone) ppViewer1->Cancel();
    };
    try {
      report->PrintToDevices();
    } catch (const rpt::ReportCancelled&) {
      // Stopped by the user: an empty viewer, and no error to show.
    }
  }
  Executed_ = true;
}

void TF_Preview::NumEdit1Exit(ui::Component*) { ppViewer1->GotoPage(PageNumberOf(NumEdit1->Value())); }

int TF_Preview::Bottom() const {
  const auto v = ppViewer1->VertScrollBar();
  return v.Range() - ppViewer1->ClientHeight();
}

void TF_Preview::NumEdit1KeyDown(ui::Component* Sender, std::uint16_t& Key, ui::ShiftState Shift) {
  // The key is not consumed: the box still receives it.
  if (Key == ui::vk::Return) NumEdit1Exit(Sender);
  else PagingKey(Key, Shift);
}

bool TF_Preview::PagingKey(std::uint16_t Key, ui::ShiftState Shift) {
  auto v = ppViewer1->VertScrollBar();
  auto h = ppViewer1->HorzScrollBar();
  switch (Key) {
    case ui::vk::Prior:
      if (v.Position() == 0) {
        ppViewer1->PriorPage();
        ppViewer1->VertScrollBar().SetPosition(Bottom());
      } else {
        v.SetPosition(v.Position() - 10 * v.Increment());
      }
      break;
    case ui::vk::Next:
      if (v.Position() == Bottom()) {
        ppViewer1->NextPage();
        ppViewer1->VertScrollBar().SetPosition(0);
      } else {
        v.SetPosition(v.Position() + 10 * v.Increment());
      }
      break;
    case ui::vk::Home:
      if (Shift == ui::ShiftState::Ctrl())
        ppViewer1->FirstPage();
      else
        v.SetPosition(0);
      break;
    case ui::vk::End:
      if (Shift == ui::ShiftState::Ctrl())
        ppViewer1->LastPage();
      else
        v.SetPosition(Bottom());
      break;
    case ui::vk::Left:
      h.SetPosition(h.Position() - h.Increment());
      break;
    case ui::vk::Right:
      h.SetPosition(h.Position() + h.Increment());
      break;
    case ui::vk::Up:
      v.SetPosition(v.Position() - v.Increment());
      break;
    case ui::vk::Down:
      v.SetPosition(v.Position() + v.Increment());
      break;
    default:
      return false;
  }
  return true;
}

void TF_Preview::VuvadeComboBox1Change(ui::Component*) {
  struct ZoomEntry {
    const char* text;
    TppViewer::ZoomSetting setting;
    int percentage;
  };
  using Z = TppViewer::ZoomSetting;
  static const ZoomEntry kZoom[] = {
      {"Largura da Página", Z::PageWidth, 0}, {"Página Inteira", Z::WholePage, 0},
      {"Tamanho Normal", Z::Percentage, 100}, {"10%", Z::Percentage, 10},
      {"25%", Z::Percentage, 25},             {"50%", Z::Percentage, 50},
      {"75%", Z::Percentage, 75},             {"100%", Z::Percentage, 100},
      {"150%", Z::Percentage, 150},
  };
  const std::string text = VuvadeComboBox1->Text();
  for (const auto& entry : kZoom) {
    if (text != entry.text) continue;
    if (entry.setting == Z::Percentage)
      ppViewer1->SetZoomPercentage(entry.percentage);
    else
      ppViewer1->SetZoomSetting(entry.setting);
    break;
  }
  NumEdit1->SetFocus();
}

void TF_Preview::SpeedButton3Click(ui::Component*) { ppViewer1->FirstPage(); }
void TF_Preview::SpeedButton4Click(ui::Component*) { ppViewer1->PriorPage(); }
void TF_Preview::SpeedButton5Click(ui::Component*) { ppViewer1->NextPage(); }
void TF_Preview::SpeedButton6Click(ui::Component*) { ppViewer1->LastPage(); }
void TF_Preview::B_ImprimeClick(ui::Component*) { ppViewer1->Print(); }
void TF_Preview::B_SairClick(ui::Component*) {
  // While the report generates, Esc and "Sair" stop it first; the window stays.
  if (ppViewer1->Running()) {
    ppViewer1->Cancel();
    return;
  }
  Close();
}

void TF_Preview::ppViewer1PageChange(ui::Component*) { NumEdit1->SetValue(ppViewer1->AbsolutePageNo()); }
void TF_Preview::ppViewer1StatusChange(ui::Component*) { L_Status->SetCaption(ppViewer1->Status()); }

void TF_Preview::Imprime1Click(ui::Component*) { B_Imprime->Click(); }
void TF_Preview::Irparapgina1Click(ui::Component*) { NumEdit1->SetFocus(); }
void TF_Preview::Zoom1Click(ui::Component*) { VuvadeComboBox1->SetFocus(); }
void TF_Preview::Sair1Click(ui::Component*) { B_Sair->Click(); }

}  // namespace orbex
