// Writing the BMP file format: a 14-byte file header, a 40-byte information
// header and bottom-up rows of BGR pixels padded to four bytes.
#include "suite_db/demo/bitmap.h"

#include <stdexcept>
#include <string>

namespace suitedb::demo {
namespace {

// Values are written little-endian, low byte first, and the casts keep only the low 16 bits. For
// example, Put32(b, 54) appends 36 00 00 00.
void Put16(dbe::Bytes& b, std::uint32_t v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(dbe::Bytes& b, std::uint32_t v) {
  Put16(b, v & 0xffff);
  Put16(b, v >> 16);
}

}  // namespace

// The six hex digits are folded four bits at a time into 0xRRGGBB, with either letter case
// accepted. For example, "1A2b3C" gives 0x1A2B3C. Any length other than six, or any non-hex
// character, throws invalid_argument.
std::uint32_t ParseColour(std::string_view hex) {
  if (hex.size() != 6) throw std::invalid_argument("colour '" + std::string(hex) + "' is not RRGGBB");
  std::uint32_t v = 0;
  for (char c : hex) {
    v <<= 4;
    if (c >= '0' && c <= '9')
      v |= static_cast<std::uint32_t>(c - '0');
    else if (c >= 'A' && c <= 'F')
      v |= static_cast<std::uint32_t>(c - 'A' + 10);
    else if (c >= 'a' && c <= 'f')
      v |= static_cast<std::uint32_t>(c - 'a' + 10);
    else
      throw std::invalid_argument("colour '" + std::string(hex) + "' is not RRGGBB");
  }
  return v;
}

dbe::Bytes MakeLogoBitmap(int width, int height, std::uint32_t background, std::uint32_t foreground,
                          int variant) {
  // Each row takes three bytes per pixel, rounded up to a multiple of four. A width of 5 gives (15
  // + 3) / 4 * 4 = 16, which is one padding byte per row.
  const int row_size = (width * 3 + 3) / 4 * 4;
  const auto image_size = static_cast<std::uint32_t>(row_size * height);
  dbe::Bytes b;
  b.reserve(54 + image_size);
  b.push_back('B');
  b.push_back('M');
  Put32(b, 54 + image_size);
  Put32(b, 0);
  Put32(b, 54);
  Put32(b, 40);
  Put32(b, static_cast<std::uint32_t>(width));
  Put32(b, static_cast<std::uint32_t>(height));  // positive: rows bottom-up
  Put16(b, 1);
  Put16(b, 24);
  Put32(b, 0);  // no compression
  Put32(b, image_size);
  Put32(b, 2835);  // 72 dpi
  Put32(b, 2835);
  Put32(b, 0);
  Put32(b, 0);
  // The disc's centre moves with the variant. A variant % 3 of 0, 1 or 2 puts it at a quarter, a
  // half or three quarters of the width, and the radius is a third of the height.
  const int cx = width / 4 + (variant % 3) * width / 4;
  const int cy = height / 2;
  const int r = height / 3;
  for (int y = height - 1; y >= 0; --y) {  // file rows run bottom-up; y counts from the top
    int written = 0;
    for (int x = 0; x < width; ++x) {
      // Since y counts from the top, this band is the bottom quarter of the image. Those rows are
      // also the first ones written to the file.
      const bool band = y >= height * 3 / 4;
      const bool disc = (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
      const std::uint32_t c = (band || disc) ? foreground : background;
      // The bytes go out as blue, green, red, which is the low byte of 0xRRGGBB first, the order
      // BMP stores.
      b.push_back(static_cast<std::uint8_t>(c));
      b.push_back(static_cast<std::uint8_t>(c >> 8));
      b.push_back(static_cast<std::uint8_t>(c >> 16));
      written += 3;
    }
    for (; written < row_size; ++written) b.push_back(0);
  }
  return b;
}

}  // namespace suitedb::demo
