// The viewer's strip of page thumbnails: every page of the run as a small
// picture with its number, drawn only when it scrolls into sight and kept
// in a bounded cache, so a run of thousands of pages costs what is shown.
#pragma once

#include <QCache>
#include <QImage>
#include <QListView>
#include <functional>

namespace rpt {

class ScreenDevice;
class ThumbnailModel;

class ThumbnailStrip : public QListView {
 public:
  /// Width of the pictures in pixels (the strip is a little wider).
  static constexpr int kPictureWidth = 110;
  static constexpr int kStripWidth = kPictureWidth + 40;

  ThumbnailStrip(ScreenDevice& screen, QWidget* parent);

  /// The pages of the screen changed (a run added pages, or cleared them).
  void PagesChanged();
  /// Marks the page shown in the viewer and scrolls it into sight.
  void SetCurrentPage(int number);
  /// The thumbnail of a page (1-based), drawn now if it is not cached.
  QImage Picture(int number);
  /// A thumbnail was clicked: the page to show.
  std::function<void(int number)> OnPageChosen;

 private:
  ThumbnailModel* model_;
};

}  // namespace rpt
