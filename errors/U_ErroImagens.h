// The error dialog's pictures: the background with the product name on a blue
// band, and the warning sign. They are drawn by code when the project is
// built (U_ErroImagensDesenho.h) and kept as bitmap file bytes in the
// library, so that creating the dialog at every start of the module does not
// draw them again.
#pragma once

#include <vector>

namespace orbex {

/// The 479 x 209 background, the bytes of a Windows bitmap file.
std::vector<unsigned char> ImagemFundoErro();
/// The 48 x 49 warning sign, the bytes of a Windows bitmap file.
std::vector<unsigned char> ImagemAvisoErro();

}  // namespace orbex
