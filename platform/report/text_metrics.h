// Measuring text the way every device will draw it: device-independent
// (unhinted, unkerned) advances of the resolved font, so positions computed
// once in millimetres hold on screen, paper, PDF and PNG alike.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/report/font.h"
#include "platform/report/units.h"

class QFont;
class QPainter;
class QRawFont;

namespace rpt {

struct TextItem;

/// The family a device really uses: "Arial" is Liberation Sans (metric
/// compatible), "Times New Roman" Liberation Serif, "Courier New" Liberation Mono.
std::string ResolveFamily(const std::string& name);

/// A QFont for drawing `font` at `pixel_size` device pixels per em, with the
/// same hinting and kerning choices the measurements use.
QFont MakeQFont(const Font& font, double pixel_size);

/// Measures text in millimetres. Needs a QGuiApplication. Glyphs and
/// their design advances are cached per face for the whole process, so
/// measuring and drawing a long report stays cheap and both agree exactly.
class TextMetrics {
 public:
  TextMetrics();

  Mm Width(const Font& font, std::string_view utf8);
  Mm Ascent(const Font& font);
  /// Ascent plus descent: the distance between two lines of a memo.
  Mm LineHeight(const Font& font);
  /// Breaks text into lines no wider than `width`: at line breaks, then
  /// between words; a word wider than the line is cut between characters.
  std::vector<std::string> Wrap(const Font& font, std::string_view utf8, Mm width);
  /// The longest part of `utf8` that fits in `width`, keeping its start
  /// (from_end false) or its end (from_end true).
  std::string Fit(const Font& font, std::string_view utf8, Mm width, bool from_end);
};

/// A character's glyph and its design advance in ems. A character the font
/// lacks comes from a fallback face (`face` > 0, see FallbackFont); one that
/// no installed face draws is the font's own .notdef (index 0), a visible box.
struct GlyphInfo {
  std::uint32_t index = 0;
  double advance_em = 0;
  int face = 0;  ///< 0: the font's own face; n > 0: its n-th fallback face
};
GlyphInfo GlyphOf(const Font& font, char32_t c);
/// `font` with the family of fallback face `face` (> 0) in place of its own.
Font FallbackFont(const Font& font, int face);

/// A face resolved once (family, bold, italic) for many glyph look-ups: a
/// writer that places thousands of glyphs finds the face by name once per
/// text, not once per glyph. Valid for the whole process.
class FaceHandle {
 public:
  GlyphInfo Glyph(char32_t c) const;

 private:
  friend FaceHandle ResolveFace(const Font& font);
  explicit FaceHandle(void* face) : face_(face) {}
  void* face_;  // the engine's cached face
};
FaceHandle ResolveFace(const Font& font);
/// The face's raw font: its tables feed the PDF writer's font subsets.
const QRawFont& RawFontOf(const Font& font);

/// Draws a text item as a run of glyphs placed by the cached advances (no
/// shaping per text: the layout already decided every position), at
/// `scale_to_device` device units per thousandth of a millimetre.
void DrawTextItem(QPainter& painter, const TextItem& item, double scale_to_device);

/// The characters of one line in the order they stand on the page, left to
/// right: runs of right-to-left script (Hebrew, Arabic) reversed by the
/// implicit rules of the Unicode bidirectional algorithm, the line's
/// direction taken from its first strong character. Text without such
/// characters comes back as it is. No mirroring: a reader that puts the
/// runs back in reading order then reads the very characters of the data.
std::u32string VisualOrder(std::u32string text);

/// Decodes UTF-8 into code points (invalid bytes become U+FFFD).
std::u32string DecodeUtf8(std::string_view utf8);
std::string EncodeUtf8(std::u32string_view text);

}  // namespace rpt
