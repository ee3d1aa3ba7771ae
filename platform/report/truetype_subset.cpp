// TrueType subsetting: copy the tables a PDF viewer needs, rebuild 'glyf'
// and 'loca' with the used outlines only.
#include "platform/report/truetype_subset.h"

#include <QRawFont>
#include <map>
#include <vector>

#include "platform/report/report_error.h"

namespace rpt {

namespace {

std::uint16_t U16(const QByteArray& b, qsizetype at) {
  return static_cast<std::uint16_t>((static_cast<unsigned char>(b[at]) << 8) |
                                    static_cast<unsigned char>(b[at + 1]));
}
std::uint32_t U32(const QByteArray& b, qsizetype at) {
  return (static_cast<std::uint32_t>(U16(b, at)) << 16) | U16(b, at + 2);
}
void Put16(QByteArray& b, std::uint16_t v) {
  b.append(static_cast<char>(v >> 8));
  b.append(static_cast<char>(v & 0xFF));
}
void Put32(QByteArray& b, std::uint32_t v) {
  Put16(b, static_cast<std::uint16_t>(v >> 16));
  Put16(b, static_cast<std::uint16_t>(v & 0xFFFF));
}
void Set16(QByteArray& b, qsizetype at, std::uint16_t v) {
  b[at] = static_cast<char>(v >> 8);
  b[at + 1] = static_cast<char>(v & 0xFF);
}
std::uint32_t CheckSum(const QByteArray& table) {
  QByteArray padded = table;
  while (padded.size() % 4) padded.append('\0');
  std::uint32_t sum = 0;
  for (qsizetype i = 0; i < padded.size(); i += 4) sum += U32(padded, i);
  return sum;
}

/// Adds the glyphs a composite glyph is built of.
void AddComponents(const QByteArray& glyph, std::set<std::uint32_t>& out, std::vector<std::uint32_t>& todo) {
  if (glyph.size() < 10 || static_cast<std::int16_t>(U16(glyph, 0)) >= 0) return;
  qsizetype at = 10;
  for (;;) {
    if (at + 4 > glyph.size()) return;
    const std::uint16_t flags = U16(glyph, at);
    const std::uint16_t component = U16(glyph, at + 2);
    if (out.insert(component).second) todo.push_back(component);
    at += 4 + ((flags & 0x0001) ? 4 : 2);
    if (flags & 0x0008)
      at += 2;
    else if (flags & 0x0040)
      at += 4;
    else if (flags & 0x0080)
      at += 8;
    if (!(flags & 0x0020)) return;
  }
}

}  // namespace

QByteArray SubsetTrueType(const QRawFont& font, const std::set<std::uint32_t>& glyphs) {
  const QByteArray head = font.fontTable("head"), loca = font.fontTable("loca"),
                   glyf = font.fontTable("glyf"), maxp = font.fontTable("maxp");
  if (head.size() < 54 || loca.isEmpty() || glyf.isEmpty() || maxp.size() < 6)
    throw ReportError("The font '" + font.familyName().toStdString() + "' has no TrueType outlines to embed");
  const bool long_loca = U16(head, 50) == 1;
  const std::uint16_t count = U16(maxp, 4);
  auto offset = [&](std::uint32_t gid) -> std::uint32_t {
    return long_loca ? U32(loca, static_cast<qsizetype>(gid) * 4)
                     : 2u * U16(loca, static_cast<qsizetype>(gid) * 2);
  };
  auto outline = [&](std::uint32_t gid) { return glyf.mid(offset(gid), offset(gid + 1) - offset(gid)); };

  std::set<std::uint32_t> used;
  std::vector<std::uint32_t> todo;
  for (std::uint32_t g : glyphs)
    if (g < count && used.insert(g).second) todo.push_back(g);
  if (used.insert(0).second) todo.push_back(0);  // .notdef is always there
  while (!todo.empty()) {
    const std::uint32_t g = todo.back();
    todo.pop_back();
    if (g < count) AddComponents(outline(g), used, todo);
  }

  QByteArray new_glyf, new_loca;
  for (std::uint32_t gid = 0; gid < count; ++gid) {
    Put32(new_loca, static_cast<std::uint32_t>(new_glyf.size()));
    if (!used.count(gid)) continue;
    new_glyf.append(outline(gid));
    while (new_glyf.size() % 4) new_glyf.append('\0');
  }
  Put32(new_loca, static_cast<std::uint32_t>(new_glyf.size()));

  std::map<std::string, QByteArray> tables;  // sorted by tag, as the table directory must be
  QByteArray new_head = head;
  Set16(new_head, 50, 1);                       // long 'loca'
  new_head.replace(8, 4, QByteArray(4, '\0'));  // checkSumAdjustment, filled in below
  tables["head"] = new_head;
  tables["loca"] = new_loca;
  tables["glyf"] = new_glyf;
  for (const char* tag : {"cmap", "cvt ", "fpgm", "hhea", "hmtx", "maxp", "prep"}) {
    QByteArray t = font.fontTable(tag);
    if (!t.isEmpty()) tables[tag] = t;
  }

  QByteArray out;
  const auto n = static_cast<std::uint16_t>(tables.size());
  std::uint16_t power = 1, log2 = 0;
  while (power * 2 <= n) power = static_cast<std::uint16_t>(power * 2), ++log2;
  Put32(out, 0x00010000);
  Put16(out, n);
  Put16(out, static_cast<std::uint16_t>(power * 16));
  Put16(out, log2);
  Put16(out, static_cast<std::uint16_t>(n * 16 - power * 16));
  std::uint32_t at = 12 + 16u * n;
  qsizetype head_at = 0;
  QByteArray body;
  for (const auto& [tag, data] : tables) {
    out.append(tag.c_str(), 4);
    Put32(out, CheckSum(data));
    Put32(out, at + static_cast<std::uint32_t>(body.size()));
    Put32(out, static_cast<std::uint32_t>(data.size()));
    if (tag == "head") head_at = 12 + 16 * n + body.size();
    body.append(data);
    while (body.size() % 4) body.append('\0');
  }
  out.append(body);
  const std::uint32_t adjustment = 0xB1B0AFBAu - CheckSum(out);
  out[head_at + 8] = static_cast<char>(adjustment >> 24);
  out[head_at + 9] = static_cast<char>((adjustment >> 16) & 0xFF);
  out[head_at + 10] = static_cast<char>((adjustment >> 8) & 0xFF);
  out[head_at + 11] = static_cast<char>(adjustment & 0xFF);
  return out;
}

}  // namespace rpt
