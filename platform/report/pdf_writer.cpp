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

// The fonts' encoding: codes below kOneByteCodes are one byte in the
// content; the others two bytes, the first from kTwoBytePrefix up. Latin text
// takes one byte a character (a report's face shows some hundred characters),
// and a face may still show kMaxCodes different characters.
constexpr std::uint32_t kOneByteCodes = 0xC0;
constexpr std::uint32_t kTwoBytePrefix = 0xC0;
constexpr std::uint32_t kMaxCodes = kOneByteCodes + (0x100 - kTwoBytePrefix) * 0x100;
// Characters below this are found through a table, the others through a map.
constexpr char32_t kSmallCharacters = 0x800;

/// The bytes of `code` in the content and in the font's maps.
std::uint32_t EncodedCode(std::uint32_t code, int& bytes) {
  if (code < kOneByteCodes) {
    bytes = 1;
    return code;
  }
  bytes = 2;
  return (kTwoBytePrefix << 8) + (code - kOneByteCodes);
}

/// One byte of a literal string. An unescaped carriage return would be read
/// as a line feed, so it is escaped with the delimiters.
void StringByte(std::string& out, char b) {
  if (b == '(' || b == ')' || b == '\\') {
    out += '\\';
    out += b;
  } else if (b == '\r') {
    out += "\\r";
  } else {
    out += b;
  }
}

/// A code in a literal string (literal: half the bytes of hex).
void GlyphCode(std::string& out, std::uint32_t code) {
  int bytes = 0;
  const std::uint32_t encoded = EncodedCode(code, bytes);
  if (bytes == 2) StringByte(out, static_cast<char>(encoded >> 8));
  StringByte(out, static_cast<char>(encoded & 0xFF));
}

/// A code as the maps write it: <41> or <C012>.
void HexCode(std::string& out, std::uint32_t code) {
  static const char digits[] = "0123456789ABCDEF";
  int bytes = 0;
  const std::uint32_t encoded = EncodedCode(code, bytes);
  out += '<';
  for (int shift = bytes * 8 - 4; shift >= 0; shift -= 4) out += digits[(encoded >> shift) & 0xF];
  out += '>';
}

