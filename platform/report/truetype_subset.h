// TrueType font subsets for PDF files: the font program cut down to the
// glyphs a document uses, glyph numbers unchanged.
#pragma once

#include <QByteArray>
#include <cstdint>
#include <set>

class QRawFont;

namespace rpt {

/// A TrueType font program holding only `glyphs` (plus .notdef and the parts
/// of composite glyphs); other glyphs stay as empty outlines so glyph numbers
/// keep their meaning. Throws ReportError when the font has no TrueType outlines.
QByteArray SubsetTrueType(const QRawFont& font, const std::set<std::uint32_t>& glyphs);

}  // namespace rpt
