// The glyphs of the preview window's buttons, drawn in code as small
// bitmaps (paging and search arrows, printer, disk, exit) so the window
// needs no picture files.
#pragma once

#include <vector>

namespace orbex {

enum class PreviewGlyph { First, Prior, Next, Last, Printer, Exit, Up, Down, Save };

/// A BMP picture of the glyph; its bottom-left pixel holds the transparent colour.
std::vector<unsigned char> PreviewGlyphBitmap(PreviewGlyph glyph);

}  // namespace orbex
