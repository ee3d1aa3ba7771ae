// The small report: rows "Fatura 001".."Fatura NNN" with amounts.
#include "tests/reporting/small_report.h"

#include <cstdio>

#include "platform/report/component.h"

namespace reportingtest {

using rpt::Mm;

// The database is opened and all rows are inserted in one script before the query is bound to the
// pipeline, and the bands are built last; the query itself is not opened here.
SmallReport::SmallReport(int rows) {
  db_.SetDatabaseName("Reporting_Test");
  db_.SetDriverName("SQLITE");
  db_.SetParams({"DATABASE=:memory:"});
  db_.Open();
  std::string script = "CREATE TABLE fatura (numero TEXT, valor REAL);";
  for (int i = 1; i <= rows; ++i) {
    char line[96];
    // Row 7 gives 'Fatura 007' with 7000.25. The zero padding keeps the text order of numero equal
    // to the row order for up to 999 rows, which the order by relies on.
    std::snprintf(line, sizeof line, "INSERT INTO fatura VALUES ('Fatura %03d', %d.25);", i, i * 1000);
    script += line;
  }
  db_.GetConnection().ExecuteScript(script);
  query_ = std::make_unique<dbe::Query>();
  query_->SetDatabaseName("Reporting_Test");
  query_->SQL().SetText("select numero, valor from fatura order by numero");
  pipeline_.SetDataSet(query_.get());

  report.SetDataPipeline(&pipeline_);
  report.SetPaperSize(Mm(210.0), Mm(297.0));
  report.SetMargins(Mm(10.0), Mm(10.0), Mm(10.0), Mm(10.0));
  report.SetDeviceType("Screen");
  // Each run is counted here; a test that replaces BeforePrint stops the count.
  report.BeforePrint = [this](rpt::Report&) { ++runs; };

  auto& header = report.HeaderBand();
  header.SetHeight(Mm(20.0));
  auto* title = header.Add<rpt::Label>("ppLabel1");
  title->SetBounds(Mm(0.0), Mm(2.0), Mm(120.0), Mm(8.0));
  title->SetCaption("Relatório de Faturas");
  title->GetFont().size = rpt::Points(14);
  title->GetFont().bold = true;
  auto* line = header.Add<rpt::Line>("ppLine1");
  line->SetBounds(Mm(0.0), Mm(15.0), Mm(190.0), Mm(1.0));

  auto& detail = report.DetailBand();
  detail.SetHeight(Mm(8.0));
  auto* numero = detail.Add<rpt::DBText>("ppDBText1");
  numero->SetBounds(Mm(0.0), Mm(1.0), Mm(60.0), Mm(5.0));
  numero->SetDataField("NUMERO");
  auto* valor = detail.Add<rpt::DBText>("ppDBText2");
  valor->SetBounds(Mm(100.0), Mm(1.0), Mm(50.0), Mm(5.0));
  valor->SetDataField("VALOR");
  // Shows amounts with thousand separators and two decimals.
  valor->SetDisplayFormat("#,0.00;-#,0.00");

  auto& footer = report.FooterBand();
  footer.SetHeight(Mm(8.0));
  auto* page = footer.Add<rpt::SystemVariable>("ppSystemVariable1");
  page->SetBounds(Mm(150.0), Mm(1.0), Mm(40.0), Mm(5.0));
  page->SetVarType(rpt::SystemVariable::Type::PageNo);
}

// The database is closed when the report is destroyed.
SmallReport::~SmallReport() { db_.Close(); }

}  // namespace reportingtest
