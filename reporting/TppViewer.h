// The report viewer as a control of the suite's forms: the engine's viewer
// widget with its page navigation, zoom, print, status and scroll bars, and
// page-change and status-change events that run through the form dispatcher.
#pragma once

#include "platform/report/viewer.h"
#include "platform/ui/control.h"

namespace orbex {

class TppViewer : public ui::Control {
 public:
  using ZoomSetting = rpt::Viewer::ZoomSetting;

  /// One of the viewer's scroll bars. Positions are kept within the range by the bar.
  class ScrollBar {
   public:
    ScrollBar(rpt::Viewer* viewer, rpt::Viewer::ScrollAxis axis) : viewer_(viewer), axis_(axis) {}
    int Position() const { return viewer_->ScrollPosition(axis_); }
    void SetPosition(int position) { viewer_->SetScrollPosition(axis_, position); }
    /// The whole scrollable length (maximum + the client extent); "bottom" is Range - ClientHeight.
    int Range() const { return Maximum() + viewer_->ClientExtent(axis_); }
    int Maximum() const { return viewer_->ScrollMaximum(axis_); }
    int Increment() const { return viewer_->ScrollStep(axis_); }

   private:
    rpt::Viewer* viewer_;
    rpt::Viewer::ScrollAxis axis_;
  };

  explicit TppViewer(ui::Component* owner, ui::Control* parent = nullptr);

  rpt::Viewer& Viewer() const { return *viewer_; }
  void SetReport(rpt::Report* report) { viewer_->SetReport(report); }
  rpt::Report* Report() const { return viewer_->GetReport(); }

  void FirstPage() { viewer_->FirstPage(); }
  void PriorPage() { viewer_->PriorPage(); }
  void NextPage() { viewer_->NextPage(); }
  void LastPage() { viewer_->LastPage(); }
  void GotoPage(int number) { viewer_->GotoPage(number); }
  int AbsolutePageNo() const { return viewer_->AbsolutePageNo(); }
  int PageCount() const { return viewer_->PageCount(); }
  const std::string& Status() const { return viewer_->Status(); }

  ZoomSetting GetZoomSetting() const { return viewer_->GetZoomSetting(); }
  void SetZoomSetting(ZoomSetting setting) { viewer_->SetZoomSetting(setting); }
  int ZoomPercentage() const { return viewer_->ZoomPercentage(); }
  void SetZoomPercentage(int percentage) { viewer_->SetZoomPercentage(percentage); }
  void SetDeadSpace(int pixels) { viewer_->SetDeadSpace(pixels); }

  /// Whether the report is generating; Cancel stops it and leaves the viewer empty.
  bool Running() const { return viewer_->Running(); }
  void Cancel() { viewer_->Cancel(); }

  /// Prints the report being viewed on the printer.
  void Print() { viewer_->Print(); }
  /// The page status again, after the report ran into another device.
  void RefreshStatus() { viewer_->RefreshStatus(); }

  // Text search and thumbnails (beyond the suite's viewer; see rpt::Viewer)
  using SearchOutcome = rpt::Viewer::SearchOutcome;
  /// Looks for the text from the hit shown (or the page shown), forwards or
  /// backwards; false when refused (the report still generates, nothing to look for).
  bool Find(const std::string& text, bool forward = true) { return viewer_->Find(text, forward); }
  bool Searching() const { return viewer_->Searching(); }
  const std::optional<rpt::SearchHit>& Hit() const { return viewer_->Hit(); }
  bool ThumbnailsVisible() const { return viewer_->ThumbnailsVisible(); }
  /// The outcome of a search, through the form dispatcher.
  std::function<void(ui::Component* sender, SearchOutcome outcome)> OnSearchDone;

  ScrollBar VertScrollBar() const { return ScrollBar(viewer_, rpt::Viewer::ScrollAxis::Vertical); }
  ScrollBar HorzScrollBar() const { return ScrollBar(viewer_, rpt::Viewer::ScrollAxis::Horizontal); }
  int ClientHeight() const { return viewer_->ClientHeight(); }

  bool CanFocus() const override { return false; }
  /// The colour around the pages (the page keeps its own colour).
  void SetColor(ui::Color color) override;
  /// The colour of the paper.
  void SetPageColor(ui::Color color);

  NotifyEvent OnPageChange, OnStatusChange;

 private:
  rpt::Viewer* viewer_;
  ui::Color page_color_ = ui::clWindow;
};

}  // namespace orbex
