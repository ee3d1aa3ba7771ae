// Oracle's format models: dates element by element, numbers by digit
// positions, and decimal rounding that treats a double as the decimal number
// it was meant to be (15 significant digits), as money must round.
#include "platform/sql/oracle_format.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "platform/sql/letter_case.h"

namespace orasql {
namespace {

// Date format elements, longest first so that "MONTH" wins over "MON" and "MM".
const char* const kDateElements[] = {"YYYY", "RRRR", "MONTH", "HH24", "HH12", "A.M.", "P.M.", "YYY", "DDD", "DAY",
                                     "MON",  "YY",   "RR",    "MM",   "DD",   "DY",   "HH",   "MI",  "SS",  "AM",
                                     "PM",   "Q",    "D",     "Y"};

// A format is a sequence of these: elements to render or read, and literal text between them.
struct DateToken {
  std::string element;  // upper case; empty for literal text
  std::string text;     // as written (for the case of names) or the literal
  bool fill = false;    // FM in force
};

// The next five characters, upper-cased, are matched against the element list. The list is longest
// first, so "MONTH" beats "MON" and "HH24" beats "HH". Each FM toggles fill mode from that point
// on, so a second FM turns it off. For example "DD-MON-YYYY" gives DD, "-", MON, "-", YYYY.
// Problems name a character position counted from 1.
std::optional<std::vector<DateToken>> TokenizeDate(std::string_view format, std::string* problem) {
  std::vector<DateToken> tokens;
  bool fill = false;
  size_t i = 0;
  while (i < format.size()) {
    char c = format[i];
    if (c == '"') {
      size_t end = format.find('"', i + 1);
      if (end == std::string_view::npos) {
        if (problem)
          *problem = "malformed format model: character " + std::to_string(i + 1) + " of the format: unterminated quoted text";
        return std::nullopt;
      }
      tokens.push_back({"", std::string(format.substr(i + 1, end - i - 1)), fill});
      i = end + 1;
      continue;
    }
    if (std::string_view("/-,.;: ").find(c) != std::string_view::npos) {
      tokens.push_back({"", std::string(1, c), fill});
      ++i;
      continue;
    }
    std::string rest;
    // Five characters are enough, since "MONTH" is the longest element.
    for (size_t k = i; k < format.size() && k < i + 5; ++k)
      rest += static_cast<char>(std::toupper(static_cast<unsigned char>(format[k])));
    if (rest.rfind("FM", 0) == 0) {
      fill = !fill;
      i += 2;
      continue;
    }
    bool found = false;
    for (const char* element : kDateElements) {
      std::string_view e(element);
      if (rest.compare(0, e.size(), e) == 0) {
        tokens.push_back({std::string(e), std::string(format.substr(i, e.size())), fill});
        i += e.size();
        found = true;
        break;
      }
    }
    if (!found) {
      if (problem)
        *problem = "malformed format model: character " + std::to_string(i + 1) +
                   " of the format: unsupported date format element \"" + std::string(format.substr(i, 4)) + "\"";
      return std::nullopt;
    }
  }
  return tokens;
}

// MONTH, Month or month as the element is written (names may hold accented letters).
std::string NameInCase(const std::string& name, const std::string& written) {
  // The case comes from the first two characters written. A capital second character gives the
  // stored all-capital name. Otherwise the name is lowered, and its first letter is capitalized if
  // the written one was: "Mon" gives "Jan", "mon" gives "jan".
  const bool all_upper = written.size() > 1 && std::isupper(static_cast<unsigned char>(written[1]));
  const bool first_upper = std::isupper(static_cast<unsigned char>(written[0]));
  if (all_upper) return name;
  std::string lower = LowerText(name);
  if (first_upper && !lower.empty()) lower[0] = name[0];  // every name starts with an ASCII letter
  return lower;
}

// Pads with zeros up to `width` unless FM is in force, and never truncates: Digits(7, 2, false) is
// "07", and with fill it is "7".
std::string Digits(long value, int width, bool fill) {
  std::string s = std::to_string(value);
  if (!fill)
    while (static_cast<int>(s.size()) < width) s = "0" + s;
  return s;
}

}  // namespace

std::optional<std::string> DateFormatProblem(std::string_view format) {
  std::string problem;
  if (!TokenizeDate(format, &problem)) return problem;
  return std::nullopt;
}

// A malformed format counts as having no names.
bool DateFormatHasNames(std::string_view format) {
  auto tokens = TokenizeDate(format, nullptr);
  if (!tokens) return false;
  for (const DateToken& t : *tokens)
    if (t.element == "MON" || t.element == "MONTH" || t.element == "DY" || t.element == "DAY") return true;
  return false;
}

// Cuts the format so each month or day name is its own piece, to be rendered with the session's
// language, while each run of other tokens becomes one format. For example "DD Month YYYY" gives
// "DD ", then name "Month", then " YYYY". A malformed format gives no pieces.
std::vector<DateFormatPiece> SplitDateFormatAtNames(std::string_view format) {
  std::vector<DateFormatPiece> pieces;
  auto tokens = TokenizeDate(format, nullptr);
  if (!tokens) return pieces;
  bool piece_fill = false;  // FM in force at the end of the current piece
  for (const DateToken& t : *tokens) {
    if (t.element == "MON" || t.element == "MONTH" || t.element == "DY" || t.element == "DAY") {
      pieces.push_back({t.text, true, t.fill});
      continue;
    }
    if (pieces.empty() || pieces.back().name) {
      pieces.push_back({"", false, false});
      piece_fill = false;
    }
    std::string& f = pieces.back().format;
    // Each piece is a fresh format that starts without FM. Because FM toggles, one is written at
    // each change of fill state inside the piece.
    if (t.fill != piece_fill) {
      f += "FM";
      piece_fill = t.fill;
    }
    if (!t.element.empty()) f += t.text;
    else if (t.text.size() == 1 && std::string_view("/-,.;: ").find(t.text[0]) != std::string_view::npos) f += t.text;
    else f += "\"" + t.text + "\"";
  }
  return pieces;
}

// The element's upper case picks the name, and its written case shapes the output. Padding counts
// characters, not bytes, so "MARÇO" (5 characters, 6 bytes) gets 4 blanks to reach width 9.
std::string DateName(dbe::DateTime value, std::string_view element, bool fill, const Nls& nls) {
  std::string e;
  for (char c : element) e += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const dbe::DateTime::Parts p = value.Decode();
  const bool month = e == "MON" || e == "MONTH";
  const bool abbreviated = e == "MON" || e == "DY";
  std::string name = NameInCase(month ? MonthName(nls.language, p.month, abbreviated)
                                      : DayName(nls.language, p.day_of_week, abbreviated),
                                std::string(element));
  // Without FM the full names are padded with blanks to the longest name of the language.
  if (!abbreviated && !fill)
    for (size_t n = Characters(name).size(); n < static_cast<size_t>(NameWidth(nls.language, month)); ++n) name += ' ';
  return name;
}

// Only DD, MM, YYYY, HH24, MI, SS and literal text have a strftime form. Any FM or other element
// gives nullopt. A '%' in literal text is doubled, and "YYYY-MM-DD" gives "%Y-%m-%d".
std::optional<std::string> StrftimePattern(std::string_view format) {
  auto tokens = TokenizeDate(format, nullptr);
  if (!tokens) return std::nullopt;
  std::string out;
  for (const DateToken& t : *tokens) {
    if (t.fill) return std::nullopt;
    if (t.element.empty()) {
      for (char c : t.text) out += c == '%' ? std::string("%%") : std::string(1, c);
    } else if (t.element == "DD") out += "%d";
    else if (t.element == "MM") out += "%m";
    else if (t.element == "YYYY") out += "%Y";
    else if (t.element == "HH24") out += "%H";
    else if (t.element == "MI") out += "%M";
    else if (t.element == "SS") out += "%S";
    else return std::nullopt;
  }
  return out;
}

// RR and RRRR become YY and YYYY. Names keep the case they are written in, so PostgreSQL applies
// the same capitalization.
std::optional<std::string> PostgresDatePattern(std::string_view format) {
  auto tokens = TokenizeDate(format, nullptr);
  if (!tokens) return std::nullopt;
  std::string out;
  for (const DateToken& t : *tokens) {
    if (t.element.empty()) {
      // Separators stand for themselves; quoted text stays quoted (a quote inside cannot occur).
      if (t.text.size() == 1 && std::string_view("/-,.;: ").find(t.text[0]) != std::string_view::npos) out += t.text;
      else out += "\"" + t.text + "\"";
      continue;
    }
    // Oracle's FM switches fill mode for the rest of the format; PostgreSQL's applies to one element.
    if (t.fill) out += "FM";
    if (t.element == "RRRR") out += "YYYY";
    else if (t.element == "RR") out += "YY";
    else if (t.element == "MONTH" || t.element == "MON" || t.element == "DAY" || t.element == "DY") out += t.text;
    else out += t.element;
  }
  return out;
}

// A malformed format throws std::invalid_argument with the same problem text that
// DateFormatProblem gives.
std::string FormatDate(dbe::DateTime value, std::string_view format, const Nls& nls) {
  std::string problem;
  auto tokens = TokenizeDate(format, &problem);
  if (!tokens) throw std::invalid_argument(problem);
  dbe::DateTime::Parts p = value.Decode();
  std::string out;
  for (const DateToken& t : *tokens) {
    const std::string& e = t.element;
    if (e.empty()) out += t.text;
    else if (e == "YYYY" || e == "RRRR") out += Digits(p.year, 4, t.fill);
    else if (e == "YYY") out += Digits(p.year % 1000, 3, t.fill);
    else if (e == "YY" || e == "RR") out += Digits(p.year % 100, 2, t.fill);
    else if (e == "Y") out += std::to_string(p.year % 10);
    else if (e == "MM") out += Digits(p.month, 2, t.fill);
    else if (e == "MON" || e == "MONTH" || e == "DY" || e == "DAY") out += DateName(value, t.text, t.fill, nls);
    else if (e == "DD") out += Digits(p.day, 2, t.fill);
    else if (e == "DDD") {
      // DDD counts days from January 1 of the same year, which is day 1; February 1 gives "032".
      int day_of_year = static_cast<int>(value.DatePart().Days() - dbe::DateTime::FromParts(p.year, 1, 1).Days()) + 1;
      out += Digits(day_of_year, 3, t.fill);
    } else if (e == "D") out += std::to_string(p.day_of_week);
    else if (e == "HH24") out += Digits(p.hour, 2, t.fill);
    else if (e == "HH" || e == "HH12") out += Digits(p.hour % 12 == 0 ? 12 : p.hour % 12, 2, t.fill);
    else if (e == "MI") out += Digits(p.minute, 2, t.fill);
    else if (e == "SS") out += Digits(p.second, 2, t.fill);
    else if (e == "AM" || e == "PM") out += NameInCase(p.hour < 12 ? "AM" : "PM", t.text);
    else if (e == "A.M." || e == "P.M.") out += NameInCase(p.hour < 12 ? "A.M." : "P.M.", t.text);
    else if (e == "Q") out += std::to_string((p.month - 1) / 3 + 1);
  }
  return out;
}

// Fields missing from the format take Oracle's defaults: the current year and month, day 1,
// midnight. Text that does not fit throws ORA-01861, and an impossible date throws ORA-01847.
dbe::DateTime ParseDate(std::string_view text, std::string_view format, const Nls& nls) {
  std::string problem;
  auto tokens = TokenizeDate(format, &problem);
  if (!tokens) throw std::invalid_argument(problem);
  const auto mismatch = [] { throw std::invalid_argument("ORA-01861: literal does not match format string"); };
  dbe::DateTime::Parts now = dbe::DateTime::Now().Decode();
  int year = now.year, month = now.month, day = 1, hour = 0, minute = 0, second = 0;
  bool pm = false, has_meridian = false;
  size_t i = 0;
  auto skip_blanks = [&] {
    while (i < text.size() && text[i] == ' ') ++i;
  };
  // Skips leading blanks and reads one to max_digits digits, so "5/3/2024" reads with DD/MM/YYYY.
  auto number = [&](size_t max_digits) {
    skip_blanks();
    size_t start = i;
    while (i < text.size() && i - start < max_digits && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
    if (i == start) mismatch();
    return std::atoi(std::string(text.substr(start, i - start)).c_str());
  };
  // A month or day name of the session's language, in any case; full or abbreviated, as Oracle accepts either.
  auto name = [&](bool months) {
    skip_blanks();
    for (bool abbreviated : {false, true})
      for (int k = 1; k <= (months ? 12 : 7); ++k) {
        const std::string& n = months ? MonthName(nls.language, k, abbreviated) : DayName(nls.language, k, abbreviated);
        if (text.size() - i >= n.size() && UpperText(std::string(text.substr(i, n.size()))) == n) {
          i += n.size();
          return k;
        }
      }
    mismatch();
    return 0;
  };
  auto meridian = [&] {
    skip_blanks();
    for (const char* m : {"AM", "PM"})
      if (text.size() - i >= 2 && std::toupper(static_cast<unsigned char>(text[i])) == m[0] &&
          std::toupper(static_cast<unsigned char>(text[i + 1])) == 'M') {
        i += 2;
        return m[0] == 'P';
      }
    mismatch();
    return false;
  };
  for (const DateToken& t : *tokens) {
    const std::string& e = t.element;
    if (e.empty()) {
      // Oracle lets any punctuation stand for the format's punctuation.
      skip_blanks();
      // Each literal token, however long, consumes at most one non-alphanumeric character. If a
      // digit or letter comes next it consumes nothing, so a missing separator is tolerated.
      if (i < text.size() && !std::isalnum(static_cast<unsigned char>(text[i]))) ++i;
      continue;
    }
    if (e == "YYYY" || e == "RRRR") year = number(4);
    else if (e == "YY" || e == "RR") {
      int y = number(2);
      // With RR, 0–49 fall in the 2000s and 50–99 in the 1900s ("75" gives 1975). With YY the
      // value goes into the current year's century.
      year = e == "RR" ? (y < 50 ? 2000 + y : 1900 + y) : (now.year / 100) * 100 + y;
    } else if (e == "MM") month = number(2);
    else if (e == "MON" || e == "MONTH") month = name(true);
    else if (e == "DD") day = number(2);
    else if (e == "HH24") hour = number(2);
    else if (e == "HH" || e == "HH12") hour = number(2) % 12;
    else if (e == "MI") minute = number(2);
    else if (e == "SS") second = number(2);
    else if (e == "AM" || e == "PM") {
      pm = meridian();
      has_meridian = true;
    } else if (e == "DY" || e == "DAY") name(false);
    else throw std::invalid_argument("date format element " + e + " can not be read");
  }
  skip_blanks();
  if (i != text.size()) mismatch();
  // PM is applied after every element is read, so the order of HH and AM in the format does not
  // matter.
  if (has_meridian && pm) hour += 12;
  try {
    return dbe::DateTime::FromParts(year, month, day, hour, minute, second);
  } catch (const std::invalid_argument&) {
    throw std::invalid_argument("ORA-01847: day of month must be between 1 and last day of month");
  }
}

// ---- numbers ----

namespace {

// The parsed number picture. Group places are stored as ',' whether written as ',' or G. width
// leaves out FM and the sign place.
struct NumberFormat {
  bool fill = false;
  bool dollar = false;
  enum class Sign { Default, LeadingS, TrailingS, TrailingMinus } sign = Sign::Default;
  std::string integer;   // '9', '0', ',' positions before the decimal point
  std::string decimals;  // '9', '0' after it
  bool point = false;
  bool nls_group = false;    // G: the session's group character (',' otherwise)
  bool nls_decimal = false;  // D: the session's decimal character ('.' otherwise)
  size_t width = 0;      // characters of the elements (without FM)
};

// The parts are read in a fixed order: a leading FM, then S, then $, then a trailing MI or S (only
// when no leading S was seen), then the digit body. A group mark needs a digit before it and must
// come before the point. Any G turns every group place into the session's character. Example:
// "FM$9,990.00" gives integer "9,990", decimals "00" and width 5+2+1+1 = 9.
std::optional<NumberFormat> ParseNumberFormat(std::string_view format, std::string* problem) {
  NumberFormat f;
  std::string up;
  for (char c : format) up += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  size_t i = 0;
  if (up.rfind("FM", 0) == 0) {
    f.fill = true;
    i = 2;
  }
  if (i < up.size() && up[i] == 'S') {
    f.sign = NumberFormat::Sign::LeadingS;
    ++i;
  }
  if (i < up.size() && up[i] == '$') {
    f.dollar = true;
    ++i;
  }
  size_t end = up.size();
  if (end >= 2 && up.compare(end - 2, 2, "MI") == 0 && f.sign == NumberFormat::Sign::Default) {
    f.sign = NumberFormat::Sign::TrailingMinus;
    end -= 2;
  } else if (end > i && up[end - 1] == 'S' && f.sign == NumberFormat::Sign::Default) {
    f.sign = NumberFormat::Sign::TrailingS;
    end -= 1;
  }
  for (; i < end; ++i) {
    char c = up[i];
    if (c == '9' || c == '0') {
      (f.point ? f.decimals : f.integer) += c;
    } else if ((c == ',' || c == 'G') && !f.point && !f.integer.empty()) {
      f.integer += ',';
      f.nls_group = f.nls_group || c == 'G';
    } else if ((c == '.' || c == 'D') && !f.point) {
      f.point = true;
      f.nls_decimal = c == 'D';
    } else {
      if (problem)
        *problem = "malformed format model: character " + std::to_string(i + 1) +
                   " of the format: unsupported number format element '" + format[i] + "'";
      return std::nullopt;
    }
  }
  f.width = f.integer.size() + f.decimals.size() + (f.point ? 1 : 0) + (f.dollar ? 1 : 0);
  return f;
}

// Counts the digit places only: "9,990" gives 4.
size_t IntegerPositions(const NumberFormat& f) {
  size_t positions = 0;
  for (char c : f.integer) positions += c != ',';
  return positions;
}

// What Oracle shows for a number with more integer digits than the picture has places.
std::string Overflow(const NumberFormat& f) {
  // Each of the four sign kinds adds exactly one place, so the result is width+1 marks: "9,990.00"
  // gives 9 '#'.
  size_t total = f.width + (f.sign == NumberFormat::Sign::Default || f.sign == NumberFormat::Sign::TrailingMinus ? 1 : 0) +
                 (f.sign == NumberFormat::Sign::LeadingS || f.sign == NumberFormat::Sign::TrailingS ? 1 : 0);
  return std::string(total, '#');
}

}  // namespace

// Gives the digit places before and after the point and the overflow text; a malformed picture
// gives nullopt.
std::optional<NumberPicture> ReadNumberPicture(std::string_view format) {
  auto f = ParseNumberFormat(format, nullptr);
  if (!f) return std::nullopt;
  return NumberPicture{static_cast<int>(IntegerPositions(*f)), static_cast<int>(f->decimals.size()), Overflow(*f)};
}

std::optional<std::string> NumberFormatProblem(std::string_view format) {
  std::string problem;
  if (!ParseNumberFormat(format, &problem)) return problem;
  return std::nullopt;
}

bool NumberFormatUsesNls(std::string_view format) {
  auto f = ParseNumberFormat(format, nullptr);
  return f && (f->nls_group || f->nls_decimal);
}

// Blanks around the text are ignored. A leading sign is accepted with the default or leading S,
// and a trailing one with MI or trailing S. The '$' is optional. Group characters may sit anywhere
// after the first digit and before the point. Example: "1.234,5" with "9G999D9", decimal ',' and
// group '.', gives the digits "1234.5", which fit 4 and 1 places.
double ParseNumber(std::string_view text, std::string_view format, const Nls& nls) {
  std::string problem;
  auto f = ParseNumberFormat(format, &problem);
  if (!f) throw std::invalid_argument(problem);
  const auto invalid = [] { throw std::invalid_argument("ORA-01722: invalid number"); };
  const char group = f->nls_group ? nls.group : ',';
  const char decimal = f->nls_decimal ? nls.decimal : '.';
  size_t b = text.find_first_not_of(' ');
  if (b == std::string_view::npos) invalid();
  std::string_view t = text.substr(b, text.find_last_not_of(' ') - b + 1);
  bool negative = false;
  if (!t.empty() && (t.front() == '-' || t.front() == '+') &&
      (f->sign == NumberFormat::Sign::Default || f->sign == NumberFormat::Sign::LeadingS)) {
    negative = t.front() == '-';
    t.remove_prefix(1);
  } else if (!t.empty() && (t.back() == '-' || t.back() == '+') && f->sign != NumberFormat::Sign::Default &&
             f->sign != NumberFormat::Sign::LeadingS) {
    negative = t.back() == '-';
    t.remove_suffix(1);
  }
  if (f->dollar && !t.empty() && t.front() == '$') t.remove_prefix(1);
  std::string digits;
  size_t integer_digits = 0, decimal_digits = 0;
  bool point = false;
  for (char c : t) {
    if (c >= '0' && c <= '9') {
      digits += c;
      ++(point ? decimal_digits : integer_digits);
    } else if (c == decimal && f->point && !point) {
      point = true;
      // The digits always use '.', so strtod sees one notation whatever the session's characters.
      digits += '.';
    } else if (c == group && !point && integer_digits > 0) {
      continue;
    } else {
      invalid();
    }
  }
  // A bare sign or '$' has no digits and is refused, as are more digits than the picture has
  // places.
  if (integer_digits + decimal_digits == 0 || integer_digits > IntegerPositions(*f) || decimal_digits > f->decimals.size())
    invalid();
  const double value = std::strtod(digits.c_str(), nullptr);
  return negative ? -value : value;
}

std::string FormatNumber(double value, std::string_view format, const Nls& nls) {
  std::string problem;
  auto f = ParseNumberFormat(format, &problem);
  if (!f) throw std::invalid_argument(problem);
  const int places = static_cast<int>(f->decimals.size());
  // The magnitude is rounded first, so a value that rounds to zero shows no minus: -0.001 with
  // "9.99" is unsigned.
  double magnitude = RoundDecimal(std::fabs(value), places);
  bool negative = value < 0 && magnitude != 0;
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.*f", places, magnitude);
  std::string text = buffer;
  size_t dot = text.find('.');
  std::string int_digits = text.substr(0, dot);
  std::string frac_digits = dot == std::string::npos ? "" : text.substr(dot + 1);
  size_t first = int_digits.find_first_not_of('0');
  // Leading zeros are stripped, so a value below 1 has no integer digits here.
  int_digits = first == std::string::npos ? "" : int_digits.substr(first);

  if (int_digits.size() > IntegerPositions(*f)) return Overflow(*f);

  // Integer part, right to left: digits, then zeros from the leftmost '0' on, blanks before it.
  size_t zero_from = f->integer.find('0');
  // For example 0 with "999" gives "   0". With "9.99", though, 0.5 gives "  .50" and no zero.
  if (int_digits.empty() && zero_from == std::string::npos && places == 0 && !f->integer.empty())
    zero_from = f->integer.size() - 1;  // zero itself shows one digit
  std::string integer(f->integer.size(), ' ');
  size_t remaining = int_digits.size();
  // Digits fill from the right. Example: 1234.5 with "9,990.00" gives integer "1,234", decimals
  // "50" and the output " 1,234.50".
  for (size_t k = f->integer.size(); k-- > 0;) {
    char c = f->integer[k];
    bool zero_here = zero_from != std::string::npos && k >= zero_from;
    if (c == ',') {
      integer[k] = (remaining > 0 || zero_here) ? ',' : ' ';
    } else if (remaining > 0) {
      integer[k] = int_digits[--remaining];
    } else if (zero_here) {
      integer[k] = '0';
    }
  }
  std::string decimals = frac_digits;
  // FM trims zeros from the right only while the place is a '9', stopping at a '0' place or a
  // non-zero digit. For example 2 with "FM990.99" gives "2.".
  if (f->fill) {
    // FM drops the zeros of trailing '9' places.
    size_t keep = decimals.size();
    while (keep > 0 && decimals[keep - 1] == '0' && f->decimals[keep - 1] == '9') --keep;
    decimals.resize(keep);
  }
  if (f->nls_group)
    for (char& c : integer) c = c == ',' ? nls.group : c;
  const char point = f->nls_decimal ? nls.decimal : '.';
  std::string body = integer + (f->point ? std::string(1, point) + decimals : "");
  // Leading blanks are split off so the sign and '$' sit right before the first shown character.
  size_t start = body.find_first_not_of(' ');
  if (start == std::string::npos) start = body.size();
  std::string lead = body.substr(0, start);
  std::string digits = body.substr(start);
  if (f->dollar) digits = "$" + digits;
  std::string out;
  switch (f->sign) {
    case NumberFormat::Sign::Default: out = " " + lead + (negative ? "-" : " ") + digits; break;
    case NumberFormat::Sign::LeadingS: out = lead + (negative ? "-" : "+") + digits; break;
    case NumberFormat::Sign::TrailingS: out = lead + digits + (negative ? "-" : "+"); break;
    case NumberFormat::Sign::TrailingMinus: out = lead + digits + (negative ? "-" : " "); break;
  }
  // The default sign takes one place in front of the digits: drop the extra blank.
  if (f->sign == NumberFormat::Sign::Default) out.erase(0, 1);
  // FM trims blanks at both ends, so no sign place or padding remains.
  if (f->fill) {
    size_t b = out.find_first_not_of(' ');
    size_t e = out.find_last_not_of(' ');
    out = b == std::string::npos ? "" : out.substr(b, e - b + 1);
  }
  return out;
}

std::string NumberToText(double value) {
  if (value == 0) return "0";
  char buffer[64];
  if (std::fabs(value) < 1e15 && value == std::floor(value)) {
    std::snprintf(buffer, sizeof buffer, "%lld", static_cast<long long>(value));
    return buffer;
  }
  std::snprintf(buffer, sizeof buffer, "%.15g", value);
  std::string s = buffer;
  if (s.find('e') != std::string::npos) {
    for (char& c : s) c = c == 'e' ? 'E' : c;
    return s;
  }
  if (s.rfind("0.", 0) == 0) s.erase(0, 1);
  else if (s.rfind("-0.", 0) == 0) s.erase(1, 1);
  return s;
}

namespace {

// Rounds the 15-significant-digit decimal text of `value` at `places`, half away from zero.
double RoundOnDigits(double value, int places, bool truncate) {
  // "%.14e" writes 15 significant digits. Example: 2.675 at 2 places gives mantissa
  // "267500000000000", exponent 0 and keep 3; the '5' after "267" rounds up to "268", read back as
  // "0.268e1" = 2.68.
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.14e", std::fabs(value));
  std::string mantissa;
  const char* p = buffer;
  for (; *p && *p != 'e'; ++p)
    if (*p != '.') mantissa += *p;
  int exponent = std::atoi(p + 1);
  int keep = exponent + 1 + places;  // significant digits that stay
  double sign = value < 0 ? -1 : 1;
  // When keep is 0 the value lies below one unit of the rounding place: 0.006 at 2 places has
  // exponent -3, and its first digit '6' rounds up to 0.01. A keep below 0 gives zero, with the
  // value's sign.
  if (keep <= 0) {
    if (!truncate && keep == 0 && mantissa[0] >= '5') return sign * std::pow(10.0, -places);
    return 0.0 * sign;
  }
  // When no digit is dropped, the value is its own 15-digit text.
  if (keep >= static_cast<int>(mantissa.size())) return std::strtod(buffer, nullptr) * sign;
  std::string digits = mantissa.substr(0, static_cast<size_t>(keep));
  bool up = !truncate && mantissa[static_cast<size_t>(keep)] >= '5';
  if (up) {
    int k = keep - 1;
    while (k >= 0 && digits[static_cast<size_t>(k)] == '9') digits[static_cast<size_t>(k--)] = '0';
    // A carry through all nines adds a digit: 9.995 at 2 places gives "000", then "1000" with
    // exponent 1, so 10.
    if (k < 0) {
      digits = "1" + digits;
      ++exponent;
    } else {
      ++digits[static_cast<size_t>(k)];
    }
  }
  std::string text = "0." + digits + "e" + std::to_string(exponent + 1);
  return std::strtod(text.c_str(), nullptr) * sign;
}

}  // namespace

// Values that are not finite, or places outside ±20, come back unchanged. Negative places round
// left of the point: 1234 at -2 gives 1200. Both paths round half away from zero.
double RoundDecimal(double value, int places) {
  if (!std::isfinite(value) || places > 20 || places < -20) return value;
  const double scale = std::pow(10.0, places);
  const double y = value * scale;
  if (std::fabs(y) < 1e15) {
    // Far from a half, binary rounding gives the decimal answer; near one, the digits decide.
    const double frac = std::fabs(y - std::trunc(y));
    // For example 2.675*100 is 267.49999999999997, within 1e-6 of a half, so the digits decide and
    // give 2.68 rather than 2.67.
    if (std::fabs(frac - 0.5) > 1e-6) return std::round(y) / scale;
  }
  return RoundOnDigits(value, places, false);
}

// Truncation goes wrong only next to an integer. 0.29*100 is 28.999999999999996, so the digits
// path keeps "29" and gives 0.29, not 0.28.
double TruncDecimal(double value, int places) {
  if (!std::isfinite(value) || places > 20 || places < -20) return value;
  const double scale = std::pow(10.0, places);
  const double y = value * scale;
  if (std::fabs(y) < 1e15) {
    const double nearest = std::round(y);
    if (std::fabs(y - nearest) > 1e-6) return std::trunc(y) / scale;
  }
  return RoundOnDigits(value, places, true);
}

}  // namespace orasql
