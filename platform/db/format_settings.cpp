// Number and date formatting by picture, with the module's own separators.
#include "platform/db/format_settings.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace dbe {

FormatSettings& ModuleFormatSettings() {
  // One instance is created on first use and shared by every caller that reaches it, so changing
  // its fields changes every later call that formats with it.
  static FormatSettings settings;
  return settings;
}

namespace {

/// Decimal digits of |value| rounded half away from zero to `decimals` places,
/// from the shortest text that reads back as the same double, so 2.675 rounds
/// to 2.68 as a person (and Oracle's NUMBER) expects.
struct Decimal {
  std::string int_digits;   // without leading zeros ("" for zero)
  std::string frac_digits;  // exactly `decimals` digits
};

Decimal RoundDecimal(double value, int decimals) {
  char buf[400];
  // to_chars in fixed form with no precision gives the shortest digits that read back as the same
  // double, with std::to_string as the fallback. Only the first dropped digit decides rounding:
  // 2.675 to 2 places gives "675", the '5' rounds up, and "267" becomes "268", so 2 and 68.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::fixed);
  std::string text = ec == std::errc() ? std::string(buf, end) : std::to_string(std::fabs(value));
  const size_t dot = text.find('.');
  std::string ip = dot == std::string::npos ? text : text.substr(0, dot);
  std::string fp = dot == std::string::npos ? std::string() : text.substr(dot + 1);
  bool round_up = false;
  if (static_cast<int>(fp.size()) > decimals) {
    round_up = fp[static_cast<size_t>(decimals)] >= '5';
    fp.resize(static_cast<size_t>(decimals));
  }
  while (static_cast<int>(fp.size()) < decimals) fp += '0';
  // The carry runs over integer and fraction digits together: 9.995 to 2 places turns "999" into
  // "000" and prepends a 1, giving 10 and 00.
  if (round_up) {
    std::string all = ip + fp;
    int i = static_cast<int>(all.size()) - 1;
    while (i >= 0) {
      if (all[static_cast<size_t>(i)] == '9') {
        all[static_cast<size_t>(i)] = '0';
        --i;
      } else {
        ++all[static_cast<size_t>(i)];
        break;
      }
    }
    if (i < 0) all.insert(all.begin(), '1');
    ip = all.substr(0, all.size() - fp.size());
    fp = all.substr(all.size() - fp.size());
  }
  // Leading zeros are removed, so 0.25 to one place gives empty integer digits and the fraction 3.
  size_t nz = ip.find_first_not_of('0');
  ip = nz == std::string::npos ? std::string() : ip.substr(nz);
  return Decimal{ip, fp};
}

std::vector<std::string> SplitSections(std::string_view picture) {
  // The split happens at ';' outside quotes, and the quote characters stay in the section for the
  // literal pass. There is always at least one section, and "0;;" gives three, the last two empty.
  std::vector<std::string> sections(1);
  char quote = 0;
  for (char c : picture) {
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == ';') {
      sections.emplace_back();
      continue;
    }
    sections.back() += c;
  }
  return sections;
}

