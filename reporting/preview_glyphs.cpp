// Paging and search arrows 16 x 16, printer, disk and exit 24 x 24, as 24-bit BMP files in memory.
#include "reporting/preview_glyphs.h"

#include <cstdlib>

#include "platform/ui/bitmap.h"

namespace orbex {

namespace {

using Rgb = ui::Rgb8;
constexpr Rgb kBack = ui::kGlyphTransparent;
constexpr Rgb kNavy{0, 0, 128};
constexpr Rgb kGray{128, 128, 128};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kRed{176, 0, 0};

class Canvas {
 public:
  explicit Canvas(int size) : size_(size), pixels_(static_cast<size_t>(size * size), kBack) {}
  void Set(int x, int y, Rgb c) {
    if (x >= 0 && y >= 0 && x < size_ && y < size_) pixels_[static_cast<size_t>(y * size_ + x)] = c;
  }
  void Fill(int x0, int y0, int x1, int y1, Rgb c) {
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) Set(x, y, c);
  }
  /// A solid triangle with its tip at `tip_x`, pointing left (dir -1) or right (dir 1).
  void Arrow(int tip_x, int dir, Rgb c) {
    const int mid = size_ / 2;
    for (int i = 0; i < 6; ++i) Fill(tip_x - dir * i, mid - i - 1, tip_x - dir * i, mid + i, c);
  }
  /// A solid triangle with its tip at `tip_y`, pointing up (dir -1) or down (dir 1).
  void ArrowVertical(int tip_y, int dir, Rgb c) {
    const int mid = size_ / 2;
    for (int i = 0; i < 6; ++i) Fill(mid - i - 1, tip_y - dir * i, mid + i, tip_y - dir * i, c);
  }
  std::vector<unsigned char> Bmp() const {
    return ui::EncodeBmp24(size_, size_, [this](int x, int y) { return pixels_[static_cast<size_t>(y * size_ + x)]; });
  }

 private:
  int size_;
  std::vector<Rgb> pixels_;
};

}  // namespace

std::vector<unsigned char> PreviewGlyphBitmap(PreviewGlyph glyph) {
  switch (glyph) {
    case PreviewGlyph::First: {
      Canvas c(16);
      c.Fill(3, 2, 4, 13, kNavy);
      c.Arrow(6, -1, kNavy);
      return c.Bmp();
    }
    case PreviewGlyph::Prior: {
      Canvas c(16);
      c.Arrow(5, -1, kNavy);
      return c.Bmp();
    }
    case PreviewGlyph::Next: {
      Canvas c(16);
      c.Arrow(10, 1, kNavy);
      return c.Bmp();
    }
    case PreviewGlyph::Last: {
      Canvas c(16);
      c.Arrow(9, 1, kNavy);
      c.Fill(11, 2, 12, 13, kNavy);
      return c.Bmp();
    }
    case PreviewGlyph::Printer: {
      Canvas c(24);
      c.Fill(6, 2, 17, 9, kWhite);     // paper in
      c.Fill(2, 9, 21, 17, kGray);     // body
      c.Fill(3, 10, 20, 10, kWhite);   // highlight
      c.Fill(6, 15, 17, 21, kWhite);   // paper out
      c.Fill(8, 17, 15, 17, kNavy);    // printed lines
      c.Fill(8, 19, 13, 19, kNavy);
      c.Fill(18, 12, 19, 13, kRed);    // lamp
      return c.Bmp();
    }
    case PreviewGlyph::Up: {
      Canvas c(16);
      c.ArrowVertical(5, -1, kNavy);
      return c.Bmp();
    }
    case PreviewGlyph::Down: {
      Canvas c(16);
      c.ArrowVertical(10, 1, kNavy);
      return c.Bmp();
    }
    case PreviewGlyph::Save: {
      Canvas c(24);
      c.Fill(3, 3, 20, 20, kNavy);     // the disk
      c.Fill(7, 3, 16, 9, kWhite);     // shutter label
      c.Fill(13, 4, 15, 8, kNavy);     // shutter window
      c.Fill(6, 13, 17, 20, kWhite);   // label
      c.Fill(8, 15, 15, 15, kGray);    // written lines
      c.Fill(8, 17, 13, 17, kGray);
      return c.Bmp();
    }
    case PreviewGlyph::Exit: {
      Canvas c(24);
      c.Fill(4, 2, 14, 21, kGray);     // door frame
      c.Fill(6, 4, 12, 19, kNavy);     // open door
      for (int i = 0; i < 7; ++i) c.Fill(14 + i, 11, 14 + i, 12, kRed);  // arrow shaft
      for (int i = 0; i < 4; ++i) c.Fill(20 - i, 11 - i, 20 - i, 12 + i, kRed);
      return c.Bmp();
    }
  }
  return {};
}

}  // namespace orbex
