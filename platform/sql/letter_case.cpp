// Case of UTF-8 letters (ASCII, Latin-1, Latin Extended-A, Greek, Cyrillic)
// and the characters of UTF-8 text: what UPPER, LOWER, INITCAP, the format
// models' names and the character functions share.
#include "platform/sql/letter_case.h"

namespace orasql {
namespace {

// Appends the code point as one to four UTF-8 bytes, picked by its size; for example 0xE9 gives
// 0xC0|(0xE9>>6) = 0xC3, then 0x80|(0xE9&0x3F) = 0xA9.
void Encode(char32_t cp, std::string& out) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Latin-1 small letters sit 0x20 above their capitals, except 0xF7 (a sign) and 0xFF, whose
// capital is 0x178. In Latin Extended-A the pairs are adjacent: in 0x100–0x137 and 0x14A–0x177 the
// small letter is odd (0x101 → 0x100), elsewhere it is even (0x13A → 0x139). The excluded code
// points have no pair and stay as they are. Greek final sigma 0x3C2 is excluded.
char32_t ToUpper(char32_t c) {
  if (c >= 'a' && c <= 'z') return c - 32;
  if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 0x20;
  if (c == 0xFF) return 0x178;
  if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149 && c != 0x178 && c != 0x17F) {
    bool odd_is_lower = (c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177);
    if (odd_is_lower ? (c % 2 == 1) : (c % 2 == 0)) return c - 1;
    return c;
  }
  if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return c - 0x20;
  if (c >= 0x430 && c <= 0x44F) return c - 0x20;
  // Cyrillic 0x450–0x45F map to capitals 0x400–0x40F, 0x50 lower.
  if (c >= 0x450 && c <= 0x45F) return c - 0x50;
  return c;
}

// Mirrors ToUpper, so for each letter it covers, ToLower(ToUpper(c)) gives c back; 0x178 is
// handled before the pair range.
char32_t ToLower(char32_t c) {
  if (c >= 'A' && c <= 'Z') return c + 32;
  if ((c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 0x20;
  if (c == 0x178) return 0xFF;
  if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149 && c != 0x17F) {
    bool even_is_upper = (c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177);
    if (even_is_upper ? (c % 2 == 0) : (c % 2 == 1)) return c + 1;
    return c;
  }
  if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 0x20;
  if (c >= 0x410 && c <= 0x42F) return c + 0x20;
  if (c >= 0x400 && c <= 0x40F) return c + 0x50;
  return c;
}

// A character counts as a letter when its upper and lower forms differ. Any character with no case
// pair therefore starts a new word, like punctuation: INITCAP of "o'neil" gives "O'Neil".
std::string MapCase(const std::string& text, int mode) {  // 0 upper, 1 lower, 2 initcap
  std::string out;
  out.reserve(text.size());
  bool word_start = true;
  for (size_t i = 0; i < text.size();) {
    char32_t c = DecodeUtf8(text, i);
    char32_t m = mode == 0 ? ToUpper(c) : mode == 1 ? ToLower(c) : (word_start ? ToUpper(c) : ToLower(c));
    bool letter_or_digit = ToUpper(c) != ToLower(c) || (c >= '0' && c <= '9');
    word_start = !letter_or_digit;
    Encode(m, out);
  }
  return out;
}

}  // namespace

// Precondition: i < s.size(). The lead byte gives the count of continuation bytes (110xxxxx → 1,
// 1110xxxx → 2, 11110xxx → 3). A stray continuation byte or 0xF8 and above counts as zero.
char32_t DecodeUtf8(const std::string& s, size_t& i) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : 0;
  // If the text ends before all continuation bytes, the lead byte is read alone.
  if (i + static_cast<size_t>(extra) >= s.size() + (extra ? 0 : 1)) extra = 0;
  char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
  for (int k = 1; k <= extra; ++k) {
    unsigned char n = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
    if ((n & 0xC0) != 0x80) {
      ++i;
      return c;  // not UTF-8: the byte stands for itself
    }
    cp = (cp << 6) | (n & 0x3F);
  }
  i += static_cast<size_t>(extra) + 1;
  return cp;
}

// The characters of UTF-8 text, each as its bytes.
std::vector<std::string> Characters(const std::string& s) {
  // Each piece ends where DecodeUtf8 moves `i`, so a byte that is not UTF-8 becomes its own
  // one-byte piece.
  std::vector<std::string> chars;
  for (size_t i = 0; i < s.size();) {
    size_t start = i;
    DecodeUtf8(s, i);
    chars.push_back(s.substr(start, i - start));
  }
  return chars;
}


// Each of these is a single pass of MapCase: mode 0 is upper, 1 is lower, 2 is INITCAP.
std::string UpperText(const std::string& text) { return MapCase(text, 0); }
std::string LowerText(const std::string& text) { return MapCase(text, 1); }
std::string InitCapText(const std::string& text) { return MapCase(text, 2); }

}  // namespace orasql
