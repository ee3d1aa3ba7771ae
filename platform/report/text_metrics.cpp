// Text measurement with cached per-character advances of the resolved face.
#include "platform/report/text_metrics.h"

#include <QFont>
#include <algorithm>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QPainter>
#include <QRawFont>
#include <map>
#include <memory>
#include <unordered_map>

#include "platform/report/font_fallback.h"
#include "platform/report/page.h"
#include "platform/report/report_error.h"

namespace rpt {

namespace {
// Advances are taken at this size in pixels and scaled linearly; large
// enough that rounding inside the font engine does not show.
constexpr double kRefPixels = 2048.0;
}  // namespace

std::string ResolveFamily(const std::string& name) {
  if (name == "Arial" || name == "Helvetica") return "Liberation Sans";
  if (name == "Arial Narrow") return "Liberation Sans Narrow";
  if (name == "Times New Roman") return "Liberation Serif";
  if (name == "Courier New") return "Liberation Mono";
  return name;
}

QFont MakeQFont(const Font& font, double pixel_size) {
  QFont f(QString::fromStdString(ResolveFamily(font.name)));
  f.setPixelSize(std::max(1, static_cast<int>(pixel_size + 0.5)));
  f.setBold(font.bold);
  f.setItalic(font.italic);
  f.setUnderline(font.underline);
  // Hinting and kerning would make widths depend on the device and the size;
  // the layout is computed once for all devices.
  f.setHintingPreference(QFont::PreferNoHinting);
  f.setKerning(false);
  f.setStyleStrategy(QFont::PreferOutline);
  return f;
}

namespace {

/// Families of the fallback faces met so far; face n is entry n - 1.
std::vector<std::string>& FallbackFamilies() {
  static auto* families = new std::vector<std::string>;
  return *families;
}

int FallbackFaceNumber(const std::string& family) {
  auto& families = FallbackFamilies();
  for (size_t i = 0; i < families.size(); ++i)
    if (families[i] == family) return static_cast<int>(i) + 1;
  families.push_back(family);
  return static_cast<int>(families.size());
}

struct Face;
Face& FaceOf(const Font& font);

/// One face (family, bold, italic): its raw font, and glyph and design
/// advance of every character met so far.
struct Face {
  explicit Face(const Font& f) : raw(QRawFont::fromFont(MakeQFont(f, kRefPixels))), font(f) {
    if (!raw.isValid()) throw ReportError("The font '" + ResolveFamily(f.name) + "' is not available");
  }
  struct Glyph {
    quint32 index = 0;
    double advance = 0;  // at kRefPixels
    int face = 0;        // 0 this face, else the fallback face that has the character
  };
  const Glyph& Get(char32_t c) {
    if (c < 256) {
      if (!latin_done[c]) latin[c] = Load(c), latin_done[c] = true;
      return latin[c];
    }
    auto it = other.find(c);
    if (it != other.end()) return it->second;
    return other[c] = Load(c);
  }
  Glyph Load(char32_t c) const {
    Glyph g = Own(c);
    // A character this face lacks comes from the face fontconfig names for
    // it, as on the screen; control characters have no glyph anywhere.
    if (g.index == 0 && c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0)) {
      if (const auto family = FallbackFamilyFor(ResolveFamily(font.name), font.bold, font.italic, c)) {
        Font fallback = font;
        fallback.name = *family;
        const Glyph found = FaceOf(fallback).Own(c);
        if (found.index != 0) return {found.index, found.advance, FallbackFaceNumber(*family)};
      }
    }
    return g;
  }
  /// The character's glyph in this face alone (.notdef when it has none).
  Glyph Own(char32_t c) const {
    const char32_t s[1] = {c};
    const QList<quint32> indexes = raw.glyphIndexesForString(QString::fromUcs4(s, 1));
    Glyph g;
    if (indexes.isEmpty()) return g;
    g.index = indexes.front();
    const QList<QPointF> advances = raw.advancesForGlyphIndexes(indexes, QRawFont::UseDesignMetrics);
    for (const QPointF& a : advances) g.advance += a.x();
    return g;
  }
  /// The raw font at `em` units per em (drawing).
  const QRawFont& Sized(double em) {
    const auto key = static_cast<long long>(em * 16);
    auto it = sized.find(key);
    if (it != sized.end()) return it->second;
    QRawFont copy = raw;
    copy.setPixelSize(em);
    return sized.emplace(key, copy).first->second;
  }

