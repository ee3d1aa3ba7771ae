// The report form the host opens, and the forms the module owns until release.
#include "module/ReportForm.h"

namespace orbex {

TF_Report* F_RFinanceiroVendasExportacao = nullptr;

namespace {

// The owner of the report forms, made with the first one and freed on
// release. A plain pointer: nothing the exit handlers destroy behind the
// module's back.
ui::Component* report_forms = nullptr;

}  // namespace

TF_Report* CreateReportForm() {
  if (!report_forms) report_forms = new ui::Component(nullptr);
  auto* form = ui::Create<TF_RFinanceiroVendasExportacao>(report_forms);
  // The variable forgets the form when it goes.
  form->OnDestroy = [form](ui::Component*) {
    if (F_RFinanceiroVendasExportacao == form) F_RFinanceiroVendasExportacao = nullptr;
  };
  F_RFinanceiroVendasExportacao = form;
  return form;
}

void ReleaseApplicationForms() {
  ui::Component* owner = report_forms;
  report_forms = nullptr;
  if (owner) owner->Free();  // its forms first, last created first
}

}  // namespace orbex