std::string FormatSection(const std::string& section, double value, const FormatSettings& fs) {
  // Find the placeholders; text outside them stays where it stands.
  int first = -1, last = -1, dot = -1, int_zeros = 0, frac_zeros = 0, frac_total = 0;
  bool thousands = false;
  char quote = 0;
  // first and last bound the placeholder span; '.' counts once and only after a digit placeholder,
  // and ',' only inside the span before the dot. frac_total sets the rounding places, frac_zeros
  // is the position of the last '0' after the dot (the fraction digits always kept), and int_zeros
  // is the minimum number of integer digits.
  for (int i = 0; i < static_cast<int>(section.size()); ++i) {
    const char c = section[static_cast<size_t>(i)];
    if (quote) {
      if (c == quote) quote = 0;
      continue;
    }
    if (c == '"' || c == '\'') {
      quote = c;
      continue;
    }
    if (c == '0' || c == '#') {
      if (first < 0) first = i;
      last = i;
      if (dot >= 0) {
        ++frac_total;
        if (c == '0') frac_zeros = frac_total;
      } else if (c == '0') {
        ++int_zeros;
      }
    } else if (c == '.' && dot < 0 && first >= 0) {
      dot = i;
      last = i;
    } else if (c == ',' && first >= 0 && dot < 0) {
      thousands = true;
      last = i;
    }
  }
  auto literal = [&](int from, int to) {
    std::string out;
    char q = 0;
    for (int i = from; i < to; ++i) {
      const char c = section[static_cast<size_t>(i)];
      if (q) {
        if (c == q) q = 0; else out += c;
      } else if (c == '"' || c == '\'') {
        q = c;
      } else {
        out += c;
      }
    }
    return out;
  };
  // A section without placeholders prints as its literal text, quotes removed, whatever the value.
  if (first < 0) return literal(0, static_cast<int>(section.size()));
  const Decimal d = RoundDecimal(value, frac_total);
  std::string ip = d.int_digits;
  while (static_cast<int>(ip.size()) < int_zeros) ip.insert(ip.begin(), '0');
  // Example: "#,0.00#" with 1234.5 rounds to 3 places, giving 1234 and 500; a separator goes
  // before each digit whose distance from the end is a multiple of three, so the integer becomes
  // 1,234, the fraction trims to 50, and the result is 1,234.50 with the module's separators.
  if (thousands && fs.thousand_separator) {
    std::string grouped;
    const int n = static_cast<int>(ip.size());
    for (int i = 0; i < n; ++i) {
      if (i > 0 && (n - i) % 3 == 0) grouped += fs.thousand_separator;
      grouped += ip[static_cast<size_t>(i)];
    }
    ip = grouped;
  }
  std::string fp = d.frac_digits;
  while (static_cast<int>(fp.size()) > frac_zeros && !fp.empty() && fp.back() == '0') fp.pop_back();
  std::string number = ip;
  if (!fp.empty()) number += fs.decimal_separator + fp;
  // Only the text before the first and after the last placeholder is kept as literal; characters
  // inside the span are read as picture.
  return literal(0, first) + number + literal(last + 1, static_cast<int>(section.size()));
}

// Counts the placeholders after the first '.' and tells whether the value rounds to zero at that
// many places, as 0.004 does under "0.00".
bool IsZeroAt(double value, const std::string& section) {
  int decimals = 0;
  const size_t dot = section.find('.');
  if (dot != std::string::npos) {
    for (size_t i = dot + 1; i < section.size(); ++i) decimals += section[i] == '0' || section[i] == '#';
  }
  const Decimal d = RoundDecimal(value, decimals);
  return d.int_digits.empty() && d.frac_digits.find_first_not_of('0') == std::string::npos;
}

}  // namespace

std::string FloatToStr(double value, const FormatSettings& fs) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
  // Fifteen significant digits, as the suite's conversions give them.
  char buf[64];
  // %.15g drops trailing zeros and switches to exponent form for very large or tiny values, as
  // 1e20 prints 1e+20.
  std::snprintf(buf, sizeof buf, "%.15g", value);
  std::string text = buf;
  if (text.find('e') != std::string::npos) {
    // Large or tiny numbers: keep C's exponent form with the decimal separator.
    for (char& c : text) if (c == '.') c = fs.decimal_separator;
    return text;
  }
  for (char& c : text) if (c == '.') c = fs.decimal_separator;
  // A negative zero would print as -0, so it is shown as 0.
  if (text == "-0") text = "0";
  return text;
}

std::string FormatFloat(std::string_view picture, double value, const FormatSettings& fs) {
  if (!std::isfinite(value)) return FloatToStr(value, fs);
  const auto sections = SplitSections(picture);
  // The third section is used when the value rounds to zero under the first section's places, and
  // it is formatted with 0.
  if (sections.size() >= 3 && !sections[2].empty() && IsZeroAt(value, sections[0])) {
    return FormatSection(sections[2], 0, fs);
  }
  // A non-empty second section formats the magnitude of a negative value and no minus is added, so
  // the section supplies its own sign text, as in "0.00;(0.00)".
  if (value < 0 && sections.size() >= 2 && !sections[1].empty()) return FormatSection(sections[1], -value, fs);
  std::string text = FormatSection(sections[0], std::fabs(value), fs);
  // Values that round to zero get no sign: -0.004 under "0.00" prints 0.00, not -0.00.
  if (value < 0 && !IsZeroAt(value, sections[0])) text = "-" + text;
  return text;
}

