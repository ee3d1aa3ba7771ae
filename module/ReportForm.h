// The report form that Ex_F_RFinanceiroVendasExportacao opens, and the
// module-wide variable that holds the latest one.
#pragma once

#include "reports/export_sales/U_RFinanceiroVendasExportacao.h"

namespace orbex {

using TF_Report = TF_RFinanceiroVendasExportacao;

/// The form created by the latest call (owned by the module until unload).
extern TF_Report* F_RFinanceiroVendasExportacao;

/// Creates a new report form into F_RFinanceiroVendasExportacao.
TF_Report* CreateReportForm();
/// Destroys the forms the module still owns (non-modal ones), on release.
void ReleaseApplicationForms();

}  // namespace orbex
