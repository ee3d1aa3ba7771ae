// A small anti-aliased painter (rectangles, discs and thick strokes sampled
// 4 x 4 per pixel) and the bitmap file writer behind the error dialog's
// pictures. It runs when the project is built (U_ErroImagensGera.cpp), not
// at every start of the module.
#include "errors/U_ErroImagensDesenho.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

#include "platform/ui/bitmap.h"

namespace orbex {
namespace {

struct Rgb {
  double r, g, b;
};

constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBlue{0, 70, 160};      // the band and the frame
constexpr Rgb kDarkBlue{0, 32, 110};  // the warning sign's circle

class Canvas {
 public:
  Canvas(int width, int height, Rgb fill) : width_(width), height_(height), pixels_(width * height, fill) {}

  /// Paints `color` where `inside(x, y)` holds, blending by the share of the
  /// 16 samples of each pixel that fall inside (edges come out smooth).
  void Paint(int x0, int y0, int x1, int y1, Rgb color, const std::function<bool(double, double)>& inside) {
    x0 = std::max(x0, 0), y0 = std::max(y0, 0);
    x1 = std::min(x1, width_), y1 = std::min(y1, height_);
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        int hits = 0;
        for (int sy = 0; sy < 4; ++sy)
          for (int sx = 0; sx < 4; ++sx) hits += inside(x + (sx + 0.5) / 4, y + (sy + 0.5) / 4) ? 1 : 0;
        if (hits == 0) continue;
        const double a = hits / 16.0;
        Rgb& p = pixels_[y * width_ + x];
        p = {p.r + (color.r - p.r) * a, p.g + (color.g - p.g) * a, p.b + (color.b - p.b) * a};
      }
    }
  }

  void FillRect(int x0, int y0, int x1, int y1, Rgb color) {
    Paint(x0, y0, x1, y1, color, [](double, double) { return true; });
  }

  /// The bytes of a 24-bit bottom-up Windows bitmap file.
  std::vector<unsigned char> Bmp() const {
    return ui::EncodeBmp24(width_, height_, [this](int x, int y) {
      const Rgb& p = pixels_[y * width_ + x];
      return ui::Rgb8{static_cast<unsigned char>(std::lround(p.r)), static_cast<unsigned char>(std::lround(p.g)),
                      static_cast<unsigned char>(std::lround(p.b))};
    });
  }

 private:
  int width_, height_;
  std::vector<Rgb> pixels_;
};

struct Point {
  double x, y;
};

double DistanceToSegment(Point p, Point a, Point b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double len2 = dx * dx + dy * dy;
  double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  const double ex = a.x + t * dx - p.x, ey = a.y + t * dy - p.y;
  return std::sqrt(ex * ex + ey * ey);
}

using Stroke = std::vector<Point>;  // a polyline in a 4 x 6 letter cell, y downwards

/// The product name's letters as strokes.
const std::vector<std::vector<Stroke>>& Letters() {
  static const std::vector<std::vector<Stroke>> letters = {
      {{{1, 0}, {3, 0}, {4, 1}, {4, 5}, {3, 6}, {1, 6}, {0, 5}, {0, 1}, {1, 0}}},                       // O
      {{{0, 6}, {0, 0}, {3, 0}, {4, 1}, {4, 2}, {3, 3}, {0, 3}}, {{2, 3}, {4, 6}}},                     // R
      {{{0, 0}, {0, 6}, {3, 6}, {4, 5}, {4, 4}, {3, 3}, {0, 3}}, {{0, 0}, {3, 0}, {4, 1}, {4, 2}, {3, 3}}},  // B
      {{{4, 0}, {0, 0}, {0, 6}, {4, 6}}, {{0, 3}, {3, 3}}},                                             // E
      {{{0, 0}, {4, 6}}, {{4, 0}, {0, 6}}},                                                             // X
  };
  return letters;
}

/// Writes "ORBEX" from (left, top) with cells `scale` pixels per unit,
/// slanted for italics and with thick strokes for bold.
void DrawProductName(Canvas& canvas, double left, double top, double scale, Rgb color) {
  const double slant = 0.22, half_pen = 0.5 * scale, advance = 5.6 * scale;
  std::vector<std::pair<Point, Point>> segments;
  for (size_t i = 0; i < Letters().size(); ++i) {
    for (const Stroke& stroke : Letters()[i]) {
      for (size_t k = 1; k < stroke.size(); ++k) {
        auto place = [&](Point p) {
          return Point{left + i * advance + p.x * scale + (6 - p.y) * slant * scale, top + p.y * scale};
        };
        segments.push_back({place(stroke[k - 1]), place(stroke[k])});
      }
    }
  }
  const int x0 = static_cast<int>(left - scale), y0 = static_cast<int>(top - scale);
  const int x1 = static_cast<int>(left + 5 * advance + 3 * scale), y1 = static_cast<int>(top + 7 * scale);
  canvas.Paint(x0, y0, x1, y1, color, [&](double x, double y) {
    for (const auto& [a, b] : segments)
      if (DistanceToSegment({x, y}, a, b) <= half_pen) return true;
    return false;
  });
}

}  // namespace

std::vector<unsigned char> DesenhaImagemFundoErro() {
  constexpr int kWidth = 479, kHeight = 209, kBand = 160;
  Canvas canvas(kWidth, kHeight, kWhite);
  canvas.FillRect(0, 0, kBand, kHeight, kBlue);
  // Five letters of 5.6 units each in 4.4 pixels per unit: about 125 pixels,
  // centred in the band and set a little above the middle.
  const double scale = 4.4;
  DrawProductName(canvas, (kBand - (5 * 5.6 - 1.6) * scale) / 2 - 3, 70, scale, kWhite);
  canvas.FillRect(0, 0, kWidth, 2, kBlue);
  canvas.FillRect(0, kHeight - 2, kWidth, kHeight, kBlue);
  canvas.FillRect(0, 0, 2, kHeight, kBlue);
  canvas.FillRect(kWidth - 2, 0, kWidth, kHeight, kBlue);
  return canvas.Bmp();
}

std::vector<unsigned char> DesenhaImagemAvisoErro() {
  constexpr int kWidth = 48, kHeight = 49;
  Canvas canvas(kWidth, kHeight, kWhite);
  const Point centre{24, 24.5};
  canvas.Paint(0, 0, kWidth, kHeight, kDarkBlue, [&](double x, double y) {
    return std::hypot(x - centre.x, y - centre.y) <= 22.5;
  });
  // The mark: a bar narrowing downwards, then a dot.
  canvas.Paint(0, 0, kWidth, kHeight, kWhite, [&](double x, double y) {
    if (y < 9 || y > 31) return false;
    const double half = 4.2 - (y - 9) * 0.08;
    return std::abs(x - centre.x) <= half;
  });
  canvas.Paint(0, 0, kWidth, kHeight, kWhite, [&](double x, double y) {
    return std::hypot(x - centre.x, y - 37.5) <= 3.8;
  });
  return canvas.Bmp();
}

}  // namespace orbex
