// Paging arrows 16 x 16, printer and exit 24 x 24, as 24-bit BMP files in memory.
#include "reporting/preview_glyphs.h"

#include <cstdint>
#include <cstdlib>

namespace orbex {

namespace {

struct Rgb {
  unsigned char r, g, b;
};
constexpr Rgb kBack{255, 0, 255};  // transparent: the bottom-left pixel's colour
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
  std::vector<unsigned char> Bmp() const {
    const int row = (size_ * 3 + 3) & ~3;
    const std::uint32_t data = static_cast<std::uint32_t>(row * size_);
    std::vector<unsigned char> out;
    auto u16 = [&](unsigned v) { out.push_back(v & 0xFF), out.push_back((v >> 8) & 0xFF); };
    auto u32 = [&](std::uint32_t v) { u16(v & 0xFFFF), u16(v >> 16); };
    out.push_back('B'), out.push_back('M');
    u32(54 + data), u32(0), u32(54);
    u32(40), u32(static_cast<std::uint32_t>(size_)), u32(static_cast<std::uint32_t>(size_)), u16(1), u16(24);
    u32(0), u32(data), u32(2835), u32(2835), u32(0), u32(0);
    for (int y = size_ - 1; y >= 0; --y) {  // bottom-up rows
      for (int x = 0; x < size_; ++x) {
        const Rgb& p = pixels_[static_cast<size_t>(y * size_ + x)];
        out.push_back(p.b), out.push_back(p.g), out.push_back(p.r);
      }
      for (int pad = size_ * 3; pad < row; ++pad) out.push_back(0);
    }
    return out;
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
