// XML characters, whitespace and message excerpts.
#include "platform/soap/xml_text.h"

#include <cstdint>
#include <cstdio>

#include "platform/soap/soap_error.h"

namespace soap {
namespace {

// Head stops starting new characters once this many bytes are consumed, but a character begun at
// byte 39 is copied whole, so an excerpt can cover up to 43 input bytes.
constexpr size_t kExcerptBytes = 40;

// Decodes one UTF-8 sequence at `pos`; false for an invalid one (overlong
// forms, surrogates and values past U+10FFFF included).
bool DecodeUtf8(std::string_view s, size_t& pos, std::uint32_t& cp) {
  // Reads bytes as unsigned so that tests such as b < 0x80 hold where char is signed; the caller
  // must keep pos below s.size().
  auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  unsigned char b = byte(pos);
  size_t len;
  std::uint32_t min;
  if (b < 0x80) {
    cp = b;
    ++pos;
    return true;
  } else if ((b & 0xE0) == 0xC0) {
    // The minimum rejects overlong forms: C0 80 decodes to 0, which is below 0x80, and fails.
    len = 2, cp = b & 0x1F, min = 0x80;
  } else if ((b & 0xF0) == 0xE0) {
    len = 3, cp = b & 0x0F, min = 0x800;
  } else if ((b & 0xF8) == 0xF0) {
    len = 4, cp = b & 0x07, min = 0x10000;
  } else {
    // A continuation byte (0x80 to 0xBF) met as a lead, and the bytes 0xF8 to 0xFF, land here.
    return false;
  }
  if (pos + len > s.size()) return false;
  for (size_t i = 1; i < len; ++i) {
    if ((byte(pos + i) & 0xC0) != 0x80) return false;
    // E2 82 AC: cp starts at 0x2, becomes 0x82, then 0x20AC.
    cp = (cp << 6) | (byte(pos + i) & 0x3F);
  }
  // pos moves only on success, so a caller still holds the start of a bad sequence.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
  pos += len;
  return true;
}

bool IsXmlChar(std::uint32_t cp) {
  // Surrogates are already refused by DecodeUtf8; DEL and the C1 controls pass here.
  if (cp < 0x20) return cp == 0x9 || cp == 0xA || cp == 0xD;
  return cp != 0xFFFE && cp != 0xFFFF;
}

// The first characters of `text`, control characters and broken sequences
// written as \xNN; `used` says how many bytes they took.
std::string Head(std::string_view text, size_t& used) {
  std::string out;
  size_t pos = 0;
  while (pos < text.size() && pos < kExcerptBytes) {
    size_t start = pos;
    std::uint32_t cp = 0;
    // A bad sequence is stepped over one byte at a time, and each of its bytes is escaped alone.
    if (!DecodeUtf8(text, pos, cp)) pos = start + 1;
    auto byte = static_cast<unsigned char>(text[start]);
    // Single-byte units that are controls, DEL or stray bytes of 0x80 and above become \xNN, e.g.
    // byte 0x01 gives the four characters \x01; valid multibyte characters are copied as they are.
    if (pos - start == 1 && (byte < 0x20 || byte == 0x7F || byte >= 0x80)) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", byte);
      out += hex;
    } else {
      out.append(text.substr(start, pos - start));
    }
  }
  used = pos;
  return out;
}

}  // namespace

bool IsXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string_view TrimXmlSpace(std::string_view text) {
  while (!text.empty() && IsXmlSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsXmlSpace(text.back())) text.remove_suffix(1);
  return text;
}

void CheckXmlText(std::string_view text, std::string_view what) {
  size_t pos = 0;
  while (pos < text.size()) {
    size_t at = pos;
    std::uint32_t cp = 0;
    if (!DecodeUtf8(text, pos, cp))
      throw Error("the text of " + std::string(what) + " is not valid UTF-8 (byte " + std::to_string(at + 1) + ")");
    if (!IsXmlChar(cp)) {
      char u[16];
      std::snprintf(u, sizeof u, "U+%04X", static_cast<unsigned>(cp));
      throw Error("the text of " + std::string(what) + " holds the character " + u + " (byte " +
                  std::to_string(at + 1) + "), which XML cannot carry");
    }
  }
}

std::string Excerpt(std::string_view text) {
  size_t used = 0;
  std::string out = "'" + Head(text, used) + "'";
  // The suffix appears only when the text was cut, and gives the whole length, e.g. a 100-byte
  // text ends in "... (100 bytes)".
  if (used < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
  return out;
}

std::string Shorten(std::string_view text) {
  size_t used = 0;
  std::string out = Head(text, used);
  if (used < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
  return out;
}

}  // namespace soap
