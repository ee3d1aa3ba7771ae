// An open yellow folder as a 24-bit BMP file in memory.
#include "reporting/folder_glyph.h"

#include <cstdint>

namespace orbex {

std::vector<unsigned char> FolderGlyphBitmap() {
  // '.' transparent (the bottom-left colour), '#' dark outline, 'y' folder, 'l' its lit front.
  static const char* const kRows[11] = {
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
  const int width = 13, height = 11;
  const int row_bytes = (width * 3 + 3) & ~3;
  const std::uint32_t data = static_cast<std::uint32_t>(row_bytes * height);
  std::vector<unsigned char> out;
  auto u16 = [&](unsigned v) { out.push_back(v & 0xFF), out.push_back((v >> 8) & 0xFF); };
  auto u32 = [&](std::uint32_t v) { u16(v & 0xFFFF), u16(v >> 16); };
  out.push_back('B'), out.push_back('M');
  u32(54 + data), u32(0), u32(54);
  u32(40), u32(width), u32(height), u16(1), u16(24), u32(0), u32(data), u32(2835), u32(2835), u32(0), u32(0);
  for (int y = height - 1; y >= 0; --y) {  // a BMP stores the bottom row first
    for (int x = 0; x < width; ++x) {
      switch (kRows[y][x]) {
        case '#': out.insert(out.end(), {0x00, 0x40, 0x60}); break;  // dark brown (B, G, R)
        case 'y': out.insert(out.end(), {0x30, 0xB0, 0xE0}); break;  // folder yellow
        case 'l': out.insert(out.end(), {0x80, 0xE8, 0xFF}); break;  // pale front
        default: out.insert(out.end(), {0xFF, 0x00, 0xFF}); break;   // magenta: transparent
      }
    }
    for (int pad = width * 3; pad < row_bytes; ++pad) out.push_back(0);
  }
  return out;
}

}  // namespace orbex
