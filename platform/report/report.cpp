// The report definition and its print operations: choosing devices and
// running the generator into them.
#include "platform/report/report.h"

#include <algorithm>

#include "platform/report/device.h"
#include "platform/report/generator.h"
#include "platform/report/pdf_device.h"
#include "platform/report/printer_device.h"
#include "platform/report/report_error.h"

namespace rpt {

Report::Report(std::string name)
    : name_(std::move(name)),
      paper_width_(210.0),
      paper_height_(297.0),
      margin_top_(6.35),
      margin_bottom_(6.35),
      margin_left_(6.35),
      margin_right_(6.35),
      header_(BandKind::PageHeader, "header"),
      detail_(BandKind::Detail, "detail"),
      summary_(BandKind::Summary, "summary"),
      footer_(BandKind::PageFooter, "footer") {}

Report::~Report() = default;

Mm Report::PageWidth() const {
  return orientation_ == Orientation::Portrait ? paper_width_ : paper_height_;
}
Mm Report::PageHeight() const {
  return orientation_ == Orientation::Portrait ? paper_height_ : paper_width_;
}

void Report::SetMargins(Mm top, Mm bottom, Mm left, Mm right) {
  margin_top_ = top, margin_bottom_ = bottom, margin_left_ = left, margin_right_ = right;
}

void Report::SetPassSetting(int passes) {
  if (passes != 1 && passes != 2)
    throw ReportError("A report runs in one or two passes, not " + std::to_string(passes));
  passes_ = passes;
}

void Report::SetDeviceType(const std::string& type) {
  if (type != "Screen" && type != "Printer" && type != "PDFFile")
    throw ReportError("Unknown device type '" + type + "' (Screen, Printer or PDFFile)");
  device_type_ = type;
}

Group& Report::AddGroup(std::string name) {
  groups_.push_back(std::make_unique<Group>(std::move(name)));
  return *groups_.back();
}

Component* Report::FindComponent(std::string_view name) const {
  for (const Band* band : {&header_, &detail_, &summary_, &footer_})
    if (Component* c = band->FindComponent(name)) return c;
  for (const auto& g : groups_) {
    if (Component* c = g->HeaderBand().FindComponent(name)) return c;
    if (Component* c = g->FooterBand().FindComponent(name)) return c;
  }
  return nullptr;
}

bool Report::NeedsTwoPasses() const {
  if (passes_ == 2) return true;
  auto counts = [](const Band& band) {
    return std::any_of(band.Components().begin(), band.Components().end(), [](const auto& c) {
      auto* v = dynamic_cast<const SystemVariable*>(c.get());
      return v && v->Visible() && v->NeedsPageCount();
    });
  };
  if (counts(header_) || counts(detail_) || counts(summary_) || counts(footer_)) return true;
  return std::any_of(groups_.begin(), groups_.end(),
                     [&](const auto& g) { return counts(g->HeaderBand()) || counts(g->FooterBand()); });
}

void Report::AttachDevice(Device* device) {
  if (std::find(attached_.begin(), attached_.end(), device) == attached_.end()) attached_.push_back(device);
}

void Report::DetachDevice(Device* device) {
  std::erase(attached_, device);
}

void Report::Print() {
  if (device_type_ == "Screen") {
    if (attached_.empty()) throw ReportError("Report '" + name_ + "' has no screen to print to");
    Run(attached_);
  } else if (device_type_ == "Printer") {
    PrinterDevice printer(PageWidth(), PageHeight());
    // A cancelled dialog prints nothing and is no error.
    if (show_print_dialog_ && !printer.ExecPrintDialog()) return;
    Run({&printer});
  } else {
    if (text_file_name_.empty()) throw ReportError("Report '" + name_ + "' has no output file name");
    PdfDevice pdf(text_file_name_, pdf_);
    Run({&pdf});
  }
}

void Report::PrintToDevices() {
  Run(attached_);
}

void Report::PrintTo(Device& device) {
  Run({&device});
}

void Report::Run(const std::vector<Device*>& devices) {
  // A window that keeps itself responsive during a run must not start another.
  if (running_) throw ReportError("Report '" + name_ + "' is already running");
  running_ = true;
  cancel_requested_.store(false);
  struct RunningFlag {
    bool& flag;
    ~RunningFlag() { flag = false; }
  } running{running_};
  if (BeforePrint) BeforePrint(*this);
  Generator generator(*this);
  bool started = false;
  try {
    generator.Run([&](std::shared_ptr<const Page> page) {
      if (!started) {
        // Devices start with the first page: by then the first pass (if
        // any) has counted the pages.
        const JobInfo job{name_, PageWidth(), PageHeight(), page->page_count};
        for (Device* d : devices) d->StartJob(job);
        started = true;
      }
      for (Device* d : devices) d->ReceivePage(page);
    });
    for (Device* d : devices) d->EndJob();
  } catch (...) {
    if (started)
      for (Device* d : devices) d->CancelJob();
    // A statement stopped on request fails with the database's own error:
    // the run was cancelled all the same.
    if (cancel_requested_.load()) throw ReportCancelled();
    throw;
  }
  page_count_ = generator.PageCount();
  if (AfterPrint) AfterPrint(*this);
}

}  // namespace rpt
