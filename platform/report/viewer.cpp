// The viewer widget.
#include "platform/report/viewer.h"

#include <QCoreApplication>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

#include "platform/report/page_painter.h"
#include "platform/report/report.h"
#include "platform/report/thumbnail_strip.h"

namespace rpt {

namespace {
constexpr int kLineIncrement = 16;  // pixels per scroll-bar arrow step
}

Viewer::Viewer(QWidget* parent) : QAbstractScrollArea(parent) {
  setFrameShape(QFrame::NoFrame);
  setFocusPolicy(Qt::NoFocus);
  viewport()->setBackgroundRole(QPalette::Dark);
  viewport()->setAutoFillBackground(true);
  screen_.OnPageReceived = [this](int number) { PageReceived(number); };
  screen_.OnJobEnded = [this] { JobEnded(); };
  horizontalScrollBar()->setSingleStep(kLineIncrement);
  verticalScrollBar()->setSingleStep(kLineIncrement);
}

Viewer::~Viewer() {
  SetReport(nullptr);
}

void Viewer::SetReport(Report* report) {
  if (report_) {
    report_->DetachDevice(&screen_);
    report_->OnProgress = std::move(report_progress_);
  }
  report_ = report;
  CancelSearch();
  hit_.reset();
  SetThumbnailsVisible(report_ && report_->Thumbnails());
  if (report_) {
    report_->AttachDevice(&screen_);
    report_progress_ = std::move(report_->OnProgress);
    report_->OnProgress = [this](const RunProgress& progress) {
      if (report_progress_) report_progress_(progress);
      ShowProgress(progress);
    };
  }
  screen_.Clear();
  page_no_ = 0;
  if (thumbnails_) thumbnails_->PagesChanged();
  UpdateScrollBars();
  viewport()->update();
}

void Viewer::PageReceived(int number) {
  // The first page shows as soon as it is made; the status follows the run.
  if (number == 1) {
    // A new run: what was found in the last one is gone.
    CancelSearch();
    hit_.reset();
    ShowPage(1);
  }
  if (thumbnails_) thumbnails_->PagesChanged();
  SetStatus("Gerando página " + std::to_string(number));
}

void Viewer::JobEnded() {
  if (page_no_ > screen_.PageCount()) page_no_ = 0;
  if (screen_.PageCount() == 0) hit_.reset();
  if (thumbnails_) thumbnails_->PagesChanged();
  if (page_no_ == 0 && screen_.PageCount() > 0) ShowPage(1);
  SetStatus(report_ && report_->CancelRequested() ? "Geração cancelada" : PageStatus());
  UpdateScrollBars();
  viewport()->update();
}

void Viewer::ShowProgress(const RunProgress& progress) {
  if (report_ && report_->CancelRequested()) return;
  if (progress.pass < progress.passes)
    SetStatus("Lendo registros: " + std::to_string(progress.rows_read) +
              " · páginas: " + std::to_string(progress.pages_made));
  else
    SetStatus("Gerando página " + std::to_string(progress.pages_made + 1) +
              " · registros: " + std::to_string(progress.rows_read));
  QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

bool Viewer::Running() const {
  return report_ && report_->Running();
}

void Viewer::Cancel() {
  if (!Running()) return;
  report_->Cancel();
  // The run notices at its next row or database check; the screen drops
  // its pages then. The status says so at once.
  SetStatus("Geração cancelada");
}

std::string Viewer::PageStatus() const {
  if (screen_.PageCount() == 0) return "";
  return "Página " + std::to_string(page_no_) + " de " + std::to_string(screen_.PageCount());
}

void Viewer::SetStatus(std::string status) {
  if (status == status_) return;
  status_ = std::move(status);
  if (OnStatusChange) OnStatusChange();
}

void Viewer::ShowPage(int number) {
  if (screen_.PageCount() == 0) return;
  number = std::clamp(number, 1, screen_.PageCount());
  const bool changed = number != page_no_;
  page_no_ = number;
  UpdateScrollBars();
  viewport()->update();
  if (thumbnails_) thumbnails_->SetCurrentPage(number);
  if (changed && OnPageChange) OnPageChange();
  if (!screen_.Running()) SetStatus(PageStatus());
}

void Viewer::FirstPage() {
  ShowPage(1);
}
void Viewer::PriorPage() {
  ShowPage(page_no_ - 1);
}
void Viewer::NextPage() {
  ShowPage(page_no_ + 1);
}
void Viewer::LastPage() {
  ShowPage(screen_.PageCount());
}
void Viewer::GotoPage(int number) {
  ShowPage(number);
}

void Viewer::SetZoomSetting(ZoomSetting setting) {
  zoom_setting_ = setting;
  UpdateScrollBars();
  viewport()->update();
}

void Viewer::SetZoomPercentage(int percentage) {
  zoom_percentage_ = std::clamp(percentage, 1, 1000);
  SetZoomSetting(ZoomSetting::Percentage);
}

double Viewer::PixelsPerMm() const {
  const auto page = screen_.GetPage(std::max(page_no_, 1));
  const double real = logicalDpiX() / 25.4;
  if (zoom_setting_ == ZoomSetting::Percentage || !page) return real * zoom_percentage_ / 100.0;
  const double width_fit = std::max(1, viewport()->width() - 2 * dead_space_) / page->width.Value();
  if (zoom_setting_ == ZoomSetting::PageWidth) return width_fit;
  const double height_fit = std::max(1, viewport()->height() - 2 * dead_space_) / page->height.Value();
  return std::min(width_fit, height_fit);
}

void Viewer::Print() {
  // Printing starts a run of its own: not while one is under way.
  if (!report_ || Running()) return;
  const std::string device = report_->DeviceType();
  report_->SetDeviceType("Printer");
  try {
    report_->Print();
  } catch (...) {
    report_->SetDeviceType(device);
    throw;
  }
  report_->SetDeviceType(device);
  RefreshStatus();
}

void Viewer::RefreshStatus() {
  if (!Running()) SetStatus(PageStatus());
}

void Viewer::SetThumbnailsVisible(bool visible) {
  if (visible && !thumbnails_) {
    thumbnails_ = new ThumbnailStrip(screen_, this);
    thumbnails_->OnPageChosen = [this](int number) { GotoPage(number); };
    thumbnails_->PagesChanged();
  }
  if (thumbnails_) thumbnails_->setVisible(visible);
  setViewportMargins(visible ? ThumbnailStrip::kStripWidth : 0, 0, 0, 0);
  PlaceThumbnails();
  UpdateScrollBars();
  viewport()->update();
}

bool Viewer::ThumbnailsVisible() const { return thumbnails_ && thumbnails_->isVisibleTo(this); }

void Viewer::PlaceThumbnails() {
  if (!thumbnails_) return;
  const QRect area = viewport()->geometry();
  thumbnails_->setGeometry(area.left() - ThumbnailStrip::kStripWidth, area.top(), ThumbnailStrip::kStripWidth,
                           area.height());
}

int Viewer::ClientHeight() const {
  return viewport()->height();
}

void Viewer::SetDeadSpace(int pixels) {
  dead_space_ = std::max(0, pixels);
  UpdateScrollBars();
  viewport()->update();
}

void Viewer::UpdateScrollBars() {
  const auto page = screen_.GetPage(std::max(page_no_, 1));
  const double k = PixelsPerMm();
  const int content_w = page ? static_cast<int>(page->width.Value() * k) + 2 * dead_space_ : 0;
  const int content_h = page ? static_cast<int>(page->height.Value() * k) + 2 * dead_space_ : 0;
  const QSize view = viewport()->size();
  horizontalScrollBar()->setRange(0, std::max(0, content_w - view.width()));
  horizontalScrollBar()->setPageStep(view.width());
  verticalScrollBar()->setRange(0, std::max(0, content_h - view.height()));
  verticalScrollBar()->setPageStep(view.height());
}

void Viewer::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  PlaceThumbnails();
  try {
    UpdateScrollBars();
  } catch (...) {
    if (OnPaintFailure) OnPaintFailure(std::current_exception());
  }
}

void Viewer::scrollContentsBy(int, int) {
  viewport()->update();
}

void Viewer::paintEvent(QPaintEvent*) {
  try {
    PaintShownPage();
  } catch (...) {
    // Nothing may unwind into Qt; the page stays blank.
    if (OnPaintFailure) OnPaintFailure(std::current_exception());
  }
}

void Viewer::PaintShownPage() {
  QPainter painter(viewport());
  const auto page = screen_.GetPage(page_no_);
  if (!page) return;
  const double k = PixelsPerMm();
  const int page_w = static_cast<int>(page->width.Value() * k),
            page_h = static_cast<int>(page->height.Value() * k);
  // A page narrower than the view stands in its middle.
  int x = dead_space_ - horizontalScrollBar()->value();
  if (page_w + 2 * dead_space_ < viewport()->width()) x = (viewport()->width() - page_w) / 2;
  const int y = dead_space_ - verticalScrollBar()->value();
  painter.fillRect(x + 3, y + 3, page_w, page_h, QColor(64, 64, 64));  // shadow
  painter.fillRect(x, y, page_w, page_h, palette().color(QPalette::Base));
  painter.translate(x, y);
  painter.setClipRect(0, 0, page_w, page_h);
  PaintPage(painter, *page, k);
  if (hit_ && hit_->page == page_no_) {
    // The search hit, marked as a highlighter would.
    const QRectF mark(hit_->area.left.Value() * k - 1, hit_->area.top.Value() * k - 1,
                      hit_->area.width.Value() * k + 2, hit_->area.height.Value() * k + 2);
    painter.fillRect(mark, QColor(255, 190, 0, 110));
    painter.setPen(QPen(QColor(230, 120, 0), 1));
    painter.drawRect(mark);
  }
}

namespace {
QScrollBar* BarOf(const Viewer& viewer, Viewer::ScrollAxis axis) {
  return axis == Viewer::ScrollAxis::Vertical ? viewer.verticalScrollBar() : viewer.horizontalScrollBar();
}
}  // namespace

int Viewer::ScrollPosition(ScrollAxis axis) const { return BarOf(*this, axis)->value(); }
void Viewer::SetScrollPosition(ScrollAxis axis, int position) { BarOf(*this, axis)->setValue(position); }
int Viewer::ScrollMaximum(ScrollAxis axis) const { return BarOf(*this, axis)->maximum(); }
int Viewer::ScrollStep(ScrollAxis axis) const { return BarOf(*this, axis)->singleStep(); }
int Viewer::ClientExtent(ScrollAxis axis) const {
  return axis == ScrollAxis::Vertical ? viewport()->height() : viewport()->width();
}

void Viewer::SetSurroundColor(std::uint32_t rgb) {
  // The viewport paints the space around the page in the Window role; the
  // page itself is painted in the Base role (SetPaperColor).
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, QColor(static_cast<QRgb>(rgb)));
  setPalette(palette);
  viewport()->setBackgroundRole(QPalette::Window);
  viewport()->setAutoFillBackground(true);
  viewport()->update();
}

void Viewer::SetPaperColor(std::uint32_t rgb) {
  QPalette palette = this->palette();
  palette.setColor(QPalette::Base, QColor(static_cast<QRgb>(rgb)));
  setPalette(palette);
  viewport()->update();
}

}  // namespace rpt
