// Fallback faces through fontconfig, checked against what Qt loads.
#include "platform/report/font_fallback.h"

#include <fontconfig/fontconfig.h>

#include <QFont>
#include <QRawFont>
#include <cstring>
#include <memory>

namespace rpt {

namespace {

struct PatternDeleter {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
struct FontSetDeleter {
  void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};
struct CharSetDeleter {
  void operator()(FcCharSet* s) const { FcCharSetDestroy(s); }
};

/// Qt's face of `family` draws `c` with TrueType outlines.
bool QtFaceDraws(const std::string& family, bool bold, bool italic, char32_t c) {
  QFont font(QString::fromStdString(family));
  font.setBold(bold);
  font.setItalic(italic);
  font.setStyleStrategy(QFont::PreferOutline);
  const QRawFont raw = QRawFont::fromFont(font);
  return raw.isValid() && raw.supportsCharacter(c) && !raw.fontTable("glyf").isEmpty() &&
         raw.familyName().toStdString() == family;
}

}  // namespace

std::optional<std::string> FallbackFamilyFor(const std::string& family, bool bold, bool italic, char32_t c) {
  if (!FcInit()) return std::nullopt;
  std::unique_ptr<FcPattern, PatternDeleter> pattern(FcPatternCreate());
  std::unique_ptr<FcCharSet, CharSetDeleter> wanted(FcCharSetCreate());
  FcCharSetAddChar(wanted.get(), c);
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern.get(), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddCharSet(pattern.get(), FC_CHARSET, wanted.get());
  FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
  FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  // Every installed face, closest first; the first that has the character
  // and outlines the writer can embed wins.
  std::unique_ptr<FcFontSet, FontSetDeleter> fonts(FcFontSort(nullptr, pattern.get(), FcFalse, nullptr, &result));
  if (!fonts) return std::nullopt;
  for (int i = 0; i < fonts->nfont; ++i) {
    FcPattern* font = fonts->fonts[i];
    FcCharSet* chars = nullptr;
    FcChar8* format = nullptr;
    FcChar8* name = nullptr;
    if (FcPatternGetCharSet(font, FC_CHARSET, 0, &chars) != FcResultMatch || !FcCharSetHasChar(chars, c)) continue;
    if (FcPatternGetString(font, FC_FONTFORMAT, 0, &format) != FcResultMatch ||
        std::strcmp(reinterpret_cast<const char*>(format), "TrueType") != 0)
      continue;
    if (FcPatternGetString(font, FC_FAMILY, 0, &name) != FcResultMatch) continue;
    const std::string candidate(reinterpret_cast<const char*>(name));
    if (candidate != family && QtFaceDraws(candidate, bold, italic, c)) return candidate;
  }
  return std::nullopt;
}

}  // namespace rpt
