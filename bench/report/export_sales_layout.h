// The export-sales report layout (A4 landscape, company and invoice groups,
// one detail line per row, grand totals, page footer), built with the report
// engine for the benchmark, over a pipeline the caller supplies.
#pragma once

#include <memory>

#include "platform/report/report.h"

namespace benchreport {

/// A report with the export-sales layout reading `pipeline`.
std::unique_ptr<rpt::Report> BuildExportSalesReport(rpt::DBPipeline& pipeline);

/// The statement the benchmark database answers with the report's columns.
extern const char* kExportSalesSelect;
/// Creates table VENDA_EXPORTACAO with deterministic rows; "@ROWS@" stands for their number.
extern const char* kExportSalesTable;

}  // namespace benchreport
