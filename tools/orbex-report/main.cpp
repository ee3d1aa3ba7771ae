// orbex-report: the export-sales report form and layout without a window.
// It fills the form's controls as a user would, runs the same statement and
// layout, and writes the PDF through the report engine's PDF device.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "data/DataModule_Library.h"
#include "module/ModuleLifecycle.h"
#include "platform/db/database.h"
#include "platform/db/format_settings.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "reports/export_sales/U_RFinanceiroVendasExportacao.h"
#include "suite_db/suite_database.h"
#include "tools/orbex-report/ReportOptions.h"

namespace {

int Fail(const std::string& message) {
  std::fprintf(stderr, "orbex-report: %s\n", message.c_str());
  return 1;
}

/// Fills the form's filters from the options; throws when the company is not in its list.
void FillFilters(orbex::TF_RFinanceiroVendasExportacao& form, const reportcli::ReportOptions& options) {
  if (options.company) {
    bool listed = false;
    for (form.Q_Empresa.First(); !form.Q_Empresa.Eof(); form.Q_Empresa.Next()) {
      listed = listed || form.Q_Empresa.FieldByName("CODIGO_EMPRESA").AsFloat() == *options.company;
    }
    if (!listed) {
      throw std::invalid_argument("company " + dbe::FloatToStr(*options.company) +
                                  " is unknown or not permitted to this user");
    }
    form.DBLookupComboBox1->SetKeyValue(dbe::Value(*options.company));
  }
  form.edtNaturezaOperacao->SetText(options.nature);
  form.edtNaturezaOperacaoExit(form.edtNaturezaOperacao);
  form.VuvadeDateTimeEdit1->SetDate(options.from);
  form.VuvadeDateTimeEdit2->SetDate(options.to);
  form.RadioGroup1->SetItemIndex(options.date_type_bl ? 0 : 1);
  form.rgImpressao->SetItemIndex(options.document_due ? 1 : 0);
  form.chkImprimirNumeroCtrCCambio->SetChecked(options.contract_numbers);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  for (const auto& a : args) {
    if (a == "--help" || a == "-h") {
      std::fputs(reportcli::ReportUsage().c_str(), stdout);
      return 0;
    }
  }
  reportcli::ReportOptions options;
  try {
    options = reportcli::ParseReportOptions(args);
  } catch (const std::exception& e) {
    std::fputs(reportcli::ReportUsage().c_str(), stderr);
    return Fail(e.what());
  }
  for (const auto& w : options.warnings) std::fprintf(stderr, "orbex-report: %s\n", w.c_str());
  const auto out_folder = std::filesystem::absolute(options.pdf).parent_path();
  std::error_code ec;
  if (!std::filesystem::is_directory(out_folder, ec)) return Fail("cannot write " + options.pdf + ": no folder " + out_folder.string());

  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  ui::Application::Instance();
  std::string failure;
  // Errors of the form's handlers come here instead of a dialog.
  ui::Application::Instance().OnException = [&](ui::Component*, const std::exception& e) { failure = e.what(); };

  suitedb::Install();
  dbe::ParameterList params{"SERVER NAME=" + options.database, "USER NAME=" + options.user};
  if (!options.password.empty()) params.Add("PASSWORD=" + options.password);
  dbe::DatabaseHandle handle = 0;
  try {
    handle = suitedb::OpenSuiteDatabase(params);
  } catch (const std::exception& e) {
    return Fail("cannot open the suite database " + options.database + ": " + e.what());
  }

  int status = 0;
  try {
    orbex::ModuleStartup();
    orbex::DBSync(handle);
    // The session's current company, as the suite's login leaves it: the one
    // asked for, or the first company when the report runs over all of them.
    orbex::DataModule_Library->SetEmpresa(options.company && *options.company > 0 ? *options.company : 1);
    // After the hand-over, as the host does it, the form's own handler may route errors.
    ui::Application::Instance().OnException = [&](ui::Component*, const std::exception& e) { failure = e.what(); };
    ui::Owned<orbex::TF_RFinanceiroVendasExportacao> form(ui::Create<orbex::TF_RFinanceiroVendasExportacao>(nullptr));
    form->Show();
    if (!failure.empty()) throw std::runtime_error(failure);
    FillFilters(*form, options);

    long long details = 0;
    form->ppReport1.DetailBand().AfterPrint = [&](rpt::Band&) { ++details; };
    form->ppReport1.SetDeviceType("PDFFile");
    form->ppReport1.SetTextFileName(options.pdf);
    form->ppReport1.SetShowPrintDialog(false);
    const auto start = std::chrono::steady_clock::now();
    form->Q_Relatorio.Close();
    form->ppReport1.Print();
    form->Q_Relatorio.Close();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    const int passes = form->ppReport1.NeedsTwoPasses() ? 2 : 1;
    std::printf("%lld rows, %d pages, %.2f s: %s\n", details / passes, form->ppReport1.PageCount(), took.count(),
                options.pdf.c_str());
    form->Hide();
  } catch (const std::exception& e) {
    status = Fail(e.what());
  }
  orbex::ModuleShutdown();
  dbe::Engine::Instance().CloseConnection(handle);
  return status;
}
