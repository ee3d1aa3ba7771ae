// Decoding and writing of Windows bitmap files.
#include "platform/ui/bitmap.h"

#include <cstdint>

namespace ui {

bool Bitmap::LoadFromBytes(const std::vector<unsigned char>& bytes) {
  // Only the bitmap format: anything else (a PNG stored by mistake, a cut
  // file) is no bitmap, as the suite's bitmap object would refuse it.
  if (bytes.size() < 2 || bytes[0] != 'B' || bytes[1] != 'M' ||
      !picture_.loadFromData(bytes.data(), static_cast<int>(bytes.size()), "BMP")) {
    picture_ = QImage();
    return false;
  }
  return true;
}

std::vector<unsigned char> EncodeBmp24(int width, int height, const std::function<Rgb8(int x, int y)>& pixel) {
  const int row_bytes = (width * 3 + 3) & ~3;  // rows are padded to four bytes
  const auto data = static_cast<std::uint32_t>(row_bytes * height);
  std::vector<unsigned char> out;
  out.reserve(54 + data);
  auto u16 = [&](std::uint32_t v) { out.push_back(v & 0xFF), out.push_back((v >> 8) & 0xFF); };
  auto u32 = [&](std::uint32_t v) { u16(v & 0xFFFF), u16(v >> 16); };
  out.push_back('B'), out.push_back('M');
  u32(54 + data), u32(0), u32(54);
  u32(40), u32(static_cast<std::uint32_t>(width)), u32(static_cast<std::uint32_t>(height)), u16(1), u16(24);
  u32(0), u32(data), u32(2835), u32(2835), u32(0), u32(0);
  for (int y = height - 1; y >= 0; --y) {  // the bottom row comes first
    for (int x = 0; x < width; ++x) {
      const Rgb8 p = pixel(x, y);
      out.push_back(p.b), out.push_back(p.g), out.push_back(p.r);
    }
    for (int pad = width * 3; pad < row_bytes; ++pad) out.push_back(0);
  }
  return out;
}

std::vector<unsigned char> GlyphFromRows(const std::vector<std::string_view>& rows,
                                         const std::map<char, Rgb8>& colours) {
  const int width = rows.empty() ? 0 : static_cast<int>(rows.front().size());
  return EncodeBmp24(width, static_cast<int>(rows.size()), [&](int x, int y) {
    const auto it = colours.find(rows[static_cast<size_t>(y)][static_cast<size_t>(x)]);
    return it == colours.end() ? kGlyphTransparent : it->second;
  });
}

}  // namespace ui