  QRawFont raw;
  Font font;
  Glyph latin[256];
  bool latin_done[256] = {};
  std::unordered_map<char32_t, Glyph> other;
  std::map<long long, QRawFont> sized;
};

/// Faces of the whole process: measuring (generator) and drawing (devices)
/// share them, so both use the very same advances. UI thread only.
Face& FaceOf(const Font& font) {
  // Never destroyed: raw fonts must not outlive the application object,
  // and static destructors run after it is gone.
  static auto* faces = new std::map<std::string, std::unique_ptr<Face>>;
  // Texts come in runs of one face: the last one is found without a key.
  static Font* last_font = new Font;
  static Face* last_face = nullptr;
  if (last_face && last_font->bold == font.bold && last_font->italic == font.italic &&
      last_font->name == font.name)
    return *last_face;
  std::string key = font.name;
  key += font.bold ? "|B" : "|-";
  key += font.italic ? 'I' : '-';
  auto& face = (*faces)[key];
  if (!face) face = std::make_unique<Face>(font);
  *last_font = font;
  last_face = face.get();
  return *face;
}

/// The em in thousandths of a millimetre.
double Em(const Font& font) {
  return font.size.Value() * 25400.0 / 72.0;
}

}  // namespace

TextMetrics::TextMetrics() {
  if (!QGuiApplication::instance())
    throw ReportError("The report engine needs a QGuiApplication to measure text");
}

Mm TextMetrics::Width(const Font& font, std::string_view utf8) {
  Face& face = FaceOf(font);
  double px = 0;
  for (char32_t c : DecodeUtf8(utf8)) px += face.Get(c).advance;
  return Mm::FromThousandths(static_cast<std::int64_t>(px * Em(font) / kRefPixels + 0.5));
}

Mm TextMetrics::Ascent(const Font& font) {
  return Mm::FromThousandths(
      static_cast<std::int64_t>(FaceOf(font).raw.ascent() * Em(font) / kRefPixels + 0.5));
}

Mm TextMetrics::LineHeight(const Font& font) {
  const QRawFont& raw = FaceOf(font).raw;
  return Mm::FromThousandths(
      static_cast<std::int64_t>((raw.ascent() + raw.descent()) * Em(font) / kRefPixels + 0.5));
}

GlyphInfo GlyphOf(const Font& font, char32_t c) {
  const Face::Glyph& g = FaceOf(font).Get(c);
  return {g.index, g.advance / kRefPixels, g.face};
}

Font FallbackFont(const Font& font, int face) {
  Font fallback = font;
  fallback.name = FallbackFamilies().at(static_cast<size_t>(face - 1));
  return fallback;
}

FaceHandle ResolveFace(const Font& font) {
  return FaceHandle(&FaceOf(font));
}

GlyphInfo FaceHandle::Glyph(char32_t c) const {
  const Face::Glyph& g = static_cast<Face*>(face_)->Get(c);
  return {g.index, g.advance / kRefPixels, g.face};
}

const QRawFont& RawFontOf(const Font& font) {
  return FaceOf(font).raw;
}

void DrawTextItem(QPainter& painter, const TextItem& item, double scale_to_device) {
  Face& face = FaceOf(item.font);
  const double em = Em(item.font) * scale_to_device;
  const double scale = em / kRefPixels;
  double x = static_cast<double>(item.x.Thousandths()) * scale_to_device;
  const double y = static_cast<double>(item.baseline.Thousandths()) * scale_to_device;
  // One glyph run per stretch of characters drawn by the same face (the
  // font's own, or a fallback face for characters it lacks).
  QList<quint32> indexes;
  QList<QPointF> positions;
  int run_face = 0;
  auto flush = [&] {
    if (indexes.isEmpty()) return;
    QGlyphRun run;
    run.setRawFont(run_face == 0 ? face.Sized(em) : FaceOf(FallbackFont(item.font, run_face)).Sized(em));
    run.setGlyphIndexes(indexes);
    run.setPositions(positions);
    run.setUnderline(item.font.underline);
    painter.drawGlyphRun(QPointF(0, 0), run);
    indexes.clear();
    positions.clear();
  };
  for (char32_t c : VisualOrder(DecodeUtf8(item.text))) {
    const Face::Glyph& g = face.Get(c);
    if (g.face != run_face) flush(), run_face = g.face;
    indexes.push_back(g.index);
    positions.push_back(QPointF(x, y));
    x += g.advance * scale;
  }
  flush();
}

std::string TextMetrics::Fit(const Font& font, std::string_view utf8, Mm width, bool from_end) {
  Face& face = FaceOf(font);
  const std::u32string text = DecodeUtf8(utf8);
  const double limit = static_cast<double>(width.Thousandths()) * kRefPixels / Em(font);
  double px = 0;
  size_t n = 0;
  for (; n < text.size(); ++n) {
    const char32_t c = from_end ? text[text.size() - 1 - n] : text[n];
    px += face.Get(c).advance;
    if (px > limit + 1e-6) break;
  }
  if (n == text.size()) return std::string(utf8);
  return from_end ? EncodeUtf8(std::u32string_view(text).substr(text.size() - n))
                  : EncodeUtf8(std::u32string_view(text).substr(0, n));
}

