// Until the export-sales report form is built, the module opens a form that
// says so, with the same life as the report form will have.
#include "module/ReportForm.h"

#include <algorithm>
#include <vector>

#include "platform/ui/buttons.h"

namespace orbex {

TF_Report* F_RFinanceiroVendasExportacao = nullptr;

namespace {

std::vector<ui::Form*>& ApplicationForms() {
  static std::vector<ui::Form*> forms;
  return forms;
}

class TF_RelatorioIndisponivel : public ui::Form {
 public:
  explicit TF_RelatorioIndisponivel(ui::Component* owner) : ui::Form(owner) {
    SetName("F_RFinanceiroVendasExportacao");
    SetCaption("Relatório Financeiro de Vendas Exportação");
    SetClientSize(420, 90);
    SetBorderStyle(ui::BorderStyle::Single);
    SetPosition(ui::Position::ScreenCenter);
    Label1 = new ui::Label(this, this);
    Label1->SetBounds(16, 16, 388, 20);
    Label1->SetCaption("Este relatório ainda não está disponível nesta instalação.");
    B_Fechar = new ui::SpeedButton(this, this);
    B_Fechar->SetBounds(320, 52, 84, 26);
    B_Fechar->SetCaption("&Fechar");
    B_Fechar->OnClick = [this](ui::Component*) { Close(); };
    OnDestroy = [this](ui::Component*) {
      auto& forms = ApplicationForms();
      forms.erase(std::remove(forms.begin(), forms.end(), this), forms.end());
      if (F_RFinanceiroVendasExportacao == this) F_RFinanceiroVendasExportacao = nullptr;
    };
  }
  ui::Label* Label1;
  ui::SpeedButton* B_Fechar;
};

}  // namespace

TF_Report* CreateReportForm() {
  auto* form = ui::Create<TF_RelatorioIndisponivel>(nullptr);
  ApplicationForms().push_back(form);
  F_RFinanceiroVendasExportacao = form;
  return form;
}

void ReleaseApplicationForms() {
  const auto forms = ApplicationForms();
  for (ui::Form* form : forms) form->Free();
}

}  // namespace orbex
