// The export-sales report form driven as orbex-report drives it, and the
// phases of its run measured one at a time: the statement opened and
// fetched, the layout into a device that discards the pages, the full PDF.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/db/database.h"
#include "platform/ui/component.h"
#include "reports/export_sales/U_RFinanceiroVendasExportacao.h"

namespace benchexport {

/// The benchmark's filters, as orbex-report takes them on its command line.
struct ReportFilters {
  double company = 0;               ///< 0: every permitted company
  std::string from = "01/01/2000";  ///< a period that covers every demo invoice
  std::string to = "31/12/2099";
  bool contract_numbers = true;  ///< every exchange-contract movement
};

/// The module started on a suite database with the report form shown and
/// its filters filled, as orbex-report leaves it before printing. The
/// settings (user, password) come from the same place as orbex-report's.
class ReportSession {
 public:
  ReportSession(const std::string& db_file, const ReportFilters& filters);
  ~ReportSession();
  ReportSession(const ReportSession&) = delete;
  ReportSession& operator=(const ReportSession&) = delete;

  orbex::TF_RFinanceiroVendasExportacao& Form() { return *form_; }

 private:
  dbe::DatabaseHandle handle_ = 0;
  std::string failure_;
  ui::Owned<orbex::TF_RFinanceiroVendasExportacao> form_;
};

/// One phase's figures, measured inside the child that ran it.
struct PhaseFigures {
  double seconds = 0;      ///< wall time of the phase alone (no start-up)
  double cpu_seconds = 0;  ///< processor time of the phase alone
  long long rows = 0;
  int pages = 0;
  int passes = 1;             ///< times the report read the statement's rows
  double device_seconds = 0;  ///< wall time inside the output device (PDF drawing and writing)
};

/// The form's Q_Relatorio opened through the report's pipeline and every row
/// read, once for each pass of the report.
PhaseFigures RunQuery(ReportSession& session);
/// The report generated (every pass) into a device that drops each page.
PhaseFigures RunLayout(ReportSession& session);
/// The report printed to a PDF file, as orbex-report prints it; the time
/// spent inside the PDF device is measured in the same run.
PhaseFigures RunPdf(ReportSession& session, const std::string& pdf_file);

/// The report statement as the form's before-open handler leaves it, with
/// its bound parameters, as orbex-sql's arguments ("--param" pairs, then
/// the statement).
std::vector<std::string> StatementArguments(ReportSession& session);

/// "seconds cpu rows pages passes device-seconds" on one line, and back.
std::string FormatFigures(const PhaseFigures& f);
bool ParseFigures(const std::string& line, PhaseFigures& f);

}  // namespace benchexport
