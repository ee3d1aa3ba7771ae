// The error dialog's pictures as drawn by code: the painter that makes the
// bitmap files the dialog shows. The build runs it once and keeps the bytes
// in the library (U_ErroImagens.h); the tests draw again and compare.
#pragma once

#include <vector>

namespace orbex {

/// The 479 x 209 background: a blue band over the left third with "ORBEX" in
/// white bold italic letters, the rest white, framed by a thin blue border.
/// The bytes of a Windows bitmap file.
std::vector<unsigned char> DesenhaImagemFundoErro();
/// The 48 x 49 warning sign: a white exclamation mark in a dark-blue circle.
std::vector<unsigned char> DesenhaImagemAvisoErro();

}  // namespace orbex
