// An open yellow folder as a 24-bit BMP file in memory.
#include "reporting/folder_glyph.h"

#include <string_view>

#include "platform/ui/bitmap.h"

namespace orbex {

std::vector<unsigned char> FolderGlyphBitmap() {
  // '.' transparent (the bottom-left colour), '#' dark outline, 'y' folder, 'l' its lit front.
  static const std::vector<std::string_view> kRows = {
      ".####........",  //
      "#yyyy#.......",  //
      "#yyyyy#####..",  //
      "#yyyyyyyyyy#.",  //
      "#yy##########",  //
      "#y#lllllllll#",  //
      "#y#llllllll#.",  //
      "##lllllllll#.",  //
      "#lllllllll#..",  //
      "###########..",  //
      ".............",  //
  };
  return ui::GlyphFromRows(kRows, {{'#', {0x60, 0x40, 0x00}},    // dark brown
                                    {'y', {0xE0, 0xB0, 0x30}},    // folder yellow
                                    {'l', {0xFF, 0xE8, 0x80}}});  // pale front
}

}  // namespace orbex
