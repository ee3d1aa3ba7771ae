// Writing PDF: objects, streams, fonts (Type 0 over CID TrueType with
// identity glyph mapping, widths and a ToUnicode map) and the page tree.
#include "platform/report/pdf_writer.h"


#include <QIODevice>
#include <QImage>
#include <QRawFont>
#include <charconv>
#include <cmath>

#include "platform/report/report_error.h"
#include "platform/report/text_metrics.h"
#include "platform/report/truetype_subset.h"

namespace rpt {

namespace {

constexpr double kPtPerThou = 72.0 / 25400.0;

/// A number with at most three decimals, no trailing zeros.
void Num(std::string& out, double v) {
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 3);
  char* end = res.ptr;
  while (end > buf && end[-1] == '0') --end;
  if (end > buf && end[-1] == '.') --end;
  if (end - buf == 2 && buf[0] == '-' && buf[1] == '0') end = buf + 1, buf[0] = '0';
  out.append(buf, end);
  out += ' ';
}

void SetColor(std::string& out, Color c, const char* op) {
  Num(out, ((c >> 16) & 0xFF) / 255.0);
  Num(out, ((c >> 8) & 0xFF) / 255.0);
  Num(out, (c & 0xFF) / 255.0);
  out += op;
  out += '\n';
}

void Hex4(std::string& out, std::uint32_t v) {
  static const char digits[] = "0123456789ABCDEF";
  for (int shift = 12; shift >= 0; shift -= 4) out += digits[(v >> shift) & 0xF];
}

/// A number of thousandths as a decimal: 12345 -> "12.345", -1500 -> "-1.5", 2000 -> "2".
void Milli(std::string& out, long long v) {
  if (v < 0) out += '-', v = -v;
  char buf[24];
  auto res = std::to_chars(buf, buf + sizeof buf, v / 1000);
  out.append(buf, res.ptr);
  if (long long frac = v % 1000) {
    char digits[4] = {static_cast<char>('0' + frac / 100), static_cast<char>('0' + frac / 10 % 10),
                      static_cast<char>('0' + frac % 10), 0};
    size_t n = 3;
    while (digits[n - 1] == '0') --n;
    out += '.';
    out.append(digits, n);
  }
  out += ' ';
}

/// Thousandths of a millimetre in thousandths of a point, rounded.
long long MilliPoints(std::int64_t thou) {
  return std::llround(static_cast<double>(thou) * 72000.0 / 25400.0);
}

/// Two-byte glyph codes as a literal string: half the bytes of hex. An
/// unescaped carriage return would be read as a line feed, so it is escaped
/// with the delimiters.
void GlyphCode(std::string& out, std::uint32_t glyph) {
  for (const char b : {static_cast<char>(glyph >> 8), static_cast<char>(glyph & 0xFF)}) {
    if (b == '(' || b == ')' || b == '\\') {
      out += '\\';
      out += b;
    } else if (b == '\r') {
      out += "\\r";
    } else {
      out += b;
    }
  }
}

/// The number of glyphs of a face (its 'maxp' table).
std::uint32_t GlyphCount(const QRawFont& raw) {
  const QByteArray maxp = raw.fontTable("maxp");
  if (maxp.size() < 6) return 0xFFFF;
  return (static_cast<std::uint32_t>(static_cast<unsigned char>(maxp[4])) << 8) | static_cast<unsigned char>(maxp[5]);
}

std::string FaceKey(const Font& f) {
  return f.name + (f.bold ? "|B" : "|-") + (f.italic ? "I" : "-");
}

/// A PDF name without blanks: "LiberationSans-BoldItalic".
std::string PostScriptName(const QRawFont& raw, const Font& f) {
  std::string family;
  for (QChar c : raw.familyName())
    if (c.isLetterOrNumber()) family += static_cast<char>(c.toLatin1());
  if (f.bold || f.italic) family += std::string("-") + (f.bold ? "Bold" : "") + (f.italic ? "Italic" : "");
  return family;
}

}  // namespace

