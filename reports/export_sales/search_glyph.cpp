// A small magnifying glass as a 24-bit BMP file in memory.
#include "reports/export_sales/search_glyph.h"

#include <string_view>

#include "platform/ui/bitmap.h"

namespace orbex {

std::vector<unsigned char> SearchGlyphBitmap() {
  // '.' transparent (the bottom-left colour), '#' dark lens rim and handle, 'o' the glass.
  static const std::vector<std::string_view> kRows = {
      "..####.....",  //
      ".#oooo#....",  //
      "#oooooo#...",  //
      "#oooooo#...",  //
      "#oooooo#...",  //
      "#oooooo#...",  //
      ".#oooo#....",  //
      "..#####....",  //
      "......##...",  //
      ".......##..",  //
      "........##.",  //
      ".........#.",  //
  };
  return ui::GlyphFromRows(kRows, {{'#', {0x20, 0x20, 0x40}},    // dark blue-grey
                                    {'o', {0xC8, 0xE8, 0xF0}}});  // pale glass
}

}  // namespace orbex
