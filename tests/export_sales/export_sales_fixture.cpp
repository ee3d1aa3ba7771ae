// Fixture of the export-sales tests.
#include "tests/export_sales/export_sales_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "module/ModuleLifecycle.h"
#include "platform/ui/test_kit.h"
#include "suite_db/suite_database.h"
#include "tests/support/run_program.h"

namespace exportsales {

void StartModule() {
  static bool started = false;
  if (started) return;
  started = true;
  const auto& suite = testsupport::GeneratedSuite::Get();
  setenv("ORBEX_SETTINGS", suite.settings_file.c_str(), 1);
  orbex::ModuleStartup();
  const auto handle =
      suitedb::OpenSuiteDatabase({"SERVER NAME=" + suite.file.string(), "USER NAME=ORBEX_DEMO"});
  orbex::DBSync(handle);
}

std::vector<std::string> DesignedLines(const std::string& name) {
  std::ifstream in(testsupport::SourceDir() / "reports/export_sales/statements" / (name + ".sql"));
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

void ExportSalesTest::SetUp() {
  form_.reset(ui::Create<orbex::TF_RFinanceiroVendasExportacao>(nullptr));
  ui::test::ShowAndActivate(*form_);
}

void ExportSalesTest::TearDown() {
  form_->Hide();
  form_.reset();
}

std::string ExportSalesTest::PrintToPdfText(const std::string& pdf_path) {
  form_->ppReport1.SetDeviceType("PDFFile");
  form_->ppReport1.SetTextFileName(pdf_path);
  form_->ppReport1.SetShowPrintDialog(false);
  form_->Q_Relatorio.Close();
  form_->ppReport1.Print();
  form_->Q_Relatorio.Close();
  return testsupport::RunProgram("pdftotext -layout '" + pdf_path + "' -").output;
}

}  // namespace exportsales
