// The small open folder on the export dialog's browse button, drawn in code
// so the dialog needs no picture files.
#pragma once

#include <vector>

namespace orbex {

/// A 13 x 11 BMP picture; its bottom-left pixel holds the transparent colour.
std::vector<unsigned char> FolderGlyphBitmap();

}  // namespace orbex
