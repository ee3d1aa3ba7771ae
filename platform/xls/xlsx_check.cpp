// A small zip reader (central directory, local headers, raw deflate) that
// inflates each member once and counts the rows of each worksheet.
#include "platform/xls/xlsx_check.h"

#include <zlib.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>

#include "platform/xls/error.h"

namespace xls {

namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

std::uint32_t U16(const unsigned char* p) {
  return p[0] | (p[1] << 8);
}
std::uint32_t U32(const unsigned char* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

struct Member {
  std::string name;
  std::uint32_t method, crc, compressed, size, offset;
};

// What the inflated stream of a worksheet shows: its rows and its end.
class SheetScan {
 public:
  void Feed(const char* data, std::size_t n) {
    const std::string_view chunk(data, n);
    // A "<row " that starts in the last bytes of the previous chunk (shorter
    // than the pattern, so any match starting there straddles the edge).
    const std::string edge = carry_ + std::string(chunk.substr(0, 4));
    for (std::size_t at = edge.find("<row "); at != std::string::npos && at < carry_.size();
         at = edge.find("<row ", at + 1))
      ++rows_;
    for (std::size_t at = chunk.find("<row "); at != std::string_view::npos; at = chunk.find("<row ", at + 5))
      ++rows_;
    Keep(carry_, chunk, 4);
    Keep(tail_, chunk, 64);
  }
  long long Rows() const { return rows_; }
  bool Complete() const {
    std::string t = tail_;
    while (!t.empty() && std::isspace(static_cast<unsigned char>(t.back()))) t.pop_back();
    return t.size() >= 12 && t.compare(t.size() - 12, 12, "</worksheet>") == 0;
  }

 private:
  // Keeps the last `most` bytes of what was seen so far.
  static void Keep(std::string& kept, std::string_view chunk, std::size_t most) {
    if (chunk.size() >= most) {
      kept.assign(chunk.substr(chunk.size() - most));
    } else {
      kept.append(chunk);
      if (kept.size() > most) kept.erase(0, kept.size() - most);
    }
  }

  std::string carry_, tail_;
  long long rows_ = 0;
};

}  // namespace

void CheckXlsx(const std::string& path, const std::vector<long long>& rows_per_sheet) {
  const auto fail = [&](const std::string& why) { throw Error("the workbook written is damaged: " + why); };
  File f(std::fopen(path.c_str(), "rb"));
  if (!f) fail("it cannot be read back");
  if (std::fseek(f.get(), 0, SEEK_END) != 0) fail("cannot seek");
  const long file_size = std::ftell(f.get());
  // The end-of-directory record is in the last 22 bytes (no archive comment is written).
  if (file_size < 22) fail("it is too short for a zip file");
  unsigned char eocd[22];
  std::fseek(f.get(), file_size - 22, SEEK_SET);
  if (std::fread(eocd, 1, 22, f.get()) != 22 || U32(eocd) != 0x06054b50) fail("no zip directory at its end");
  const std::uint32_t count = U16(eocd + 10), dir_size = U32(eocd + 12), dir_offset = U32(eocd + 16);
  if (static_cast<long>(dir_offset) + static_cast<long>(dir_size) > file_size - 22)
    fail("zip directory out of bounds");

  std::string dir(dir_size, '\0');
  std::fseek(f.get(), static_cast<long>(dir_offset), SEEK_SET);
  if (std::fread(dir.data(), 1, dir_size, f.get()) != dir_size) fail("zip directory unreadable");
  std::vector<Member> members;
  for (std::size_t at = 0, i = 0; i < count; ++i) {
    const auto* p = reinterpret_cast<const unsigned char*>(dir.data() + at);
    if (at + 46 > dir.size() || U32(p) != 0x02014b50) fail("bad zip directory entry");
    const std::uint32_t name_len = U16(p + 28), extra = U16(p + 30), comment = U16(p + 32);
    if (at + 46 + name_len > dir.size()) fail("bad zip directory entry");
    members.push_back(
        {dir.substr(at + 46, name_len), U16(p + 10), U32(p + 16), U32(p + 20), U32(p + 24), U32(p + 42)});
    at += 46 + name_len + extra + comment;
  }

  std::vector<bool> seen(rows_per_sheet.size(), false);
  std::vector<unsigned char> in(1 << 16);
  std::vector<char> out(1 << 17);
  for (const Member& m : members) {
    unsigned char local[30];
    std::fseek(f.get(), static_cast<long>(m.offset), SEEK_SET);
    if (std::fread(local, 1, 30, f.get()) != 30 || U32(local) != 0x04034b50)
      fail("bad local header of " + m.name);
    std::fseek(f.get(), static_cast<long>(U16(local + 26) + U16(local + 28)), SEEK_CUR);

    int sheet = -1;
    if (m.name.rfind("xl/worksheets/sheet", 0) == 0) {
      sheet = std::atoi(m.name.c_str() + 19) - 1;
      if (sheet < 0 || sheet >= static_cast<int>(rows_per_sheet.size())) fail("unexpected member " + m.name);
      seen[static_cast<std::size_t>(sheet)] = true;
    }
    SheetScan scan;
    z_stream z{};
    if (m.method == 8 && inflateInit2(&z, -MAX_WBITS) != Z_OK) fail("cannot inflate");
    std::unique_ptr<z_stream, int (*)(z_stream*)> guard(m.method == 8 ? &z : nullptr, inflateEnd);
    uLong crc = crc32(0, nullptr, 0);
    std::uint64_t produced = 0;
    std::uint32_t left = m.compressed;
    int rc = Z_OK;
    const auto take = [&](const char* data, std::size_t n) {
      crc = crc32(crc, reinterpret_cast<const Bytef*>(data), static_cast<uInt>(n));
      produced += n;
      if (sheet >= 0) scan.Feed(data, n);
    };
    while (left > 0 && rc != Z_STREAM_END) {
      const std::size_t want = std::min<std::size_t>(left, in.size());
      if (std::fread(in.data(), 1, want, f.get()) != want) fail(m.name + " is cut short");
      left -= static_cast<std::uint32_t>(want);
      if (m.method == 0) {
        take(reinterpret_cast<const char*>(in.data()), want);
        continue;
      }
      if (m.method != 8) fail(m.name + " uses an unknown compression");
      z.next_in = in.data();
      z.avail_in = static_cast<uInt>(want);
      while (z.avail_in > 0 && rc != Z_STREAM_END) {
        z.next_out = reinterpret_cast<Bytef*>(out.data());
        z.avail_out = static_cast<uInt>(out.size());
        rc = inflate(&z, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) fail(m.name + " does not inflate");
        take(out.data(), out.size() - z.avail_out);
      }
    }
    if (produced != m.size || crc != m.crc) fail(m.name + " does not match its recorded size or checksum");
    if (sheet >= 0) {
      if (!scan.Complete()) fail(m.name + " is incomplete");
      if (scan.Rows() != rows_per_sheet[static_cast<std::size_t>(sheet)])
        fail(m.name + " holds " + std::to_string(scan.Rows()) + " rows instead of " +
             std::to_string(rows_per_sheet[static_cast<std::size_t>(sheet)]));
    }
  }
  for (std::size_t i = 0; i < seen.size(); ++i)
    if (!seen[i]) fail("worksheet " + std::to_string(i + 1) + " is missing");
}

}  // namespace xls
