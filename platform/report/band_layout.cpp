// Placing a band's components on the page: texts measured and aligned,
// memos wrapped, lines, shapes and pictures, all in thousandths of a mm.
#include <QImage>

#include "platform/db/format_settings.h"
#include "platform/report/generator.h"
#include "platform/report/value_text.h"

namespace rpt {

namespace {

bool StretchingMemo(const Component& c) {
  return c.Kind() == ComponentKind::DBMemo && c.Visible() && static_cast<const DBMemo&>(c).Stretch();
}

std::string Replace(std::string text, std::string_view what, const std::string& with) {
  if (auto at = text.find(what); at != std::string::npos) text.replace(at, what.size(), with);
  return text;
}

}  // namespace

const dbe::Value& Generator::FieldValue(const DBText& c, const Row& row) const {
  static const dbe::Value kNull;
  const auto it = field_of_.find(&c);
  if (it == field_of_.end()) return kNull;
  const auto index = static_cast<size_t>(it->second);
  if (index >= row.size()) return kNull;  // no row at all: an empty report
  return row[index];
}

std::string Generator::DataText(const DBText& c, const Row& row) const {
  return FormatValue(FieldValue(c, row), c.DisplayFormat());
}

std::string Generator::SystemText(const SystemVariable& v) const {
  using T = SystemVariable::Type;
  const std::string& format = v.DisplayFormat();
  switch (v.VarType()) {
    case T::PrintDateTime:
      return format.empty() ? dbe::FormatDateTime("dd/mm/yyyy hh:nn:ss", printed_at_)
                            : dbe::FormatDateTime(format, printed_at_);
    case T::PrintDate:
      return format.empty() ? dbe::DateToStr(printed_at_) : dbe::FormatDateTime(format, printed_at_);
    case T::PrintTime:
      return dbe::FormatDateTime(format.empty() ? "hh:nn:ss" : format, printed_at_);
    case T::PageNo:
      return std::to_string(page_no_);
    case T::PageNoDesc:
      return Replace(Replace(report_.PageNoDescFormat(), "%1", std::to_string(page_no_)), "%2",
                     std::to_string(known_page_count_));
    case T::PageCount:
      return std::to_string(known_page_count_);
  }
  return {};
}

Mm Generator::BandHeight(const Band& band, const Row& row) {
  Mm height = band.Height();
  for (const auto& c : band.Components()) {
    if (!StretchingMemo(*c)) continue;
    const auto& memo = static_cast<const DBMemo&>(*c);
    const std::string text = DataText(memo, row);
    if (text.empty()) continue;
    const auto lines =
        memo.WordWrap() ? metrics_.Wrap(memo.GetFont(), text, memo.Width()) : std::vector<std::string>{text};
    const Mm needed =
        memo.Top() + metrics_.LineHeight(memo.GetFont()) * static_cast<std::int64_t>(lines.size());
    height = Max(height, needed);
  }
  return height;
}

void Generator::PlaceText(const TextComponent& c, std::string text, Mm left, Mm top, bool auto_size, bool whole) {
  if (text.empty()) return;
  const Font& font = c.GetFont();
  MmRect box{left + c.Left(), top + c.Top(), c.Width(), c.Height()};
  Mm width = metrics_.Width(font, text);
  if (whole && !auto_size && width > box.width) {
    // A value is never cut: it shrinks, and past a readable size it takes
    // the free space beside it once the whole band stands (value_fit.cpp).
    PlaceWhole(c, std::move(text), box, width);
    return;
  }
  if (auto_size) {
    // Auto size keeps the edge the alignment stands on.
    if (c.GetAlignment() == Alignment::Right)
      box.left = box.Right() - width;
    else if (c.GetAlignment() == Alignment::Center)
      box.left = box.left + Mm::FromThousandths((box.width - width).Thousandths() / 2);
    box.width = width;
  } else if (width > box.width) {
    // What does not fit is cut off on the side away from the alignment, as
    // the box would clip it.
    text = metrics_.Fit(font, text, box.width, c.GetAlignment() == Alignment::Right);
    if (text.empty()) return;
    width = metrics_.Width(font, text);
  }
  Mm x = box.left;
  if (c.GetAlignment() == Alignment::Right)
    x = box.Right() - width;
  else if (c.GetAlignment() == Alignment::Center)
    x = box.left + Mm::FromThousandths((box.width - width).Thousandths() / 2);
  page_->items.push_back(
      TextItem{box, x, box.top + metrics_.Ascent(font), font, c.GetAlignment(), std::move(text)});
}

void Generator::PlaceBand(const Band& band, const Row& row, Mm left, Mm top) {
  crowded_.clear();
  band_first_item_ = page_->items.size();
  for (const auto& owned : band.Components()) {
    const Component& c = *owned;
    if (!c.Visible() || top + c.Top() >= place_limit_) continue;
    switch (c.Kind()) {
      case ComponentKind::Label: {
        const auto& label = static_cast<const Label&>(c);
        PlaceText(label, label.Caption(), left, top, label.AutoSize());
        break;
      }
      case ComponentKind::DBText: {
        const auto& text = static_cast<const DBText&>(c);
        std::string shown = DataText(text, row);
        const bool whole = PrintsWhole(FieldValue(text, row), shown);
        PlaceText(text, std::move(shown), left, top, text.AutoSize(), whole);
        break;
      }
      case ComponentKind::DBMemo: {
        const auto& memo = static_cast<const DBMemo&>(c);
        const std::string text = DataText(memo, row);
        if (text.empty()) break;
        const auto lines = memo.WordWrap() ? metrics_.Wrap(memo.GetFont(), text, memo.Width())
                                           : std::vector<std::string>{text};
        const Mm step = metrics_.LineHeight(memo.GetFont());
        Mm line_top = top + memo.Top();
        const Mm memo_bottom =
            memo.Stretch() ? place_limit_ : Min(place_limit_, top + memo.Top() + memo.Height());
        for (const auto& line : lines) {
          if (line_top + step > memo_bottom && line_top > top + memo.Top()) break;
          // Each line is a text of the memo's width at its own height.
          const size_t before = page_->items.size();
          PlaceText(memo, line, left, line_top - memo.Top(), false);
          if (page_->items.size() > before) std::get<TextItem>(page_->items.back()).box.height = step;
          line_top += step;
        }
        break;
      }
      case ComponentKind::SystemVariable: {
        const auto& var = static_cast<const SystemVariable&>(c);
        PlaceText(var, SystemText(var), left, top, var.AutoSize(), true);
        break;
      }
      case ComponentKind::Line: {
        const auto& line = static_cast<const Line&>(c);
        const Mm half = Mm::FromThousandths(line.Weight().ToMm().Thousandths() / 2);
        const Mm x0 = line.ParentWidth() ? left : left + c.Left();
        const Mm x1 = line.ParentWidth() ? left + report_.PrintableWidth() : left + c.Left() + c.Width();
        const Mm y0 = top + c.Top(), y1 = top + c.Top() + c.Height();
        LineItem item{x0, y0 + half, x1, y0 + half, line.Weight(), line.GetColor()};
        switch (line.GetPosition()) {
          case Line::Position::Top:
            break;
          case Line::Position::Bottom:
            item.y1 = item.y2 = y1 - half;
            break;
          case Line::Position::Left:
            item = {x0 + half, y0, x0 + half, y1, line.Weight(), line.GetColor()};
            break;
          case Line::Position::Right:
            item = {x1 - half, y0, x1 - half, y1, line.Weight(), line.GetColor()};
            break;
        }
        page_->items.push_back(item);
        break;
      }
      case ComponentKind::Shape: {
        const auto& shape = static_cast<const Shape&>(c);
        if (!shape.Filled() && !shape.Outlined()) break;
        page_->items.push_back(RectItem{{left + c.Left(), top + c.Top(), c.Width(), c.Height()},
                                        shape.Filled(),
                                        shape.FillColor(),
                                        shape.Outlined(),
                                        shape.OutlineColor(),
                                        shape.OutlineWeight()});
        break;
      }
      case ComponentKind::Image: {
        const auto& image = static_cast<const Image&>(c);
        const auto picture = image.Picture();
        if (!picture || picture->isNull()) break;  // no readable bitmap: nothing prints
        const MmRect box{left + c.Left(), top + c.Top(), c.Width(), c.Height()};
        MmRect target = box;
        const double pw = picture->width(), ph = picture->height();
        if (!image.Stretch()) {
          // Natural size at the picture's own resolution (96 dpi when it has none).
          const double dpm = picture->dotsPerMeterX() > 0 ? picture->dotsPerMeterX() : 96 / 0.0254;
          target.width = Mm(pw / dpm * 1000.0);
          target.height = Mm(ph / (picture->dotsPerMeterY() > 0 ? picture->dotsPerMeterY() : dpm) * 1000.0);
        } else if (image.MaintainAspectRatio()) {
          const double scale = std::min(box.width.Value() / pw, box.height.Value() / ph);
          target.width = Mm(pw * scale);
          target.height = Mm(ph * scale);
        }
        if (image.Center()) {
          target.left = box.left + Mm::FromThousandths((box.width - target.width).Thousandths() / 2);
          target.top = box.top + Mm::FromThousandths((box.height - target.height).Thousandths() / 2);
        }
        page_->items.push_back(ImageItem{target, box, picture});
        break;
      }
    }
  }
  // Values that still do not fit take the free space beside them, now that
  // every neighbour of the band stands on the page.
  SpreadCrowdedValues();
}

}  // namespace rpt
