// Fallback faces: where the report's font has no glyph for a character, the
// face that fontconfig names for it (as the screen's own text drawing does),
// limited to faces the PDF writer can embed.
#pragma once

#include <optional>
#include <string>

namespace rpt {

/// The family of an installed face with TrueType outlines that draws `c`,
/// the closest fontconfig finds to `family` (bold, italic), or none. Faces
/// with other outlines (CFF, bitmap colour emoji) are passed over: the PDF
/// writer embeds TrueType subsets only. Needs a QGuiApplication.
std::optional<std::string> FallbackFamilyFor(const std::string& family, bool bold, bool italic, char32_t c);

}  // namespace rpt
