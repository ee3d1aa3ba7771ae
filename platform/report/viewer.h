// The report viewer: a scroll area that shows one page of a report run at a
// time, with page navigation, zoom, status text and printing.
#pragma once

#include <QAbstractScrollArea>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "platform/report/report.h"
#include "platform/report/screen_device.h"

namespace rpt {

class Viewer : public QAbstractScrollArea {
 public:
  enum class ZoomSetting { PageWidth, WholePage, Percentage };

  explicit Viewer(QWidget* parent = nullptr);
  ~Viewer() override;

  /// The report whose runs the viewer shows; the viewer's screen device is
  /// attached to it (and detached from the previous one). Null detaches.
  void SetReport(Report* report);
  Report* GetReport() const { return report_; }
  ScreenDevice& Screen() { return screen_; }

  // Navigation. Page numbers are 1-based; going outside the run stays at its end.
  void FirstPage();
  void PriorPage();
  void NextPage();
  void LastPage();
  void GotoPage(int number);
  /// The page shown (0 before any run).
  int AbsolutePageNo() const { return page_no_; }
  int PageCount() const { return screen_.PageCount(); }
  /// "Página 2 de 5", or what the viewer is doing ("Gerando página 7",
  /// "Lendo registros: 5000 · páginas: 93", "Geração cancelada").
  const std::string& Status() const { return status_; }

  /// Whether the report is generating into the viewer.
  bool Running() const;
  /// Stops the run under way (the report's Cancel); the viewer is left empty.
  void Cancel();

  /// Fired when the page shown changes, and when the status text changes.
  std::function<void()> OnPageChange;
  std::function<void()> OnStatusChange;

  // Zoom
  ZoomSetting GetZoomSetting() const { return zoom_setting_; }
  void SetZoomSetting(ZoomSetting setting);
  int ZoomPercentage() const { return zoom_percentage_; }
  /// Sets the percentage and the setting to Percentage (100 is real size).
  void SetZoomPercentage(int percentage);
  /// Screen pixels per millimetre at the current zoom.
  double PixelsPerMm() const;

  /// Prints the report being viewed on the printer (its print dialog setting
  /// applies); the device type is put back afterwards.
  void Print();

  /// Height of the area the page is shown in (the scroll area's client height).
  int ClientHeight() const;
  /// Grey space around the page, in pixels (30 by default).
  void SetDeadSpace(int pixels);

  /// The viewer's scroll bars, in pixels; a position is kept within 0..maximum.
  enum class ScrollAxis { Vertical, Horizontal };
  int ScrollPosition(ScrollAxis axis) const;
  void SetScrollPosition(ScrollAxis axis, int position);
  int ScrollMaximum(ScrollAxis axis) const;
  int ScrollStep(ScrollAxis axis) const;
  /// The extent of the area the page is shown in along the axis.
  int ClientExtent(ScrollAxis axis) const;

  /// A failure while painting or resizing (a page file that cannot be read
  /// back): Qt cannot carry an exception, so it goes here; without a hook the
  /// page stays blank.
  std::function<void(std::exception_ptr)> OnPaintFailure;

  /// Colours as 0xRRGGBB: the space around the page, and the paper.
  void SetSurroundColor(std::uint32_t rgb);
  void SetPaperColor(std::uint32_t rgb);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  void PaintShownPage();
  void PageReceived(int number);
  /// A run's progress: shown in the status, and the window's pending events
  /// (paint, keys, clicks) handled, so it stays responsive and can cancel.
  void ShowProgress(const RunProgress& progress);
  void JobEnded();
  void ShowPage(int number);
  void SetStatus(std::string status);
  void UpdateScrollBars();
  std::string PageStatus() const;

  Report* report_ = nullptr;
  std::function<void(const RunProgress&)> report_progress_;  // the report's own, kept while attached
  ScreenDevice screen_;
  int page_no_ = 0;
  std::string status_;
  ZoomSetting zoom_setting_ = ZoomSetting::PageWidth;
  int zoom_percentage_ = 100;
  int dead_space_ = 30;
};

}  // namespace rpt
