// The report definition: paper and margins, passes, device choice, data
// pipeline, bands and groups, and the operations that print it.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/date_time.h"
#include "platform/report/band.h"
#include "platform/report/pipeline.h"
#include "platform/report/units.h"

namespace rpt {

class Device;

enum class Orientation { Portrait, Landscape };

/// Settings of the PDF device. Fonts are always embedded as subsets and
/// pictures compressed without loss.
struct PdfSettings {
  std::string title;   ///< document title; the report's name when empty
  std::string author;  ///< the document's creator entry
};

/// How far a run is: reported about ten times a second while it goes on.
struct RunProgress {
  int pass = 1;              ///< 1, or 2 for the second of two passes
  int passes = 1;
  long long rows_read = 0;   ///< rows the pass has read so far
  int pages_made = 0;        ///< pages the pass has laid out so far
};

/// A banded report. Printing never changes the definition: the generator
/// reads it and produces pages; devices draw the pages.
class Report {
 public:
  explicit Report(std::string name = "");
  ~Report();
  Report(const Report&) = delete;
  Report& operator=(const Report&) = delete;

  const std::string& Name() const { return name_; }

  // Paper
  /// Paper size as it stands upright (A4: 210.079 × 296.863).
  void SetPaperSize(Mm width, Mm height) { paper_width_ = width, paper_height_ = height; }
  void SetOrientation(Orientation o) { orientation_ = o; }
  Orientation GetOrientation() const { return orientation_; }
  /// Page size after orientation.
  Mm PageWidth() const;
  Mm PageHeight() const;
  void SetMargins(Mm top, Mm bottom, Mm left, Mm right);
  Mm MarginTop() const { return margin_top_; }
  Mm MarginBottom() const { return margin_bottom_; }
  Mm MarginLeft() const { return margin_left_; }
  Mm MarginRight() const { return margin_right_; }
  /// Printable width: what a band-width line spans.
  Mm PrintableWidth() const { return PageWidth() - margin_left_ - margin_right_; }

  // Run settings
  /// 1 or 2. With 2 (or whenever the page count is printed) a first pass
  /// counts the pages before the pages are made.
  int PassSetting() const { return passes_; }
  void SetPassSetting(int passes);
  /// "Screen", "Printer" or "PDFFile"; anything else is refused.
  const std::string& DeviceType() const { return device_type_; }
  void SetDeviceType(const std::string& type);
  /// Output file of the "PDFFile" device.
  const std::string& TextFileName() const { return text_file_name_; }
  void SetTextFileName(std::string name) { text_file_name_ = std::move(name); }
  bool ShowPrintDialog() const { return show_print_dialog_; }
  void SetShowPrintDialog(bool on) { show_print_dialog_ = on; }
  /// Pages cached: the screen keeps the pages of a run for navigation.
  bool CachePages() const { return cache_pages_; }
  void SetCachePages(bool on) { cache_pages_ = on; }
  /// Thumbnails: a viewer of the report shows a strip of small pages beside the page.
  bool Thumbnails() const { return thumbnails_; }
  void SetThumbnails(bool on) { thumbnails_ = on; }
  PdfSettings& PDFSettings() { return pdf_; }
  const PdfSettings& PDFSettings() const { return pdf_; }
  /// Text of a page number with page count; %1 the number, %2 the count.
  const std::string& PageNoDescFormat() const { return page_no_desc_; }
  void SetPageNoDescFormat(std::string format) { page_no_desc_ = std::move(format); }
  /// The printing date and time shown by system variables; the clock's when unset.
  void SetPrintDateTime(std::optional<dbe::DateTime> when) { print_date_time_ = when; }
  std::optional<dbe::DateTime> PrintDateTimeOverride() const { return print_date_time_; }

  // Data and layout
  DBPipeline* DataPipeline() const { return pipeline_; }
  void SetDataPipeline(DBPipeline* pipeline) { pipeline_ = pipeline; }
  Band& HeaderBand() { return header_; }
  Band& DetailBand() { return detail_; }
  Band& SummaryBand() { return summary_; }
  Band& FooterBand() { return footer_; }
  const Band& HeaderBand() const { return header_; }
  const Band& DetailBand() const { return detail_; }
  const Band& SummaryBand() const { return summary_; }
  const Band& FooterBand() const { return footer_; }
  /// Adds a group inside the groups already there (the first is outermost).
  Group& AddGroup(std::string name);
  const std::vector<std::unique_ptr<Group>>& Groups() const { return groups_; }
  /// A component of any band or group band, by name; nullptr when none.
  Component* FindComponent(std::string_view name) const;
  /// Whether a first pass is needed (two passes set, or a page count printed).
  bool NeedsTwoPasses() const;

  /// Called about ten times a second while a run goes on, also while the
  /// database still runs the statement (a window keeps itself responsive
  /// here). Runs on the thread of the run.
  std::function<void(const RunProgress&)> OnProgress;
  /// Asks the run under way to stop soon (within the next row, or the
  /// database's next progress check); the run then ends with
  /// ReportCancelled and its devices drop what they began. Safe from a
  /// signal handler or another thread. A request made with no run under
  /// way is forgotten when the next run starts.
  void Cancel() { cancel_requested_.store(true); }
  bool CancelRequested() const { return cancel_requested_.load(); }
  /// Whether a run is under way.
  bool Running() const { return running_; }

  /// Runs before each generation (preview, print, PDF), before the pipeline opens.
  std::function<void(Report&)> BeforePrint;
  std::function<void(Report&)> AfterPrint;

  // Printing
  /// Prints to the device of DeviceType(): the attached screen devices,
  /// the printer (with the print dialog when asked) or the PDF file.
  void Print();
  /// Runs the report into the devices attached to it (the viewer's screen).
  void PrintToDevices();
  /// Runs the report into `device` whatever the device type (PNG, a test's device).
  void PrintTo(Device& device);
  void AttachDevice(Device* device);
  void DetachDevice(Device* device);
  /// Pages of the last run (0 before any run).
  int PageCount() const { return page_count_; }

 private:
  void Run(const std::vector<Device*>& devices);

  std::string name_;
  Mm paper_width_, paper_height_;
  Orientation orientation_ = Orientation::Portrait;
  Mm margin_top_, margin_bottom_, margin_left_, margin_right_;
  int passes_ = 1;
  std::string device_type_ = "Screen";
  std::string text_file_name_;
  bool show_print_dialog_ = true;
  bool cache_pages_ = true;
  bool thumbnails_ = false;
  PdfSettings pdf_;
  std::string page_no_desc_ = "Página %1 de %2";
  std::optional<dbe::DateTime> print_date_time_;
  DBPipeline* pipeline_ = nullptr;
  Band header_, detail_, summary_, footer_;
  std::vector<std::unique_ptr<Group>> groups_;
  std::vector<Device*> attached_;
  int page_count_ = 0;
  std::atomic<bool> cancel_requested_{false};
  bool running_ = false;
};

}  // namespace rpt
