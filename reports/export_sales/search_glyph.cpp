// A small magnifying glass as a 24-bit BMP file in memory.
#include "reports/export_sales/search_glyph.h"

#include <cstdint>
#include <string>

namespace orbex {

std::vector<unsigned char> SearchGlyphBitmap() {
  // '.' transparent (the bottom-left colour), '#' dark lens rim and handle, 'o' the glass.
  static const char* const kRows[12] = {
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
  const int width = 11, height = 12;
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
        case '#': out.insert(out.end(), {0x40, 0x20, 0x20}); break;     // dark blue-grey (B, G, R)
        case 'o': out.insert(out.end(), {0xF0, 0xE8, 0xC8}); break;     // pale glass
        default: out.insert(out.end(), {0xFF, 0x00, 0xFF}); break;      // magenta: transparent
      }
    }
    for (int pad = width * 3; pad < row_bytes; ++pad) out.push_back(0);
  }
  return out;
}

}  // namespace orbex
