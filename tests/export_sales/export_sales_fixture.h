// The module started on a generated suite database, with the report form
// shown (offscreen) as the host would open it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/component.h"
#include "reports/export_sales/U_RFinanceiroVendasExportacao.h"
#include "tests/suite_db/suite_fixture.h"

namespace exportsales {

/// Starts the module once per program on the generated suite (ORBEX_DEMO) and hands it a connection.
void StartModule();

/// The designed statement as its file holds it.
std::vector<std::string> DesignedLines(const std::string& name);

/// A shown report form; freed with the fixture.
class ExportSalesTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { StartModule(); }
  void SetUp() override;
  void TearDown() override;
  orbex::TF_RFinanceiroVendasExportacao& Form() { return *form_; }
  /// Prints the report to a PDF and returns its text (pdftotext -layout).
  std::string PrintToPdfText(const std::string& pdf_path);

 private:
  ui::Owned<orbex::TF_RFinanceiroVendasExportacao> form_;
};

}  // namespace exportsales
