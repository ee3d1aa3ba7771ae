// The report viewer: a scroll area that shows one page of a report run at a
// time, with page navigation, zoom, status text and printing.
#pragma once

#include <QAbstractScrollArea>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/report/report.h"
#include "platform/report/screen_device.h"
#include "platform/report/text_search.h"

namespace rpt {

class ThumbnailStrip;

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
  /// Shows the page status again ("Página 2 de 5") after a run of the report
  /// into another device (a PDF saved from the window) showed its progress here.
  void RefreshStatus();

  // Text search (viewer_search.cpp)
  enum class SearchOutcome { Found, NotFound };
  /// Looks for `text` without regard to case or accents: from the hit shown
  /// when the text is the same, else from the top (or, backwards, the end)
  /// of the page shown; forwards or backwards, round the end of the run.
  /// The page of the hit is shown with the hit marked. The pages are read
  /// in short slices between the window's events, so a report of thousands
  /// of pages never stalls the window; OnSearchDone tells the outcome. False
  /// (and nothing done) while the report generates or when `text` holds
  /// nothing to look for.
  bool Find(const std::string& text, bool forward = true);
  bool Searching() const;
  /// Stops a search under way (a new report run does too); the hit shown stays.
  void CancelSearch();
  /// The hit marked on its page, if any.
  const std::optional<SearchHit>& Hit() const { return hit_; }
  std::function<void(SearchOutcome)> OnSearchDone;

  // Thumbnails (thumbnail_strip.h)
  /// A strip of small pages at the left; a click shows that page. On at
  /// SetReport when the report's Thumbnails setting is on.
  void SetThumbnailsVisible(bool visible);
  bool ThumbnailsVisible() const;
  ThumbnailStrip* Thumbnails() const { return thumbnails_; }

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
  void PlaceThumbnails();
  // Search slices (viewer_search.cpp)
  struct SearchState {
    std::string text;
    std::u32string folded;
    bool forward = true;
    int next_page = 0;         // the page the next slice reads first
    int pages_left = 0;        // pages still to read before the search gives up
    bool running = false;
    unsigned generation = 0;   // a slice of an older search does nothing
  };
  void SearchSlice(unsigned generation);
  void EndSearch(std::optional<SearchHit> hit);
  void ShowHit(const SearchHit& hit);

  Report* report_ = nullptr;
  std::function<void(const RunProgress&)> report_progress_;  // the report's own, kept while attached
  ScreenDevice screen_;
  int page_no_ = 0;
  std::string status_;
  ZoomSetting zoom_setting_ = ZoomSetting::PageWidth;
  int zoom_percentage_ = 100;
  int dead_space_ = 30;
  SearchState search_;
  std::optional<SearchHit> hit_;
  ThumbnailStrip* thumbnails_ = nullptr;
};

}  // namespace rpt
