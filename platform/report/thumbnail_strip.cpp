// Thumbnails: a list model whose pictures are drawn from the screen's page
// file on demand.
#include "platform/report/thumbnail_strip.h"

#include <QAbstractListModel>
#include <QPainter>

#include "platform/report/page_painter.h"
#include "platform/report/screen_device.h"

namespace rpt {

class ThumbnailModel : public QAbstractListModel {
 public:
  explicit ThumbnailModel(ScreenDevice& screen, QObject* parent)
      : QAbstractListModel(parent), screen_(screen), cache_(400) {}

  int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : rows_; }

  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid()) return {};
    const int number = index.row() + 1;
    if (role == Qt::DisplayRole) return QString::number(number);
    if (role == Qt::TextAlignmentRole) return int(Qt::AlignHCenter | Qt::AlignTop);
    if (role == Qt::DecorationRole) {
      try {
        return Picture(number);
      } catch (...) {
        // A page file that cannot be read back: no picture (the viewer
        // reports the failure when it shows that page).
        return {};
      }
    }
    return {};
  }

  /// Follows the screen's page count: pages added at the end are inserted,
  /// anything else starts the list anew.
  void Sync() {
    const int count = screen_.PageCount();
    if (count > rows_ && rows_ > 0) {
      beginInsertRows({}, rows_, count - 1);
      rows_ = count;
      endInsertRows();
    } else if (count != rows_ || count == 0) {
      beginResetModel();
      rows_ = count;
      cache_.clear();
      endResetModel();
    }
  }

  QImage Picture(int number) const {
    if (QImage* cached = cache_.object(number)) return *cached;
    const auto page = screen_.GetPage(number);
    if (!page) return {};
    const double dpi = ThumbnailStrip::kPictureWidth * 25.4 / page->width.Value();
    QImage image = RenderPage(*page, dpi);
    // A thin frame, as paper on the grey around it.
    QPainter painter(&image);
    painter.setPen(QColor(96, 96, 96));
    painter.drawRect(image.rect().adjusted(0, 0, -1, -1));
    painter.end();
    cache_.insert(number, new QImage(image));
    return image;
  }

 private:
  ScreenDevice& screen_;
  int rows_ = 0;
  mutable QCache<int, QImage> cache_;
};

ThumbnailStrip::ThumbnailStrip(ScreenDevice& screen, QWidget* parent)
    : QListView(parent), model_(new ThumbnailModel(screen, this)) {
  setModel(model_);
  setViewMode(QListView::ListMode);
  setFlow(QListView::TopToBottom);
  setUniformItemSizes(true);
  setSpacing(6);
  setIconSize(QSize(kPictureWidth, kPictureWidth * 3 / 2));
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The page-number box of a preview keeps the keyboard; the strip is for the mouse.
  setFocusPolicy(Qt::NoFocus);
  setFixedWidth(kStripWidth);
  QObject::connect(this, &QListView::clicked, this, [this](const QModelIndex& index) {
    if (index.isValid() && OnPageChosen) OnPageChosen(index.row() + 1);
  });
}

void ThumbnailStrip::PagesChanged() {
  model_->Sync();
}

void ThumbnailStrip::SetCurrentPage(int number) {
  const QModelIndex index = model_->index(number - 1);
  if (!index.isValid()) return;
  setCurrentIndex(index);
  scrollTo(index);
}

QImage ThumbnailStrip::Picture(int number) {
  return model_->Picture(number);
}

}  // namespace rpt
