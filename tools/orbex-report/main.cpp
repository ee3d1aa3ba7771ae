// orbex-report: the export-sales report form and layout without a window.
// It fills the form's controls as a user would, runs the same statement and
// layout, and writes the PDF through the report engine's PDF device and the
// report's rows through the form's workbook export.
#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <utility>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/DataModule_Library.h"
#include "module/ModuleLifecycle.h"
#include "platform/db/database.h"
#include "platform/db/format_settings.h"
#include "platform/db/query.h"
#include "platform/report/report_error.h"
#include "platform/ui/application.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form.h"
#include "reports/export_sales/U_RFinanceiroVendasExportacao.h"
#include "suite_db/suite_database.h"
#include "tools/orbex-report/ReportOptions.h"
#include "tools/orbex-report/TerminalProgress.h"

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

/// The session's user, and how many companies that user may see.
std::pair<std::string, long long> PermittedCompanies() {
  dbe::Query query;
  query.SetDatabaseName("Data_Base");
  query.SQL().Add("select USER USUARIO, (select count(*) from orbex.empresas_permitidas) EMPRESAS from dual");
  query.Open();
  return {query.FieldByName("USUARIO").AsString(), query.FieldByName("EMPRESAS").AsInteger()};
}

/// The dialogs of a run without anyone at the screen: every question is
/// answered No (so a finished workbook is not opened), other messages OK,
/// and each one is kept so the run can tell how an export ended.
class BatchDialogs : public ui::DialogService {
 public:
  BatchDialogs() : previous_(ui::SetDialogs(this)) {}
  ~BatchDialogs() override { ui::SetDialogs(previous_); }
  BatchDialogs(const BatchDialogs&) = delete;
  BatchDialogs& operator=(const BatchDialogs&) = delete;

  std::vector<std::string> messages;

  int Message(const ui::MessageRequest& request) override {
    messages.push_back(request.text);
    for (ui::MsgDlgBtn button : request.buttons)
      if (button == ui::MsgDlgBtn::No) return ui::mrNo;
    return ui::mrOk;
  }
  std::optional<std::string> SaveFile(const ui::SaveFileRequest&) override { return std::nullopt; }
  bool Print(ui::PrintSetup&) override { return false; }
  void SetClipboardText(const std::string& text) override { clipboard_ = text; }
  std::string ClipboardText() override { return clipboard_; }
  bool OpenInSpreadsheet(const std::string&) override { return false; }

 private:
  ui::DialogService* previous_;
  std::string clipboard_;
};

/// Why `path` cannot be written, as the system tells it: a folder in its
/// place, no permission, a full disk; empty when nothing is found. Leaves no
/// file behind.
std::string WhyNotWritable(const std::string& path) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return "it is a folder";
  const bool existed = std::filesystem::exists(path, ec);
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return std::strerror(errno);
  // A file made just now may be written to: a full disk says so here.
  const int wrote = existed ? 0 : static_cast<int>(::write(fd, "x", 1));
  const int write_error = errno;
  ::close(fd);
  if (!existed) ::unlink(path.c_str());
  if (wrote < 0) return std::strerror(write_error);
  struct statvfs disk {};
  const auto folder = std::filesystem::absolute(path).parent_path();
  if (::statvfs(folder.c_str(), &disk) == 0 && disk.f_bavail == 0) return std::strerror(ENOSPC);
  return "";
}

