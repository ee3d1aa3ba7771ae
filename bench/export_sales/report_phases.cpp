// The report form's run taken apart into its phases, each timed on its own.
#include "bench/export_sales/report_phases.h"

#include <time.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "data/DataModule_Library.h"
#include "module/ModuleLifecycle.h"
#include "platform/db/format_settings.h"
#include "platform/report/device.h"
#include "platform/report/pdf_device.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "suite_db/settings.h"
#include "suite_db/suite_database.h"

namespace benchexport {
namespace {

dbe::DateTime Date(const std::string& text) {
  const auto date = dbe::TryStrToDateTime(text);
  if (!date) throw std::invalid_argument("not a date DD/MM/YYYY: " + text);
  return *date;
}

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

/// Times `work` in wall and processor seconds.
template <typename Work>
void Timed(PhaseFigures& f, Work&& work) {
  const auto start = std::chrono::steady_clock::now();
  const double cpu_start = CpuSeconds();
  work();
  f.cpu_seconds = CpuSeconds() - cpu_start;
  f.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// A device that takes every page and keeps none: what remains of a run is the layout.
class DiscardDevice : public rpt::Device {
 public:
  void StartJob(const rpt::JobInfo&) override {}
  void ReceivePage(std::shared_ptr<const rpt::Page>) override { ++pages_; }
  void EndJob() override {}
  void CancelJob() override {}
  int Pages() const { return pages_; }

 private:
  int pages_ = 0;
};

/// Passes every call on to a device and adds up the wall time spent inside it.
class TimedDevice : public rpt::Device {
 public:
  explicit TimedDevice(rpt::Device& inner) : inner_(inner) {}
  void StartJob(const rpt::JobInfo& job) override {
    Time([&] { inner_.StartJob(job); });
  }
  void ReceivePage(std::shared_ptr<const rpt::Page> page) override {
    Time([&] { inner_.ReceivePage(std::move(page)); });
  }
  void EndJob() override {
    Time([&] { inner_.EndJob(); });
  }
  void CancelJob() override { inner_.CancelJob(); }
  double Seconds() const { return seconds_; }

 private:
  template <typename Call>
  void Time(Call&& call) {
    const auto start = std::chrono::steady_clock::now();
    call();
    seconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  rpt::Device& inner_;
  double seconds_ = 0;
};

/// Counts the detail bands a run prints, keeping the form's own handler.
class DetailCounter {
 public:
  explicit DetailCounter(rpt::Report& report) : band_(report.DetailBand()), form_handler_(band_.AfterPrint) {
    band_.AfterPrint = [this](rpt::Band& b) {
      ++details_;
      if (form_handler_) form_handler_(b);
    };
  }
  ~DetailCounter() { band_.AfterPrint = form_handler_; }
  long long Details() const { return details_; }

 private:
  rpt::Band& band_;
  std::function<void(rpt::Band&)> form_handler_;
  long long details_ = 0;
};

/// Figures of a report run: rows are the details of one pass.
PhaseFigures ReportRun(rpt::Report& report, const std::function<void()>& run) {
  PhaseFigures f;
  DetailCounter counter(report);
  Timed(f, run);
  f.passes = report.NeedsTwoPasses() ? 2 : 1;
  f.rows = counter.Details() / f.passes;
  f.pages = report.PageCount();
  return f;
}

std::string NumberText(double v) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

}  // namespace

ReportSession::ReportSession(const std::string& db_file, const ReportFilters& filters) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  ui::Application::Instance();
  // Errors of the form's handlers come here instead of a dialog, as in orbex-report.
  auto catch_errors = [this] {
    ui::Application::Instance().OnException = [this](ui::Component*, const std::exception& e) {
      failure_ = e.what();
    };
  };
  catch_errors();
  const suitedb::Settings settings = suitedb::LoadSettings();
  suitedb::Install();
  dbe::ParameterList params{"SERVER NAME=" + db_file, "USER NAME=" + settings.user_name};
  if (!settings.password.empty()) params.Add("PASSWORD=" + settings.password);
  handle_ = suitedb::OpenSuiteDatabase(params);
  try {
    orbex::ModuleStartup();
    orbex::DBSync(handle_);
    orbex::DataModule_Library->SetEmpresa(filters.company > 0 ? filters.company : 1);
    catch_errors();
    form_.reset(ui::Create<orbex::TF_RFinanceiroVendasExportacao>(nullptr));
    form_->Show();
    if (!failure_.empty()) throw std::runtime_error(failure_);
    auto& form = *form_;
    form.DBLookupComboBox1->SetKeyValue(dbe::Value(filters.company));
    form.edtNaturezaOperacao->SetText("0");
    form.edtNaturezaOperacaoExit(form.edtNaturezaOperacao);
    form.VuvadeDateTimeEdit1->SetDate(Date(filters.from));
    form.VuvadeDateTimeEdit2->SetDate(Date(filters.to));
    form.RadioGroup1->SetItemIndex(0);  // the bill-of-lading date
    form.rgImpressao->SetItemIndex(1);  // DUE numbers
    form.chkImprimirNumeroCtrCCambio->SetChecked(filters.contract_numbers);
  } catch (...) {
    form_.reset();
    orbex::ModuleShutdown();
    dbe::Engine::Instance().CloseConnection(handle_);
    throw;
  }
}

ReportSession::~ReportSession() {
  if (form_) form_->Hide();
  form_.reset();
  orbex::ModuleShutdown();
  dbe::Engine::Instance().CloseConnection(handle_);
}

PhaseFigures RunQuery(ReportSession& session) {
  auto& form = session.Form();
  PhaseFigures f;
  // The report reads the rows from the database once; with two passes the
  // first keeps them for the second (reading them back is the layout's).
  f.passes = form.ppReport1.NeedsTwoPasses() ? 2 : 1;
  const auto mode = f.passes == 2 ? rpt::DBPipeline::PassMode::Record : rpt::DBPipeline::PassMode::Read;
  std::vector<dbe::Value> row;
  form.Q_Relatorio.Close();
  Timed(f, [&] {
    // The report's own pipeline: it opens Q_Relatorio (the before-open
    // handler rewrites and binds the statement) and copies every row.
    form.ppRelatorio.BeginPass(mode);
    while (form.ppRelatorio.ReadRow(row)) ++f.rows;
    form.ppRelatorio.EndPass();
    form.ppRelatorio.DropRows();
  });
  return f;
}

PhaseFigures RunLayout(ReportSession& session) {
  auto& form = session.Form();
  DiscardDevice device;
  form.Q_Relatorio.Close();
  return ReportRun(form.ppReport1, [&] { form.ppReport1.PrintTo(device); });
}

PhaseFigures RunPdf(ReportSession& session, const std::string& pdf_file) {
  auto& form = session.Form();
  auto& report = form.ppReport1;
  report.SetDeviceType("PDFFile");
  report.SetTextFileName(pdf_file);
  report.SetShowPrintDialog(false);
  form.Q_Relatorio.Close();
  // What Print() does for the device type "PDFFile", with the device's own
  // calls timed so that the PDF's share comes from this very run.
  rpt::PdfDevice pdf(report.TextFileName(), report.PDFSettings());
  TimedDevice timed(pdf);
  PhaseFigures f = ReportRun(report, [&] { report.PrintTo(timed); });
  f.device_seconds = timed.Seconds();
  return f;
}

std::vector<std::string> StatementArguments(ReportSession& session) {
  auto& form = session.Form();
  form.Q_Relatorio.Close();
  form.Q_RelatorioBeforeOpen(form.Q_Relatorio);
  std::vector<std::string> args;
  const dbe::Params& params = form.Q_Relatorio.GetParams();
  for (int i = 0; i < params.Count(); ++i) {
    const dbe::Param& p = params.Items(i);
    const dbe::Value& v = p.GetValue();
    std::string arg;
    if (const auto* d = v.IfDateTime()) {
      arg = p.Name() + ":date=" + d->ToIso();
    } else if (const auto* x = v.IfFloat()) {
      arg = p.Name() + ":number=" + NumberText(*x);
    } else if (const auto* n = v.IfInteger()) {
      arg = p.Name() + ":number=" + std::to_string(*n);
    } else if (const auto* t = v.IfText()) {
      arg = p.Name() + "=" + *t;
    } else {
      throw std::runtime_error("parameter " + p.Name() + " has no value orbex-sql can bind");
    }
    args.push_back("--param");
    args.push_back(arg);
  }
  args.push_back(form.Q_Relatorio.SQL().Text());
  return args;
}

std::string FormatFigures(const PhaseFigures& f) {
  char buf[160];
  std::snprintf(buf, sizeof buf, "%.6f %.6f %lld %d %d %.6f\n", f.seconds, f.cpu_seconds, f.rows, f.pages,
                f.passes, f.device_seconds);
  return buf;
}

bool ParseFigures(const std::string& line, PhaseFigures& f) {
  return std::sscanf(line.c_str(), "%lf %lf %lld %d %d %lf", &f.seconds, &f.cpu_seconds, &f.rows, &f.pages,
                     &f.passes, &f.device_seconds) == 6;
}

}  // namespace benchexport
