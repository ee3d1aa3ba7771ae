// Values printed whole. A number (an amount, a total, a date, a document
// number) that is wider than its box would lose digits or its sign if the
// box cut it, and a financial report that prints a wrong number is worse
// than a crowded one. So such a value first shrinks its font to fit, down
// to a readable floor; past the floor it grows, at that size, into the free
// space beside it on the side away from its alignment (a right-aligned
// amount keeps its right edge, so columns of numbers stay aligned); only
// where even that space is too small does it shrink below the floor. A
// digit or a sign is never dropped, and the text never leaves the
// printable width of the page.
#include <algorithm>
#include <cmath>
#include <tuple>

#include "platform/report/generator.h"

namespace rpt {

namespace {

/// The smallest size a value shrinks to before it takes the room beside it.
constexpr double kReadableFloorPt = 4.0;
/// Room kept between a grown value and the text beside it.
constexpr Mm kGap = Mm::FromThousandths(400);

/// `font` at `size` points, rounded down to the thousandth of a point the
/// devices place fonts at, so that the measured width holds on every device.
Font Sized(Font font, double size) {
  font.size = Points(std::floor(size * 1000.0) / 1000.0);
  return font;
}

bool SharesLine(const MmRect& a, const MmRect& b) {
  return a.top < b.Bottom() && b.top < a.Bottom();
}

/// The largest size not above `font`'s at which `text` fits `room`, and its width.
std::pair<Font, Mm> Shrunk(TextMetrics& metrics, const Font& font, const std::string& text, Mm room,
                           Mm width) {
  double size = font.size.Value() * static_cast<double>(room.Thousandths()) /
                static_cast<double>(std::max<std::int64_t>(1, width.Thousandths()));
  Font sized = Sized(font, size);
  Mm w = metrics.Width(sized, text);
  // Widths are rounded to thousandths of a millimetre: step down until it holds.
  while (w > room && sized.size.Value() > 0.01) {
    sized = Sized(font, sized.size.Value() - 0.001);
    w = metrics.Width(sized, text);
  }
  return {sized, w};
}

}  // namespace

void Generator::PlaceWhole(const TextComponent& c, std::string text, MmRect box, Mm width) {
  const Font& font = c.GetFont();
  const double floor = std::min(font.size.Value(), kReadableFloorPt);
  // The baseline the value would have had at its own size, so that it
  // still stands on the line of its neighbours.
  const Mm baseline = box.top + metrics_.Ascent(font);
  auto [sized, w] = Shrunk(metrics_, font, text, box.width, width);
  const bool fits = sized.size.Value() >= floor;
  if (!fits) {
    sized = Sized(font, floor);
    w = metrics_.Width(sized, text);
  }
  Mm x = box.left;
  if (c.GetAlignment() == Alignment::Right)
    x = box.Right() - w;
  else if (c.GetAlignment() == Alignment::Center)
    x = box.left + Mm::FromThousandths((box.width - w).Thousandths() / 2);
  if (!fits) crowded_.push_back(page_->items.size());
  page_->items.push_back(TextItem{box, x, baseline, sized, c.GetAlignment(), std::move(text)});
}

std::pair<Mm, Mm> Generator::InkSpan(const PageItem& item) {
  if (const auto* t = std::get_if<TextItem>(&item)) return {t->x, t->x + metrics_.Width(t->font, t->text)};
  if (const auto* i = std::get_if<ImageItem>(&item)) {
    const Mm left = Max(i->target.left, i->clip.left), right = Min(i->target.Right(), i->clip.Right());
    return {left, right};
  }
  return {};
}

void Generator::SpreadCrowdedValues() {
  const Mm page_left = report_.MarginLeft();
  const Mm page_right = report_.PageWidth() - report_.MarginRight();
  for (const size_t index : crowded_) {
    auto& value = std::get<TextItem>(page_->items[index]);
    const MmRect box = value.box;
    // The free space: up to the nearest text or picture on the same line on
    // either side, within the printable width. A line's texts are its band's.
    Mm free_left = std::min(page_left, box.left), free_right = std::max(page_right, box.Right());
    for (size_t i = band_first_item_; i < page_->items.size(); ++i) {
      if (i == index) continue;
      const PageItem& other = page_->items[i];
      const MmRect* other_box = nullptr;
      if (const auto* t = std::get_if<TextItem>(&other))
        other_box = &t->box;
      else if (const auto* im = std::get_if<ImageItem>(&other))
        other_box = &im->clip;
      if (!other_box || !SharesLine(box, *other_box)) continue;
      const auto [ink_left, ink_right] = InkSpan(other);
      if (ink_right <= ink_left) continue;
      // A neighbour is on the side its middle is on.
      if ((ink_left + ink_right).Thousandths() < (box.left + box.Right()).Thousandths())
        free_left = Max(free_left, ink_right + kGap);
      else
        free_right = Min(free_right, ink_left - kGap);
    }
    // The room the alignment lets the value take: its own edge stays.
    Mm room_left = box.left, room_right = box.Right();
    switch (value.alignment) {
      case Alignment::Right:
        room_left = Min(free_left, box.left);
        break;
      case Alignment::Left:
        room_right = Max(free_right, box.Right());
        break;
      case Alignment::Center:
        room_left = Min(free_left, box.left), room_right = Max(free_right, box.Right());
        break;
    }
    Mm width = metrics_.Width(value.font, value.text);
    const Mm room = room_right - room_left;
    if (width > room) std::tie(value.font, width) = Shrunk(metrics_, value.font, value.text, room, width);
    switch (value.alignment) {
      case Alignment::Right:
        value.x = box.Right() - width;
        break;
      case Alignment::Left:
        value.x = box.left;
        break;
      case Alignment::Center:
        value.x = box.left + Mm::FromThousandths((box.width - width).Thousandths() / 2);
        value.x = std::clamp(value.x, room_left, room_right - width);
        break;
    }
    // The item's box is the stretch the value takes now.
    value.box.left = Min(box.left, value.x);
    value.box.width = Max(box.Right(), value.x + width) - value.box.left;
  }
  crowded_.clear();
}

}  // namespace rpt