/// The CMap header and codespace both of the font's maps use.
std::string CMapStart(const std::string& name, const char* ordering, int type) {
  char ranges[96];
  std::snprintf(ranges, sizeof ranges, "2 begincodespacerange <00> <%02X> <%02X00> <FFFF> endcodespacerange\n",
                kOneByteCodes - 1, kTwoBytePrefix);
  return "/CIDInit /ProcSet findresource begin 12 dict begin begincmap /CIDSystemInfo << /Registry (Adobe) "
         "/Ordering (" + std::string(ordering) + ") /Supplement 0 >> def /CMapName /" + name +
         " def /CMapType " + std::to_string(type) + " def\n" + ranges;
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

std::uint32_t PdfWriter::FontUse::Code(const GlyphInfo& g, char32_t c) {
  if (c < kSmallCharacters) {
    if (code_of_small.empty()) code_of_small.assign(kSmallCharacters, -1);
    if (const std::int32_t known = code_of_small[c]; known >= 0) return static_cast<std::uint32_t>(known);
  } else if (const auto known = code_of_large.find(c); known != code_of_large.end()) {
    return known->second;
  }
  if (by_code.size() >= kMaxCodes)
    throw ReportError("The report shows more than " + std::to_string(kMaxCodes) +
                      " different characters in the font " + face.name + ": the PDF cannot encode them");
  const auto code = static_cast<std::uint32_t>(by_code.size());
  by_code.push_back({g.index, c, static_cast<int>(g.advance_em * 1000.0 + 0.5)});
  if (c < kSmallCharacters)
    code_of_small[c] = static_cast<std::int32_t>(code);
  else
    code_of_large[c] = code;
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
  // it changes, and a text that starts a line moves from the start of the
  // line before (Td). The texts of one line in one font and colour go in one
  // TJ array, each placed by its gap from the end of the one before in
  // thousandths of an em: the pen is followed glyph by glyph with the widths
  // the font's /W gives, and each gap is rounded from the exact place the
  // layout chose, so rounding never adds up along a line.
  bool in_text = false, in_array = false;
  const FontUse* text_font = nullptr;
  long long text_size = 0, line_x = 0, line_y = 0;  // thousandths of a point
  double pen_x = 0;                                 // where the array's next glyph goes
  auto end_array = [&] {
    if (in_array) c += ")]TJ\n", in_array = false;
  };
  auto end_text = [&] {
    end_array();
    if (in_text) c += "ET\n", in_text = false;
  };
  auto set_font = [&](const FontUse& font, long long size) {
    c += '/';
    c += font.resource;
    c += ' ';
    Milli(c, size);
    c += "Tf";
    text_font = &font;
    text_size = size;
  };
  for (const auto& any : page.items) {
    if (const auto* t = std::get_if<TextItem>(&any)) {
      FontUse& use = FontFor(t->font);
      const FaceHandle face = ResolveFace(t->font);
      if (t->font.color != fill) {
        end_array();
        SetColor(c, fill = t->font.color, "rg");
      }
      if (!in_text) {
        c += "BT\n";
        in_text = true;
        text_font = nullptr;
        line_x = line_y = 0;
      }
      const long long size = std::llround(t->font.size.Value() * 1000.0);
      const long long x = MilliPoints(t->x.Thousandths()), y = height_mpt - MilliPoints(t->baseline.Thousandths());
      if (in_array && y == line_y && &use == text_font && size == text_size && x >= pen_x) {
        // Further along the same line: a gap in the array.
        const long long gap = std::llround((pen_x - static_cast<double>(x)) * 1000.0 / static_cast<double>(size));
        if (gap != 0) {
          c += ')';
          char buf[24];
          c.append(buf, std::to_chars(buf, buf + sizeof buf, gap).ptr);
          c += '(';
          pen_x -= static_cast<double>(gap) * static_cast<double>(size) / 1000.0;
        }
      } else {
        end_array();
        if (&use != text_font || size != text_size) set_font(use, size), c += '\n';
        Milli(c, x - line_x);
        Milli(c, y - line_y);
        line_x = x, line_y = y;
        c += "Td[(";
        in_array = true;
        pen_x = static_cast<double>(x);
      }
      // Characters from a fallback face switch the font for their stretch;
      // the text position runs on.
      FontUse* current = &use;
      for (char32_t ch : VisualOrder(DecodeUtf8(t->text))) {
        const GlyphInfo g = face.Glyph(ch);
        FontUse& run_font = FontOfGlyph(t->font, use, g);
        if (&run_font != current) {
          current = &run_font;
          c += ")]TJ";
          set_font(run_font, size);
          c += "[(";
        }
        const std::uint32_t code = run_font.Code(g, ch);
        GlyphCode(c, code);
        pen_x += static_cast<double>(run_font.by_code[code].width) * static_cast<double>(size) / 1000.0;
      }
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
  std::map<std::uint32_t, int> widths_of;  // glyph -> width: the font's CIDs are its glyph numbers
  for (const auto& coded : use.by_code) widths_of.emplace(coded.glyph, coded.width);
  std::set<std::uint32_t> glyphs;
  for (const auto& [glyph, width] : widths_of) glyphs.insert(glyph);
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
  const int file = Reserve(), descriptor = Reserve(), cid = Reserve(), to_unicode = Reserve(),
            encoding = Reserve();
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
  for (const auto& [glyph, width] : widths_of)
    widths += std::to_string(glyph) + " [" + std::to_string(width) + "] ";
  widths += "]";
  BeginObject(cid);
  Write("<< /Type /Font /Subtype /CIDFontType2 /BaseFont /" + name +
        " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> /FontDescriptor " +
        std::to_string(descriptor) + " 0 R /CIDToGIDMap /Identity /W " + widths + " >>\n");
  EndObject();
  // The encoding: each code to its glyph (one byte for most codes, see kOneByteCodes).
  const std::string cmap_name = "ORBEX-" + use.resource;
  std::string map = CMapStart(cmap_name, "Identity", 1);
  for (size_t at = 0; at < use.by_code.size(); at += 100) {
    const size_t n = std::min<size_t>(100, use.by_code.size() - at);
    map += std::to_string(n) + " begincidchar\n";
    for (size_t k = at; k < at + n; ++k) {
      HexCode(map, static_cast<std::uint32_t>(k));
      map += ' ' + std::to_string(use.by_code[k].glyph) + '\n';
    }
    map += "endcidchar\n";
  }
  map += "endcmap CMapName currentdict /CMap defineresource pop end end\n";
  WriteStream(encoding, QByteArray::fromStdString(map),
              "/Type /CMap /CMapName /" + cmap_name +
                  " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> ");
  // ToUnicode: lets readers (and pdftotext) get the characters back.
  std::string cmap = CMapStart("Adobe-Identity-UCS", "UCS", 2);
  for (size_t at = 0; at < use.by_code.size(); at += 100) {
    const size_t n = std::min<size_t>(100, use.by_code.size() - at);
    cmap += std::to_string(n) + " beginbfchar\n";
    for (size_t k = at; k < at + n; ++k) {
      HexCode(cmap, static_cast<std::uint32_t>(k));
      cmap += " <";
      char32_t u = use.by_code[k].character;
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
  Write("<< /Type /Font /Subtype /Type0 /BaseFont /" + name + " /Encoding " + std::to_string(encoding) +
        " 0 R /DescendantFonts [" + std::to_string(cid) + " 0 R] /ToUnicode " + std::to_string(to_unicode) +
        " 0 R >>\n");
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
