// The error dialog's pictures, drawn by code at run time: the background with
// the product name on a blue band, and the warning sign.
#pragma once

#include <vector>

namespace orbex {

/// The 479 x 209 background: a blue band over the left third with "ORBEX" in
/// white bold italic letters, the rest white, framed by a thin blue border.
/// The bytes of a Windows bitmap file.
std::vector<unsigned char> ImagemFundoErro();
/// The 48 x 49 warning sign: a white exclamation mark in a dark-blue circle.
std::vector<unsigned char> ImagemAvisoErro();

}  // namespace orbex
