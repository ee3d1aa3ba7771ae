// Text measurement with cached per-character advances of the resolved face.
#include "platform/report/text_metrics.h"

#include <QFont>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QPainter>
#include <QRawFont>
#include <map>
#include <memory>
#include <unordered_map>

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

/// One face (family, bold, italic): its raw font, and glyph and design
/// advance of every character met so far.
struct Face {
  explicit Face(const Font& font) : raw(QRawFont::fromFont(MakeQFont(font, kRefPixels))) {
    if (!raw.isValid()) throw ReportError("The font '" + ResolveFamily(font.name) + "' is not available");
  }
  struct Glyph {
    quint32 index = 0;
    double advance = 0;  // at kRefPixels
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
  return {g.index, g.advance / kRefPixels};
}

FaceHandle ResolveFace(const Font& font) {
  return FaceHandle(&FaceOf(font));
}

GlyphInfo FaceHandle::Glyph(char32_t c) const {
  const Face::Glyph& g = static_cast<Face*>(face_)->Get(c);
  return {g.index, g.advance / kRefPixels};
}

const QRawFont& RawFontOf(const Font& font) {
  return FaceOf(font).raw;
}

void DrawTextItem(QPainter& painter, const TextItem& item, double scale_to_device) {
  Face& face = FaceOf(item.font);
  const double em = Em(item.font) * scale_to_device;
  const double scale = em / kRefPixels;
  QList<quint32> indexes;
  QList<QPointF> positions;
  indexes.reserve(static_cast<qsizetype>(item.text.size()));
  positions.reserve(static_cast<qsizetype>(item.text.size()));
  double x = static_cast<double>(item.x.Thousandths()) * scale_to_device;
  const double y = static_cast<double>(item.baseline.Thousandths()) * scale_to_device;
  for (char32_t c : DecodeUtf8(item.text)) {
    const Face::Glyph& g = face.Get(c);
    indexes.push_back(g.index);
    positions.push_back(QPointF(x, y));
    x += g.advance * scale;
  }
  QGlyphRun run;
  run.setRawFont(face.Sized(em));
  run.setGlyphIndexes(indexes);
  run.setPositions(positions);
  run.setUnderline(item.font.underline);
  painter.drawGlyphRun(QPointF(0, 0), run);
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
