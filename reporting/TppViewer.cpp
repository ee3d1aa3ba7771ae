// The viewer control: wraps the engine's viewer widget for the suite's forms.
#include "reporting/TppViewer.h"

#include "platform/ui/application.h"

namespace orbex {

TppViewer::TppViewer(ui::Component* owner, ui::Control* parent)
    : ui::Control(owner, new rpt::Viewer()), viewer_(static_cast<rpt::Viewer*>(Widget())) {
  // The viewer never takes the keyboard focus (the engine's widget refuses
  // it): the page-number box keeps it.
  if (parent) SetParent(parent);
  viewer_->OnPageChange = [this] { ui::Dispatch(this, OnPageChange, this); };
  viewer_->OnStatusChange = [this] { ui::Dispatch(this, OnStatusChange, this); };
  viewer_->OnSearchDone = [this](SearchOutcome outcome) { ui::Dispatch(this, OnSearchDone, this, outcome); };
  viewer_->OnPaintFailure = [](std::exception_ptr error) { ui::Application::Instance().HandleExceptionLater(error); };
}

void TppViewer::SetColor(ui::Color color) {
  ui::Control::SetColor(color);
  // The control's colour fills the space around the page; the paper keeps its own.
  viewer_->SetSurroundColor(ToRgb(color));
  viewer_->SetPaperColor(ToRgb(page_color_));
}

void TppViewer::SetPageColor(ui::Color color) {
  page_color_ = color;
  viewer_->SetPaperColor(ToRgb(color));
}

}  // namespace orbex
