// The export-sales report's layout: paper, bands, groups and every component
// at its place, as the report was designed.
#pragma once

#include "platform/report/report.h"

namespace orbex {

/// Fills `ppReport1` (reading through `ppRelatorio`) with the designed layout.
void BuildExportSalesLayout(rpt::Report& ppReport1, rpt::DBPipeline& ppRelatorio);

}  // namespace orbex
