// A bitmap picture decoded from a Windows bitmap file (a company's logo),
// owned by whoever asked for it and handed to images and reports.
#pragma once

#include <vector>

#include <QImage>

namespace ui {

class Bitmap {
 public:
  /// Decodes the bytes of a Windows bitmap file; false (and an empty
  /// picture) when they are not one.
  bool LoadFromBytes(const std::vector<unsigned char>& bytes);
  bool Empty() const { return picture_.isNull(); }
  int Width() const { return picture_.width(); }
  int Height() const { return picture_.height(); }
  /// The decoded picture, for the platform's images and report components.
  const QImage& Picture() const { return picture_; }

 private:
  QImage picture_;
};

}  // namespace ui
