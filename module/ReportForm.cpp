// The report form the host opens, and the forms the module owns until unload.
#include "module/ReportForm.h"

#include <algorithm>
#include <vector>

namespace orbex {

TF_Report* F_RFinanceiroVendasExportacao = nullptr;

namespace {

std::vector<ui::Form*>& ApplicationForms() {
  static std::vector<ui::Form*> forms;
  return forms;
}

}  // namespace

TF_Report* CreateReportForm() {
  auto* form = ui::Create<TF_RFinanceiroVendasExportacao>(nullptr);
  // The module owns the form until unload; the variable forgets it when it goes.
  form->OnDestroy = [form](ui::Component*) {
    auto& forms = ApplicationForms();
    forms.erase(std::remove(forms.begin(), forms.end(), form), forms.end());
    if (F_RFinanceiroVendasExportacao == form) F_RFinanceiroVendasExportacao = nullptr;
  };
  ApplicationForms().push_back(form);
  F_RFinanceiroVendasExportacao = form;
  return form;
}

void ReleaseApplicationForms() {
  const auto forms = ApplicationForms();
  for (ui::Form* form : forms) form->Free();
}

}  // namespace orbex