PdfWriter::PdfWriter(QIODevice& out, std::string title, std::string creator, int deflate_level)
    : out_(out),
      title_(std::move(title)),
      creator_(std::move(creator)),
      deflater_(std::make_unique<Deflater>(deflate_level)),
      page_deflater_(std::make_unique<BackgroundDeflater>(deflate_level)) {
  offsets_.push_back(0);  // object 0 is the free list head
  Write("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
  catalog_ = Reserve();
  pages_ = Reserve();
  resources_ = Reserve();
  info_ = Reserve();
}

PdfWriter::~PdfWriter() = default;

int PdfWriter::Reserve() {
  offsets_.push_back(0);
  return static_cast<int>(offsets_.size()) - 1;
}

void PdfWriter::Write(const char* text) {
  Write(QByteArray(text));
}
void PdfWriter::Write(const std::string& text) {
  Write(QByteArray::fromRawData(text.data(), static_cast<qsizetype>(text.size())));
}
void PdfWriter::Write(const QByteArray& bytes) {
  if (!ok_) return;
  if (out_.write(bytes) != bytes.size()) ok_ = false;
  position_ += bytes.size();
}

void PdfWriter::BeginObject(int number) {
  offsets_[static_cast<size_t>(number)] = position_;
  Write(std::to_string(number) + " 0 obj\n");
}

void PdfWriter::EndObject() {
  Write("endobj\n");
}

void PdfWriter::WriteStream(int number, const QByteArray& data, const std::string& extra_dict) {
  WritePacked(number, deflater_->Compress(data.constData(), static_cast<size_t>(data.size())), extra_dict);
}

void PdfWriter::WritePacked(int number, const QByteArray& packed, const std::string& extra_dict) {
  BeginObject(number);
  Write("<< /Length " + std::to_string(packed.size()) + " /Filter /FlateDecode " + extra_dict +
        ">>\nstream\n");
  Write(packed);
  Write("\nendstream\n");
  EndObject();
}

PdfWriter::FontUse& PdfWriter::FontFor(const Font& font) {
  if (last_use_ && last_face_.bold == font.bold && last_face_.italic == font.italic &&
      last_face_.name == font.name)
    return *last_use_;
  FontUse& use = fonts_[FaceKey(font)];
  if (use.resource.empty()) {
    use.resource = "F" + std::to_string(fonts_.size());
    use.font_object = Reserve();
    use.face = font;
  }
  last_face_ = font;
  last_use_ = &use;
  return use;
}

PdfWriter::FontUse& PdfWriter::FontOfGlyph(const Font& font, FontUse& own, const GlyphInfo& g) {
  return g.face == 0 ? own : FontFor(FallbackFont(font, g.face));
}

std::uint32_t PdfWriter::FontUse::Code(std::uint32_t glyph, char32_t c) {
  const auto [it, fresh] = codes.emplace(glyph, c);
  if (fresh || it->second == c) return glyph;
  const auto known = extra_codes.find({glyph, c});
  if (known != extra_codes.end()) return known->second;
  if (next_extra == 0) next_extra = GlyphCount(RawFontOf(face));
  // Two-byte codes: past 65535 the character reads back as the glyph's first one.
  if (next_extra > 0xFFFF) return glyph;
  const std::uint32_t code = next_extra++;
  extra_codes[{glyph, c}] = code;
  extra_glyphs[code] = glyph;
  codes[code] = c;
  return code;
}

std::string PdfWriter::ImageFor(const ImageItem& item) {
  const qint64 key = item.picture->cacheKey();
  if (auto it = images_.find(key); it != images_.end()) return it->second.first;
  const QImage rgb = item.picture->convertToFormat(QImage::Format_RGB888);
  QByteArray pixels;
  pixels.reserve(static_cast<qsizetype>(rgb.width()) * rgb.height() * 3);
  for (int y = 0; y < rgb.height(); ++y)
    pixels.append(reinterpret_cast<const char*>(rgb.constScanLine(y)),
                  static_cast<qsizetype>(rgb.width()) * 3);
  std::string dict = "/Type /XObject /Subtype /Image /Width " + std::to_string(rgb.width()) + " /Height " +
                     std::to_string(rgb.height()) + " /ColorSpace /DeviceRGB /BitsPerComponent 8 ";
  if (item.picture->hasAlphaChannel()) {
    // Transparent parts of a logo stay transparent: the alpha becomes a soft mask.
    const QImage alpha = item.picture->convertToFormat(QImage::Format_Alpha8);
    QByteArray mask;
    for (int y = 0; y < alpha.height(); ++y)
      mask.append(reinterpret_cast<const char*>(alpha.constScanLine(y)), alpha.width());
    const int mask_object = Reserve();
    WriteStream(mask_object, mask,
                "/Type /XObject /Subtype /Image /Width " + std::to_string(alpha.width()) + " /Height " +
                    std::to_string(alpha.height()) + " /ColorSpace /DeviceGray /BitsPerComponent 8 ");
    dict += "/SMask " + std::to_string(mask_object) + " 0 R ";
  }
  const int object = Reserve();
  WriteStream(object, pixels, dict);
  const std::string name = "Im" + std::to_string(images_.size() + 1);
  images_[key] = {name, object};
  return name;
}

void PdfWriter::AddPage(const Page& page) {
  const double height_pt = static_cast<double>(page.height.Thousandths()) * kPtPerThou;
  const long long height_mpt = MilliPoints(page.height.Thousandths());
  auto X = [](Mm v) { return static_cast<double>(v.Thousandths()) * kPtPerThou; };
  auto Y = [&](Mm v) { return height_pt - static_cast<double>(v.Thousandths()) * kPtPerThou; };
  std::string c;
  c.reserve(24 * page.items.size());
  Color fill = kBlack, stroke = kBlack;
  double line_width = -1;
  c += "0 0 0 rg 0 0 0 RG 0 J\n";
  // The open text object: consecutive texts share one, the font is set when
  // it changes, and each text moves from the start of the one before.
  bool in_text = false;
  const FontUse* text_font = nullptr;
  long long text_size = 0, line_x = 0, line_y = 0;  // thousandths of a point
  auto end_text = [&] {
    if (in_text) c += "ET\n", in_text = false;
  };
  for (const auto& any : page.items) {
    if (const auto* t = std::get_if<TextItem>(&any)) {
      FontUse& use = FontFor(t->font);
      const FaceHandle face = ResolveFace(t->font);
      if (t->font.color != fill) SetColor(c, fill = t->font.color, "rg");
      if (!in_text) {
        c += "BT\n";
        in_text = true;
        text_font = nullptr;
        line_x = line_y = 0;
      }
      const long long size = std::llround(t->font.size.Value() * 1000.0);
      if (&use != text_font || size != text_size) {
        c += '/';
        c += use.resource;
        c += ' ';
        Milli(c, size);
        c += "Tf\n";
        text_font = &use;
        text_size = size;
      }
      const long long x = MilliPoints(t->x.Thousandths()), y = height_mpt - MilliPoints(t->baseline.Thousandths());
      Milli(c, x - line_x);
      Milli(c, y - line_y);
      line_x = x, line_y = y;
      c += "Td(";
      // The font's widths place each glyph: they are the design advances
      // the layout measured with. Characters from a fallback face switch
      // the font for their stretch; the text position runs on.
      FontUse* current = &use;
      for (char32_t ch : VisualOrder(DecodeUtf8(t->text))) {
        const GlyphInfo g = face.Glyph(ch);
        FontUse& run_font = FontOfGlyph(t->font, use, g);
        if (&run_font != current) {
          current = &run_font;
          c += ")Tj/";
          c += run_font.resource;
          c += ' ';
          Milli(c, size);
          c += "Tf(";
        }
        GlyphCode(c, run_font.Code(g.index, ch));
      }
      text_font = current;
      c += ")Tj\n";
      if (t->font.underline) {
        end_text();
        const double size_pt = t->font.size.Value();
        if (t->font.color != stroke) SetColor(c, stroke = t->font.color, "RG");
        Num(c, line_width = size_pt * 0.07);
        c += "w ";
        Num(c, X(t->x));
        Num(c, Y(t->baseline) - size_pt * 0.1);
        c += "m ";
        Num(c,
            X(t->x) + static_cast<double>(TextMetrics().Width(t->font, t->text).Thousandths()) * kPtPerThou);
        Num(c, Y(t->baseline) - size_pt * 0.1);
        c += "l S\n";
      }
      continue;
    }
    end_text();
    if (const auto* l = std::get_if<LineItem>(&any)) {
      if (l->color != stroke) SetColor(c, stroke = l->color, "RG");
      if (l->weight.Value() != line_width) Num(c, line_width = l->weight.Value()), c += "w ";
      Num(c, X(l->x1));
      Num(c, Y(l->y1));
      c += "m ";
      Num(c, X(l->x2));
      Num(c, Y(l->y2));
      c += "l S\n";
    } else if (const auto* r = std::get_if<RectItem>(&any)) {
      if (r->filled) {
        if (r->fill != fill) SetColor(c, fill = r->fill, "rg");
        Num(c, X(r->rect.left));
        Num(c, Y(r->rect.Bottom()));
        Num(c, X(r->rect.width));
        Num(c, X(r->rect.height));
        c += "re f\n";
      }
      if (r->outlined) {
        const double w = r->outline_weight.Value();
        if (r->outline != stroke) SetColor(c, stroke = r->outline, "RG");
        if (w != line_width) Num(c, line_width = w), c += "w ";
        Num(c, X(r->rect.left) + w / 2);
        Num(c, Y(r->rect.Bottom()) + w / 2);
        Num(c, X(r->rect.width) - w);
        Num(c, X(r->rect.height) - w);
        c += "re S\n";
      }
    } else if (const auto* i = std::get_if<ImageItem>(&any)) {
      const std::string name = ImageFor(*i);
      c += "q ";
      Num(c, X(i->clip.left));
      Num(c, Y(i->clip.Bottom()));
      Num(c, X(i->clip.width));
      Num(c, X(i->clip.height));
      c += "re W n ";
      Num(c, X(i->target.width));
      c += "0 0 ";
      Num(c, X(i->target.height));
      Num(c, X(i->target.left));
      Num(c, Y(i->target.Bottom()));
      c += "cm /" + name + " Do Q\n";
    }
  }
  end_text();
  // The page before this one has been compressing meanwhile: write it, and
  // let this one compress while the next page is laid out.
  WritePendingPage();
  PendingPage next;
  next.content = Reserve();
  next.page_object = Reserve();
  next.dict = "<< /Type /Page /Parent " + std::to_string(pages_) + " 0 R /MediaBox [0 0 ";
  Num(next.dict, X(page.width));
  Num(next.dict, height_pt);
  next.dict += "] /Resources " + std::to_string(resources_) + " 0 R /Contents " + std::to_string(next.content) +
               " 0 R >>\n";
  page_deflater_->Start(std::move(c));
  pending_page_ = std::move(next);
  page_objects_.push_back(pending_page_->page_object);
}

void PdfWriter::WritePendingPage() {
  if (!pending_page_) return;
  PendingPage page = std::move(*pending_page_);
  pending_page_.reset();
  WritePacked(page.content, page_deflater_->Finish());
  BeginObject(page.page_object);
  Write(page.dict);
  EndObject();
}

void PdfWriter::WriteFont(FontUse& use) {
  const QRawFont& raw = RawFontOf(use.face);
  std::set<std::uint32_t> glyphs;
  for (const auto& [code, ch] : use.codes) {
    const auto extra = use.extra_glyphs.find(code);
    glyphs.insert(extra == use.extra_glyphs.end() ? code : extra->second);
  }
  const QByteArray program = SubsetTrueType(raw, glyphs);
  // Subset tag: six capitals that change with the glyph set.
  std::uint32_t hash = 2166136261u;
  for (std::uint32_t g : glyphs) hash = (hash ^ g) * 16777619u;
  std::string name;
  for (int i = 0; i < 6; ++i, hash /= 26) name += static_cast<char>('A' + hash % 26);
  name += "+" + PostScriptName(raw, use.face);

  const double units = raw.unitsPerEm();
  auto em1000 = [&](double v) {
    return std::to_string(static_cast<long>(v * 1000.0 / units + (v < 0 ? -0.5 : 0.5)));
  };
  const QByteArray head = raw.fontTable("head");
  auto s16 = [&](qsizetype at) {
    return static_cast<double>(static_cast<std::int16_t>((static_cast<unsigned char>(head[at]) << 8) |
                                                         static_cast<unsigned char>(head[at + 1])));
  };
  const int file = Reserve(), descriptor = Reserve(), cid = Reserve(), to_unicode = Reserve();
  WriteStream(file, program, "/Length1 " + std::to_string(program.size()) + " ");
  BeginObject(descriptor);
  Write("<< /Type /FontDescriptor /FontName /" + name + " /Flags " + (use.face.italic ? "96" : "32") +
        " /FontBBox [" + em1000(s16(36)) + " " + em1000(s16(38)) + " " + em1000(s16(40)) + " " +
        em1000(s16(42)) + "] /ItalicAngle " + (use.face.italic ? "-12" : "0") + " /Ascent " +
        em1000(raw.ascent() * units / raw.pixelSize()) + " /Descent -" +
        em1000(raw.descent() * units / raw.pixelSize()) + " /CapHeight " +
        em1000(raw.capHeight() * units / raw.pixelSize()) + " /StemV " + (use.face.bold ? "120" : "80") +
        " /FontFile2 " + std::to_string(file) + " 0 R >>\n");
  EndObject();
  std::string widths = "[";
  for (const auto& [code, ch] : use.codes) {
    const GlyphInfo info = GlyphOf(use.face, ch);
    widths +=
        std::to_string(code) + " [" + std::to_string(static_cast<long>(info.advance_em * 1000.0 + 0.5)) + "] ";
  }
  widths += "]";
  // Codes are glyph numbers, unless some stand for a glyph of another number.
  std::string cid_to_gid = "/Identity";
  if (!use.extra_glyphs.empty()) {
    const std::uint32_t last = use.extra_glyphs.rbegin()->first;
    QByteArray map(static_cast<qsizetype>(2 * (last + 1)), '\0');
    for (std::uint32_t code = 0; code <= last; ++code) {
      const auto extra = use.extra_glyphs.find(code);
      const std::uint32_t glyph = extra == use.extra_glyphs.end() ? code : extra->second;
      map[static_cast<qsizetype>(2 * code)] = static_cast<char>(glyph >> 8);
      map[static_cast<qsizetype>(2 * code + 1)] = static_cast<char>(glyph & 0xFF);
    }
    const int map_object = Reserve();
    WriteStream(map_object, map);
    cid_to_gid = std::to_string(map_object) + " 0 R";
  }
  BeginObject(cid);
  Write("<< /Type /Font /Subtype /CIDFontType2 /BaseFont /" + name +
        " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> /FontDescriptor " +
        std::to_string(descriptor) + " 0 R /CIDToGIDMap " + cid_to_gid + " /W " + widths + " >>\n");
  EndObject();
  // ToUnicode: lets readers (and pdftotext) get the characters back.
  std::string cmap =
      "/CIDInit /ProcSet findresource begin 12 dict begin begincmap /CIDSystemInfo << /Registry (Adobe) "
      "/Ordering (UCS) /Supplement 0 >> def /CMapName /Adobe-Identity-UCS def /CMapType 2 def\n"
      "1 begincodespacerange <0000> <FFFF> endcodespacerange\n";
  std::vector<std::pair<std::uint32_t, char32_t>> pairs(use.codes.begin(), use.codes.end());
  for (size_t at = 0; at < pairs.size(); at += 100) {
    const size_t n = std::min<size_t>(100, pairs.size() - at);
    cmap += std::to_string(n) + " beginbfchar\n";
    for (size_t k = at; k < at + n; ++k) {
      cmap += '<';
      Hex4(cmap, pairs[k].first);
      cmap += "> <";
      char32_t u = pairs[k].second;
      if (u >= 0x10000) {
        u -= 0x10000;
        Hex4(cmap, 0xD800 + (u >> 10));
        Hex4(cmap, 0xDC00 + (u & 0x3FF));
      } else {
        Hex4(cmap, u);
      }
      cmap += ">\n";
    }
    cmap += "endbfchar\n";
  }
  cmap += "endcmap CMapName currentdict /CMap defineresource pop end end\n";
  WriteStream(to_unicode, QByteArray::fromStdString(cmap));
  BeginObject(use.font_object);
  Write("<< /Type /Font /Subtype /Type0 /BaseFont /" + name + " /Encoding /Identity-H /DescendantFonts [" +
        std::to_string(cid) + " 0 R] /ToUnicode " + std::to_string(to_unicode) + " 0 R >>\n");
  EndObject();
}

namespace {
/// A PDF text string: UTF-16 with a byte-order mark, in hex.
std::string TextString(const std::string& utf8) {
  std::string out = "<FEFF";
  for (char32_t c : DecodeUtf8(utf8)) {
    if (c >= 0x10000) {
      c -= 0x10000;
      Hex4(out, 0xD800 + (c >> 10));
      Hex4(out, 0xDC00 + (c & 0x3FF));
    } else {
      Hex4(out, c);
    }
  }
  return out + ">";
}
}  // namespace

void PdfWriter::Finish() {
  WritePendingPage();
  for (auto& [key, use] : fonts_) WriteFont(use);
  BeginObject(resources_);
  std::string res = "<< /ProcSet [/PDF /Text /ImageC] /Font << ";
  for (const auto& [key, use] : fonts_)
    res += "/" + use.resource + " " + std::to_string(use.font_object) + " 0 R ";
  res += ">> /XObject << ";
  for (const auto& [key, image] : images_)
    res += "/" + image.first + " " + std::to_string(image.second) + " 0 R ";
  Write(res + ">> >>\n");
  EndObject();
  BeginObject(pages_);
  std::string kids = "<< /Type /Pages /Count " + std::to_string(page_objects_.size()) + " /Kids [";
  for (int p : page_objects_) kids += std::to_string(p) + " 0 R ";
  Write(kids + "] >>\n");
  EndObject();
  BeginObject(catalog_);
  Write("<< /Type /Catalog /Pages " + std::to_string(pages_) + " 0 R >>\n");
  EndObject();
  BeginObject(info_);
  Write("<< /Title " + TextString(title_) + " /Creator " + TextString(creator_) + " /Producer " +
        TextString("ORBEX report engine") + " >>\n");
  EndObject();
  const qint64 xref = position_;
  std::string table = "xref\n0 " + std::to_string(offsets_.size()) + "\n0000000000 65535 f \n";
  for (size_t i = 1; i < offsets_.size(); ++i) {
    char line[24];
    std::snprintf(line, sizeof line, "%010lld 00000 n \n", static_cast<long long>(offsets_[i]));
    table += line;
  }
  table += "trailer\n<< /Size " + std::to_string(offsets_.size()) + " /Root " + std::to_string(catalog_) +
           " 0 R /Info " + std::to_string(info_) + " 0 R >>\nstartxref\n" + std::to_string(xref) +
           "\n%%EOF\n";
  Write(table);
}

}  // namespace rpt
