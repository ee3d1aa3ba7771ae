// Pages as display lists: what a device draws, in thousandths of a
// millimetre from the paper's top-left corner. Devices never see the definition.
#pragma once

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/report/font.h"
#include "platform/report/units.h"

class QImage;

namespace rpt {

/// One line of text. `x` is where the text starts (alignment already
/// applied), `baseline` where it stands; `box` is the component's box.
struct TextItem {
  MmRect box;
  Mm x, baseline;
  Font font;
  Alignment alignment = Alignment::Left;
  std::string text;
};

struct LineItem {
  Mm x1, y1, x2, y2;
  Points weight;
  Color color = kBlack;
};

struct RectItem {
  MmRect rect;
  bool filled = false;
  Color fill = kWhite;
  bool outlined = false;
  Color outline = kBlack;
  Points outline_weight;
};

/// A picture drawn into `target`, clipped to `clip` (the component's box).
struct ImageItem {
  MmRect target;
  MmRect clip;
  std::shared_ptr<const QImage> picture;
};

using PageItem = std::variant<TextItem, LineItem, RectItem, ImageItem>;

struct Page {
  int number = 0;      ///< 1-based
  int page_count = 0;  ///< 0 when not known (one pass)
  Mm width, height;
  std::vector<PageItem> items;
};

/// The page as text, one item a line, for golden files and for reading:
///   text 6350,15346 83079x5821 base 20143 x 6350 "Financeiro" Arial 14 bold right
std::string DumpPage(const Page& page);

}  // namespace rpt
