// Small Windows bitmap files (BMP, 24 bits) for the demo companies' logos.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/db/value.h"

namespace suitedb::demo {

/// A 24-bit BMP file of `width` × `height` pixels: a logo with a background
/// colour and a foreground colour (0xRRGGBB), a band and a disc whose place
/// depends on `variant`.
dbe::Bytes MakeLogoBitmap(int width, int height, std::uint32_t background, std::uint32_t foreground,
                          int variant);

/// Parses "RRGGBB"; throws std::invalid_argument otherwise.
std::uint32_t ParseColour(std::string_view hex);

}  // namespace suitedb::demo