/// The report's rows, its statement opened as the report opens it, into a
/// workbook by the form's own export; returns the number of rows. The export
/// answers its failures with a message only, so a run that never reached
/// the closing question failed, and says so with what was shown.
long long WriteWorkbook(orbex::TF_RFinanceiroVendasExportacao& form, const std::string& path) {
  BatchDialogs dialogs;
  form.Q_Relatorio.Close();
  form.Q_Relatorio.Open();
  form.exportar_excel2(&form.Q_Relatorio, path);
  const long long rows = form.Q_Relatorio.RecordCount();
  form.Q_Relatorio.Close();
  const bool finished = !dialogs.messages.empty() &&
                        dialogs.messages.back() == "Exportação concluída! \r\nDeseja visualizar a planilha?";
  if (!finished) {
    // The cause first, then what the form showed.
    std::string said = WhyNotWritable(path);
    for (const auto& m : dialogs.messages) said += (said.empty() ? "" : " / ") + m;
    throw std::runtime_error("cannot write " + path + ": " + (said.empty() ? "the export did not finish" : said));
  }
  return rows;
}

/// The folder `path` goes into exists; else a message naming it.
std::optional<std::string> MissingFolder(const std::string& path) {
  const auto folder = std::filesystem::absolute(path).parent_path();
  std::error_code ec;
  if (std::filesystem::is_directory(folder, ec)) return std::nullopt;
  return "cannot write " + path + ": no folder " + folder.string();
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
  for (const std::string* out : {&options.pdf, &options.xlsx}) {
    if (out->empty()) continue;
    if (auto missing = MissingFolder(*out)) return Fail(*missing);
  }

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
    suitedb::EnableApplicationRole(handle, options.role_password);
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
    // A user who may see no company gets an empty report whatever the
    // filters: that is the cause to tell, not "0 rows".
    if (const auto [user, companies] = PermittedCompanies(); companies == 0) {
      const std::string who = user.empty() ? "the session has no user, so it" : "the user '" + user + "'";
      throw std::runtime_error(who + " may see no company (none is permitted in orbex.empresas_permitidas), " +
                               "so the report would be empty; check --user or USER NAME in the settings");
    }
    // The batch run keeps errors of the form's handlers to itself instead of
    // the module's error dialog; LibExit leaves this handler alone.
    ui::Application::Instance().OnException = [&](ui::Component*, const std::exception& e) { failure = e.what(); };
    ui::Owned<orbex::TF_RFinanceiroVendasExportacao> form(ui::Create<orbex::TF_RFinanceiroVendasExportacao>(nullptr));
    form->Show();
    if (!failure.empty()) throw std::runtime_error(failure);
    FillFilters(*form, options);

    if (!options.pdf.empty()) {
      long long details = 0;
      // Counts the detail lines printed; the form's own handler still runs first.
      auto form_handler = form->ppReport1.DetailBand().AfterPrint;
      form->ppReport1.DetailBand().AfterPrint = [&details, form_handler](rpt::Band& band) {
        if (form_handler) form_handler(band);
        ++details;
      };
      form->ppReport1.SetDeviceType("PDFFile");
      form->ppReport1.SetTextFileName(options.pdf);
      form->ppReport1.SetShowPrintDialog(false);
      const auto start = std::chrono::steady_clock::now();
      form->Q_Relatorio.Close();
      {
        reportcli::TerminalProgress progress(form->ppReport1);
        form->ppReport1.Print();
      }
      form->Q_Relatorio.Close();
      const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
      const int passes = form->ppReport1.NeedsTwoPasses() ? 2 : 1;
      std::printf("%lld rows, %d pages, %.2f s: %s\n", details / passes, form->ppReport1.PageCount(), took.count(),
                  options.pdf.c_str());
    }
    if (!options.xlsx.empty()) {
      const auto start = std::chrono::steady_clock::now();
      const long long rows = WriteWorkbook(*form, options.xlsx);
      const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
      std::printf("%lld rows, %.2f s: %s\n", rows, took.count(), options.xlsx.c_str());
    }
    form->Hide();
  } catch (const rpt::ReportCancelled&) {
    // Ctrl+C: the PDF device dropped its file; the exit status of an interrupt.
    Fail("cancelled");
    status = 130;
  } catch (const std::exception& e) {
    status = Fail(e.what());
  }
  orbex::ModuleShutdown();
  dbe::Engine::Instance().CloseConnection(handle);
  return status;
}
