// The export-sales report computed in C++ from the raw rows of a generated
// database, independently of the statement and of the front end: what the
// report statement must return for a set of filters.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/suite_db/suite_fixture.h"

namespace testsupport {

struct ReportFilters {
  double company = 0;             ///< 0: all permitted companies
  std::string nature = "0";       ///< as typed in the code box
  bool by_bill_of_lading = true;  ///< else by the note's issue date
  dbe::DateTime from, to;
  bool every_movement = true;  ///< the "Imprimir Numero Contrato Cambio" option
};

/// One report row, the columns by their names in capitals.
using ReportRow = std::map<std::string, dbe::Value>;

/// The rows the statement must return, in no particular order, and for each
/// invoice the rows it contributes (its grand totals use one of them).
struct ExpectedReport {
  std::vector<ReportRow> rows;
  std::map<std::int64_t, std::vector<ReportRow>> rows_by_invoice;
};

/// Reads the raw tables once (native SQLite) and computes the report.
class ReportModel {
 public:
  explicit ReportModel(SuiteSession& session, const std::string& user = "ORBEX_DEMO");
  ~ReportModel();
  ExpectedReport Compute(const ReportFilters& filters) const;

 private:
  struct Data;
  std::unique_ptr<Data> data_;
};

/// The columns of the report rows (option unchecked leaves out the two of the option).
std::vector<std::string> ReportColumns(bool every_movement);

}  // namespace testsupport
