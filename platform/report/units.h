// Lengths and sizes of the report engine: millimetres held as whole
// thousandths (as report definitions store them) and typographic points.
#pragma once

#include <cmath>
#include <compare>
#include <cstdint>

namespace rpt {

/// A length in millimetres, stored exactly in thousandths of a millimetre so
/// that layouts add up without drift and dumps compare as integers.
class Mm {
 public:
  constexpr Mm() = default;
  /// Rounds to the nearest thousandth.
  constexpr explicit Mm(double mm)
      : thou_(static_cast<std::int64_t>(mm >= 0 ? mm * 1000.0 + 0.5 : mm * 1000.0 - 0.5)) {}
  static constexpr Mm FromThousandths(std::int64_t thou) {
    Mm m;
    m.thou_ = thou;
    return m;
  }

  constexpr std::int64_t Thousandths() const { return thou_; }
  constexpr double Value() const { return static_cast<double>(thou_) / 1000.0; }

  constexpr Mm operator+(Mm o) const { return FromThousandths(thou_ + o.thou_); }
  constexpr Mm operator-(Mm o) const { return FromThousandths(thou_ - o.thou_); }
  constexpr Mm operator-() const { return FromThousandths(-thou_); }
  constexpr Mm& operator+=(Mm o) {
    thou_ += o.thou_;
    return *this;
  }
  constexpr Mm& operator-=(Mm o) {
    thou_ -= o.thou_;
    return *this;
  }
  constexpr Mm operator*(std::int64_t n) const { return FromThousandths(thou_ * n); }
  friend constexpr auto operator<=>(Mm, Mm) = default;

 private:
  std::int64_t thou_ = 0;
};

constexpr Mm Max(Mm a, Mm b) {
  return a < b ? b : a;
}
constexpr Mm Min(Mm a, Mm b) {
  return a < b ? a : b;
}

/// A typographic point (1/72 inch): font sizes and line weights.
class Points {
 public:
  constexpr Points() = default;
  constexpr explicit Points(double pt) : pt_(pt) {}
  constexpr double Value() const { return pt_; }
  /// The same length in millimetres.
  constexpr Mm ToMm() const { return Mm(pt_ * 25.4 / 72.0); }
  friend constexpr auto operator<=>(Points, Points) = default;

 private:
  double pt_ = 0;
};

namespace literals {
constexpr Mm operator""_mm(long double mm) {
  return Mm(static_cast<double>(mm));
}
constexpr Mm operator""_mm(unsigned long long mm) {
  return Mm::FromThousandths(static_cast<std::int64_t>(mm) * 1000);
}
constexpr Points operator""_pt(long double pt) {
  return Points(static_cast<double>(pt));
}
constexpr Points operator""_pt(unsigned long long pt) {
  return Points(static_cast<double>(pt));
}
}  // namespace literals

/// A rectangle in millimetres: left, top, width, height.
struct MmRect {
  Mm left, top, width, height;
  constexpr Mm Right() const { return left + width; }
  constexpr Mm Bottom() const { return top + height; }
  friend constexpr bool operator==(const MmRect&, const MmRect&) = default;
};

}  // namespace rpt