std::vector<std::string> TextMetrics::Wrap(const Font& font, std::string_view utf8, Mm width) {
  Face& face = FaceOf(font);
  const double limit = static_cast<double>(width.Thousandths()) * kRefPixels / Em(font) + 1e-6;
  std::vector<std::string> lines;
  const std::u32string text = DecodeUtf8(utf8);
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t eol = text.find_first_of(U"\r\n", pos);
    if (eol == std::u32string::npos) eol = text.size();
    std::u32string_view para(text.data() + pos, eol - pos);
    // Greedy fill: break after the last blank that fits; a word longer than
    // the line is cut where the line is full.
    size_t start = 0;
    if (para.empty()) lines.emplace_back();
    while (start < para.size()) {
      double px = 0;
      size_t end = start, last_blank = std::u32string::npos;
      while (end < para.size()) {
        const double adv = face.Get(para[end]).advance;
        if (px + adv > limit && end > start) break;
        if (para[end] == U' ') last_blank = end;
        px += adv;
        ++end;
      }
      size_t next = end;
      if (end < para.size() && last_blank != std::u32string::npos && last_blank > start) {
        end = last_blank;
        next = last_blank + 1;
      }
      size_t trim = end;
      while (trim > start && para[trim - 1] == U' ') --trim;
      lines.push_back(EncodeUtf8(para.substr(start, trim - start)));
      start = next;
      while (start < para.size() && para[start] == U' ' && end != para.size()) ++start;
    }
    if (eol >= text.size()) break;
    pos = eol + ((text[eol] == U'\r' && eol + 1 < text.size() && text[eol + 1] == U'\n') ? 2 : 1);
    if (pos == text.size()) break;
  }
  return lines;
}

std::u32string VisualOrder(std::u32string text) {
  // Nothing below U+0590 runs right to left.
  if (std::all_of(text.begin(), text.end(), [](char32_t c) { return c < 0x0590; })) return text;
  enum Kind : unsigned char { L, R, Number, Neutral };
  std::vector<Kind> kind(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    switch (QChar::direction(static_cast<char32_t>(text[i]))) {
      case QChar::DirL: kind[i] = L; break;
      case QChar::DirR:
      case QChar::DirAL: kind[i] = R; break;
      case QChar::DirEN:
      case QChar::DirAN: kind[i] = Number; break;
      case QChar::DirNSM: kind[i] = i > 0 ? kind[i - 1] : Neutral; break;  // a mark goes with its base
      default: kind[i] = Neutral; break;
    }
  }
  // The line's direction: its first strong character's.
  Kind base = L;
  for (Kind k : kind)
    if (k == L || k == R) {
      base = k;
      break;
    }
  // Neutrals between two characters of one direction take it (numbers count
  // as right-to-left there); the others take the line's.
  auto strong = [&](size_t i) { return kind[i] == Number ? R : kind[i]; };
  for (size_t i = 0; i < text.size();) {
    if (kind[i] != Neutral) {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < text.size() && kind[end] == Neutral) ++end;
    const Kind before = i == 0 ? base : strong(i - 1);
    const Kind after = end == text.size() ? base : strong(end);
    for (size_t k = i; k < end; ++k) kind[k] = before == after ? before : base;
    i = end;
  }
  // Embedding levels, then the runs reversed from the highest level down.
  const int base_level = base == R ? 1 : 0;
  std::vector<int> level(text.size());
  int highest = base_level;
  Kind last = base;  // the last character's direction that is not a number
  for (size_t i = 0; i < text.size(); ++i) {
    if (kind[i] != Number) last = kind[i];
    if (base_level == 1) level[i] = kind[i] == R ? 1 : 2;
    // Numbers read left to right, also inside a right-to-left run.
    else level[i] = kind[i] == R ? 1 : kind[i] == Number && last == R ? 2 : 0;
    highest = std::max(highest, level[i]);
  }
  for (int at = highest; at >= 1; --at) {
    for (size_t i = 0; i < text.size();) {
      if (level[i] < at) {
        ++i;
        continue;
      }
      size_t end = i;
      while (end < text.size() && level[end] >= at) ++end;
      std::reverse(text.begin() + static_cast<long>(i), text.begin() + static_cast<long>(end));
      std::reverse(level.begin() + static_cast<long>(i), level.begin() + static_cast<long>(end));
      i = end;
    }
  }
  return text;
}

std::u32string DecodeUtf8(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + static_cast<size_t>(len) > s.size()) {
      out.push_back(U'\uFFFD');
      ++i;
      continue;
    }
    char32_t c = len == 1 ? b : b & (0x7F >> len);
    bool ok = true;
    for (int k = 1; k < len; ++k) {
      const auto cb = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
      if ((cb & 0xC0) != 0x80) ok = false;
      c = (c << 6) | (cb & 0x3F);
    }
    out.push_back(ok ? c : U'\uFFFD');
    i += ok ? static_cast<size_t>(len) : 1;
  }
  return out;
}

std::string EncodeUtf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : text) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

}  // namespace rpt