std::string FormatDateTime(std::string_view picture, DateTime value, const FormatSettings& fs) {
  static const char* kShortMonths[] = {"jan", "fev", "mar", "abr", "mai", "jun",
                                       "jul", "ago", "set", "out", "nov", "dez"};
  static const char* kLongMonths[] = {"janeiro", "fevereiro", "março",    "abril",   "maio",     "junho",
                                      "julho",   "agosto",    "setembro", "outubro", "novembro", "dezembro"};
  static const char* kShortDays[] = {"dom", "seg", "ter", "qua", "qui", "sex", "sáb"};
  static const char* kLongDays[] = {"domingo", "segunda-feira", "terça-feira", "quarta-feira",
                                    "quinta-feira", "sexta-feira", "sábado"};
  const DateTime::Parts p = value.Decode();
  std::string out;
  auto two = [](int v) {
    char b[8];
    std::snprintf(b, sizeof b, "%02d", v);
    return std::string(b);
  };
  auto lower = [](char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); };
  bool after_hour = false;  // 'm' right after an hour means minutes
  const size_t n = picture.size();
  size_t i = 0;
  while (i < n) {
    // Letters are matched without case in runs of the same letter, and the run length picks the
    // form (d, dd, ddd, dddd); five or more d's give the short date format.
    const char c = lower(picture[i]);
    size_t run = 1;
    while (i + run < n && lower(picture[i + run]) == c) ++run;
    // Quoted text is copied without its quotes, and an unclosed quote copies the rest of the
    // picture.
    if (picture[i] == '"' || picture[i] == '\'') {
      const size_t close = picture.find(picture[i], i + 1);
      out += std::string(picture.substr(i + 1, (close == std::string_view::npos ? n : close) - i - 1));
      i = close == std::string_view::npos ? n : close + 1;
      continue;
    }
    // Only all-lowercase or all-uppercase am/pm is recognised, and the output is always lowercase.
    if (c == 'a' && picture.substr(i).size() >= 5 && (picture.substr(i, 5) == "am/pm" || picture.substr(i, 5) == "AM/PM")) {
      out += p.hour < 12 ? "am" : "pm";
      i += 5;
      continue;
    }
    switch (c) {
      case 'd':
        if (run == 1) out += std::to_string(p.day);
        else if (run == 2) out += two(p.day);
        else if (run == 3) out += kShortDays[p.day_of_week - 1];
        else if (run == 4) out += kLongDays[p.day_of_week - 1];
        else out += FormatDateTime(fs.short_date_format, value, fs);
        break;
      case 'm':
        // In "hh:mm" the m run follows an hour through ':' and means minutes, while in "dd/mm" it
        // means month; three or more m's always give the month name.
        if (after_hour && run <= 2) {
          out += run == 1 ? std::to_string(p.minute) : two(p.minute);
        } else if (run == 1) out += std::to_string(p.month);
        else if (run == 2) out += two(p.month);
        else if (run == 3) out += kShortMonths[p.month - 1];
        else out += kLongMonths[p.month - 1];
        break;
      case 'y': {
        const std::string y = std::to_string(p.year);
        // One or two y's give the year modulo 100 padded to two digits; any longer run gives the
        // full year.
        out += run <= 2 ? two(p.year % 100) : y;
        break;
      }
      case 'h': {
        // With am/pm later in the picture the hour counts 1 to 12.
        int h = p.hour;
        const std::string rest(picture.substr(i));
        // The search covers the whole rest of the picture, so 13:05 under "h:nn am/pm" prints 1:05
        // pm, and hour 0 prints 12.
        if (rest.find("am/pm") != std::string::npos || rest.find("AM/PM") != std::string::npos) {
          h = h % 12 == 0 ? 12 : h % 12;
        }
        out += run == 1 ? std::to_string(h) : two(h);
        break;
      }
      case 'n': out += run == 1 ? std::to_string(p.minute) : two(p.minute); break;
      case 's': out += run == 1 ? std::to_string(p.second) : two(p.second); break;
      case 'z': {
        char b[8];
        // One or two z's print milliseconds unpadded; three or more pad them to three digits.
        std::snprintf(b, sizeof b, run >= 3 ? "%03d" : "%d", p.msec);
        out += b;
        break;
      }
      case 't': out += FormatDateTime(run == 1 ? "hh:nn" : fs.long_time_format, value, fs); break;
      case 'c': out += DateTimeToStr(value, fs); break;
      // Each '/' or ':' becomes the configured separator, so "dd/mm/yyyy" follows the module's
      // date separator.
      case '/': out.append(run, fs.date_separator); break;
      case ':': out.append(run, fs.time_separator); break;
      default: out.append(picture.substr(i, run)); break;
    }
    // after_hour stays set across spaces and ':' that follow an hour run, and clears on anything
    // else.
    after_hour = c == 'h' || (after_hour && (c == ' ' || c == ':'));
    i += run;
  }
  return out;
}

