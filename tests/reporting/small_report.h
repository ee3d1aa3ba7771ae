// A small multi-page report over an in-memory SQLite table, for the report
// base form and the preview window: a page header, one detail line per row
// and a footer with the page number. It counts its runs.
#pragma once

#include <memory>
#include <string>

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"

namespace reportingtest {

class SmallReport {
 public:
  /// `rows` detail lines of 8 mm; 30 lines fill one A4 page.
  explicit SmallReport(int rows = 100);
  ~SmallReport();

  rpt::Report report{"ppReport1"};
  int runs = 0;  ///< before-print calls (one per run)

 private:
  dbe::Database db_;
  std::unique_ptr<dbe::Query> query_;
  rpt::DBPipeline pipeline_{"Relatorio"};
};

}  // namespace reportingtest
