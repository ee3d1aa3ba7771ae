// The printed report against the generated suite: rows and grand totals
// against the report model computed from the raw tables, header texts, the
// SD/RE or DUE columns, and a report with no rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "platform/report/band.h"
#include "platform/report/component.h"
#include "platform/report/report_error.h"
#include "platform/report/row_store.h"
#include "tests/export_sales/export_sales_fixture.h"
#include "tests/suite_db/report_model.h"
#include "tests/support/temp_dir.h"

namespace {

using exportsales::ExportSalesTest;

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

class ReportOutputTest : public ExportSalesTest {
 protected:
  void SetFilters(double company, bool every_movement, int doc) {
    Form().DBLookupComboBox1->SetKeyValue(dbe::Value(company));
    Form().edtNaturezaOperacao->SetText("0");
    Form().VuvadeDateTimeEdit1->SetDate(from_);
    Form().VuvadeDateTimeEdit2->SetDate(to_);
    Form().RadioGroup1->SetItemIndex(0);
    Form().rgImpressao->SetItemIndex(doc);
    Form().chkImprimirNumeroCtrCCambio->SetChecked(every_movement);
  }
  long long PrintedRows() const { return details_ / 2; }  // two passes
  void CountDetails() {
    Form().ppReport1.DetailBand().AfterPrint = [this](rpt::Band&) { ++details_; };
  }
  testsupport::TempDir temp_;
  dbe::DateTime from_ = dbe::DateTime::FromParts(2000, 1, 1);
  dbe::DateTime to_ = dbe::DateTime::FromParts(2035, 12, 31);
  long long details_ = 0;
};

TEST_F(ReportOutputTest, EveryRowPrintsAndTheGrandTotalsCountEachValueOnce) {
  for (const bool every_movement : {true, false}) {
    SCOPED_TRACE(every_movement ? "every movement" : "merged");
    details_ = 0;
    SetFilters(0, every_movement, 1);
    CountDetails();
    const std::string text = PrintToPdfText(temp_.File("all.pdf"));

    testsupport::SuiteSession session;
    testsupport::ReportModel model(session);
    testsupport::ReportFilters filters;
    filters.company = 0;
    filters.from = from_;
    filters.to = to_;
    filters.every_movement = every_movement;
    const testsupport::ExpectedReport expected = model.Compute(filters);
    EXPECT_EQ(PrintedRows(), static_cast<long long>(expected.rows.size()));
    EXPECT_GT(expected.rows.size(), 0u);

    // Totals from the statement's own columns, against the model's invoices.
    auto& q = Form().Q_Relatorio;
    q.Open();
    ASSERT_FALSE(q.IsEmpty());
    // An invoice's advance once; a line's currency value once, however many
    // movements repeat the line.
    double advances = 0, goods = 0;
    std::set<std::string> lines;
    for (const auto& [invoice, rows] : expected.rows_by_invoice) {
      advances += rows.front().at("VALOR_ADIANTAMENTO").AsFloat();  // the same on every row of an invoice
      for (const auto& row : rows) {
        std::string line = std::to_string(invoice);
        for (const char* c : {"NOTA_SAIDA", "NUMERO_SD", "NUMERO_RE", "DATA_SAIDA", "VALOR_TAXA_CAMBIO", "FRETE_COMPANHIA", "VALOR_NOTA", "VALOR_NOTA_MOEDA"})
          line += "|" + row.at(c).AsString();
        if (lines.insert(line).second) goods += row.at("VALOR_NOTA_MOEDA").AsFloat();
      }
    }
    EXPECT_NEAR(q.FieldByName("VALOR_ADIANTAMENTO_GERAL").AsFloat(), advances, 0.005);
    EXPECT_NEAR(q.FieldByName("VALOR_NOTA_MOEDA_GERAL").AsFloat(), goods, 0.005);
    q.Close();

    EXPECT_NE(text.find("Financeiro de Vendas Exportação"), std::string::npos);
    EXPECT_NE(text.find("Total Geral"), std::string::npos);
    EXPECT_NE(text.find("0 - < Todas >"), std::string::npos);
    EXPECT_NE(text.find("< Todas >"), std::string::npos);
    EXPECT_NE(text.find("Importador"), std::string::npos);
    EXPECT_NE(text.find("Valor (R$)"), std::string::npos);
    EXPECT_NE(text.find("Página 1 de "), std::string::npos);
    EXPECT_NE(text.find("ORBEX_DEMO"), std::string::npos);  // the printing user in the footer
  }
}

TEST_F(ReportOutputTest, TheStatementRunsOnceAndRowsKeptInAFileGiveTheSameReport) {
  SetFilters(0, true, 1);
  CountDetails();
  Form().ppReport1.SetPrintDateTime(dbe::DateTime::FromParts(2026, 12, 15, 9, 30));
  int opens = 0;
  auto form_handler = Form().Q_Relatorio.BeforeOpen;
  Form().Q_Relatorio.BeforeOpen = [&](dbe::DataSet& ds) {
    ++opens;
    form_handler(ds);
  };
  const std::string in_memory = PrintToPdfText(temp_.File("memory.pdf"));
  const int pages = Form().ppReport1.PageCount();
  const long long rows = PrintedRows();
  EXPECT_EQ(opens, 1) << "two passes, one statement";
  EXPECT_FALSE(Form().ppRelatorio.RowStoreSpilled());

  Form().ppRelatorio.SetRowStoreMemory(4096);  // a few rows: the rest go to a temporary file
  details_ = 0;
  const std::string spilled = PrintToPdfText(temp_.File("spilled.pdf"));
  Form().ppRelatorio.SetRowStoreMemory(rpt::RowStore::kDefaultMemoryBound);
  EXPECT_EQ(opens, 2);
  EXPECT_EQ(PrintedRows(), rows);
  EXPECT_EQ(Form().ppReport1.PageCount(), pages);
  EXPECT_EQ(spilled, in_memory);  // every row, page and total alike
  EXPECT_GT(pages, 1);

  // The rows the statement gives, read directly.
  Form().Q_Relatorio.Open();
  EXPECT_EQ(Form().Q_Relatorio.RecordCount(), rows);
  Form().Q_Relatorio.Close();
  Form().Q_Relatorio.BeforeOpen = form_handler;
}

TEST_F(ReportOutputTest, ACancelledRunLeavesNoFileAndAWorkingForm) {
  SetFilters(0, true, 1);
  const std::string pdf = temp_.File("cancelled.pdf");
  auto& report = Form().ppReport1;
  long long details = 0;
  report.DetailBand().AfterPrint = [&](rpt::Band&) {
    if (++details == 30) report.Cancel();
  };
  Form().ppRelatorio.SetRowStoreMemory(0);  // the rows go to a file at once
  EXPECT_THROW(PrintToPdfText(pdf), rpt::ReportCancelled);
  Form().ppRelatorio.SetRowStoreMemory(rpt::RowStore::kDefaultMemoryBound);
  EXPECT_FALSE(std::filesystem::exists(pdf));
  EXPECT_FALSE(Form().Q_Relatorio.Active());
  for (const auto& e : std::filesystem::directory_iterator(temp_.Path()))
    ADD_FAILURE() << "left behind: " << e.path();

  report.DetailBand().AfterPrint = nullptr;
  const std::string text = PrintToPdfText(pdf);
  EXPECT_NE(text.find("Total Geral"), std::string::npos);
}

TEST_F(ReportOutputTest, TheDocumentOptionSwitchesBetweenSdReAndDue) {
  SetFilters(0, true, 1);
  const std::string due = PrintToPdfText(temp_.File("due.pdf"));
  SetFilters(0, true, 0);
  const std::string sdre = PrintToPdfText(temp_.File("sdre.pdf"));
  EXPECT_GT(Count(due, "DUE"), 0u);
  EXPECT_EQ(Count(sdre, "DUE"), 0u);
  EXPECT_EQ(Count(due, " SD "), 0u);
  EXPECT_GT(Count(sdre, " SD "), 0u);
  auto* ppDBText9 = dynamic_cast<rpt::DBText*>(Form().ppReport1.FindComponent("ppDBText9"));
  EXPECT_EQ(ppDBText9->DataField(), "NUMERO_RE");
}

TEST_F(ReportOutputTest, ACompanyChangePrintsItsBandAndTheLogoLoadsOnce) {
  SetFilters(0, true, 1);
  const std::string text = PrintToPdfText(temp_.File("companies.pdf"));
  // The demo user sees three companies, each with its own band.
  std::set<std::string> bands;
  for (const char* label : {"( 01)", "( 02)", "( 03)"}) {
    if (text.find(label) != std::string::npos) bands.insert(label);
  }
  EXPECT_GE(bands.size(), 2u);
  EXPECT_EQ(text.find("( 04)"), std::string::npos);  // a company the user may not see
  EXPECT_EQ(Form().ppReport1.FindComponent("ppImage1")->Tag(), 1);
}

TEST_F(ReportOutputTest, AReportWithoutRowsPrintsItsHeaderTotalsAndFooter) {
  from_ = dbe::DateTime::FromParts(1990, 1, 1);
  to_ = dbe::DateTime::FromParts(1990, 12, 31);
  SetFilters(0, true, 1);
  CountDetails();
  const std::string text = PrintToPdfText(temp_.File("empty.pdf"));
  EXPECT_EQ(PrintedRows(), 0);
  EXPECT_EQ(Form().ppReport1.PageCount(), 1);
  EXPECT_NE(text.find("Total Geral"), std::string::npos);
  EXPECT_NE(text.find("Página 1 de 1"), std::string::npos);
}

}  // namespace