std::string DateToStr(DateTime value, const FormatSettings& fs) {
  return FormatDateTime(fs.short_date_format, value, fs);
}

std::string DateTimeToStr(DateTime value, const FormatSettings& fs) {
  const DateTime::Parts p = value.Decode();
  std::string out = DateToStr(value, fs);
  // The time is appended only when some time part is nonzero, so a midnight value prints as the
  // date alone.
  if (p.hour || p.minute || p.second || p.msec) out += " " + FormatDateTime(fs.long_time_format, value, fs);
  return out;
}

std::optional<double> TryStrToFloat(std::string_view text, const FormatSettings& fs) {
  size_t b = text.find_first_not_of(" \t");
  if (b == std::string_view::npos) return std::nullopt;
  size_t e = text.find_last_not_of(" \t");
  std::string t(text.substr(b, e - b + 1));
  bool seen_separator = false;
  // The configured separator is turned into '.' for from_chars. A second separator, or a '.' that
  // is not the separator, rejects the text, so with ',' as separator "1,5" reads 1.5 while "1.5"
  // fails; grouping separators are never accepted.
  for (char& c : t) {
    if (c == fs.decimal_separator) {
      if (seen_separator) return std::nullopt;
      seen_separator = true;
      c = '.';
    } else if (c == '.') {
      return std::nullopt;  // the dot is no decimal point here
    }
  }
  // from_chars rejects a leading '+', so it is removed first, and the rest must be consumed
  // entirely.
  if (!t.empty() && t[0] == '+') t.erase(0, 1);
  double out = 0;
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
  if (t.empty() || ec != std::errc() || end != t.data() + t.size()) return std::nullopt;
  return out;
}

double StrToFloat(std::string_view text, const FormatSettings& fs) {
  if (auto v = TryStrToFloat(text, fs)) return *v;
  throw std::invalid_argument("'" + std::string(text) + "' is not a valid floating point value");
}

std::optional<long long> TryStrToInt(std::string_view text) {
  size_t b = text.find_first_not_of(" \t");
  if (b == std::string_view::npos) return std::nullopt;
  size_t e = text.find_last_not_of(" \t");
  std::string t(text.substr(b, e - b + 1));
  if (!t.empty() && t[0] == '+') t.erase(0, 1);
  long long out = 0;
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
  // A number out of range for long long fails through from_chars's error code rather than
  // wrapping.
  if (t.empty() || ec != std::errc() || end != t.data() + t.size()) return std::nullopt;
  return out;
}

std::optional<DateTime> TryStrToDateTime(std::string_view text, const FormatSettings& fs) {
  // The groups are day, month and year, then hour, minute and second, and each group has one to
  // four digits.
  int fields[6] = {0, 0, 0, 0, 0, 0};
  int count = 0;
  int digits = 0;
  size_t i = text.find_first_not_of(' ');
  if (i == std::string_view::npos) return std::nullopt;
  int year_digits = 0;
  for (; i < text.size() && count < 6; ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      fields[count] = fields[count] * 10 + (c - '0');
      ++digits;
      if (digits > 4) return std::nullopt;
      continue;
    }
    if (digits == 0) return std::nullopt;
    if (count == 2) year_digits = digits;
    // The date separator may follow only the day and month, a single space only the year, and the
    // time separator only the hour and minute.
    const bool date_sep = count < 2 && c == fs.date_separator;
    const bool space = count == 2 && c == ' ';
    const bool time_sep = count >= 3 && c == fs.time_separator;
    if (!date_sep && !space && !time_sep) return std::nullopt;
    ++count;
    digits = 0;
  }
  if (digits == 0) return std::nullopt;
  if (count == 2) year_digits = digits;
  if (i < text.size() && text.find_first_not_of(' ', i) != std::string_view::npos) return std::nullopt;
  ++count;
  // Three groups give a date, five add hours and minutes, and six add seconds; any other count is
  // refused.
  if (count != 3 && count != 5 && count != 6) return std::nullopt;
  int year = fields[2];
  // A year of one or two digits is pivoted, so 49 becomes 2049 and 50 becomes 1950, while "0049"
  // stays year 49.
  if (year_digits <= 2) year += year < 50 ? 2000 : 1900;
  try {
    return DateTime::FromParts(year, fields[1], fields[0], fields[3], fields[4], fields[5]);
  } catch (const std::invalid_argument&) {
    return std::nullopt;
  }
}

}  // namespace dbe
