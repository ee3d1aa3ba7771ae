// The magnifying glass of the nature-of-operation button, drawn in code.
#pragma once

#include <vector>

namespace orbex {

/// An 11 x 12 BMP picture; its bottom-left pixel holds the transparent colour.
std::vector<unsigned char> SearchGlyphBitmap();

}  // namespace orbex
