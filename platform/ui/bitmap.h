// A bitmap picture decoded from a Windows bitmap file (a company's logo),
// owned by whoever asked for it and handed to images and reports; and the
// writer of such files for the glyphs the suite draws in code.
#pragma once

#include <functional>
#include <map>
#include <string_view>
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

/// One pixel of a picture being written: red, green, blue.
struct Rgb8 {
  unsigned char r, g, b;
};

/// The colour a glyph's bottom-left pixel has where the glyph is transparent.
constexpr Rgb8 kGlyphTransparent{255, 0, 255};

/// A 24-bit Windows bitmap file of `width` x `height` pixels; `pixel(x, y)`
/// gives each pixel, y = 0 being the top row.
std::vector<unsigned char> EncodeBmp24(int width, int height, const std::function<Rgb8(int x, int y)>& pixel);

/// A glyph drawn as rows of characters of equal length, top row first: each
/// character takes its colour from `colours`, any other is transparent.
std::vector<unsigned char> GlyphFromRows(const std::vector<std::string_view>& rows,
                                         const std::map<char, Rgb8>& colours);

}  // namespace ui
