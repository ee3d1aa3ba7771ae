// The viewer control: wraps the engine's viewer widget for the suite's forms.
// The only place the reporting folder touches Qt classes (the scroll bars and
// the colours), because the engine exposes its scroll area's as Qt's.
#include "reporting/TppViewer.h"

#include <QPalette>
#include <QScrollBar>

#include "platform/ui/application.h"

namespace orbex {

int TppViewer::ScrollBar::Position() const { return bar_->value(); }
void TppViewer::ScrollBar::SetPosition(int position) { bar_->setValue(position); }
int TppViewer::ScrollBar::Range() const { return bar_->maximum() + client_; }
int TppViewer::ScrollBar::Maximum() const { return bar_->maximum(); }
int TppViewer::ScrollBar::Increment() const { return bar_->singleStep(); }

TppViewer::TppViewer(ui::Component* owner, ui::Control* parent)
    : ui::Control(owner, new rpt::Viewer()), viewer_(static_cast<rpt::Viewer*>(Widget())) {
  // The viewer never takes the keyboard focus: the page-number box keeps it.
  viewer_->setFocusPolicy(Qt::NoFocus);
  if (parent) SetParent(parent);
  viewer_->OnPageChange = [this] { ui::Dispatch(this, OnPageChange, this); };
  viewer_->OnStatusChange = [this] { ui::Dispatch(this, OnStatusChange, this); };
}

void TppViewer::SetColor(ui::Color color) {
  // The control's colour fills the space around the page; the viewer paints
  // the paper in the Base role, which the plain control colour would take too.
  ui::Control::SetColor(color);
  viewer_->viewport()->setBackgroundRole(QPalette::Window);
  viewer_->viewport()->setAutoFillBackground(true);
  SetPageColor(page_color_);
}

void TppViewer::SetPageColor(ui::Color color) {
  page_color_ = color;
  QPalette palette = viewer_->palette();
  palette.setColor(QPalette::Base, QColor(static_cast<QRgb>(ToRgb(color))));
  viewer_->setPalette(palette);
  viewer_->viewport()->update();
}

TppViewer::ScrollBar TppViewer::VertScrollBar() const { return ScrollBar(viewer_->verticalScrollBar(), viewer_->ClientHeight()); }
TppViewer::ScrollBar TppViewer::HorzScrollBar() const { return ScrollBar(viewer_->horizontalScrollBar(), viewer_->viewport()->width()); }

}  // namespace orbex
