// TXSDateTime: an XML Schema dateTime value as a data contract holds it, kept
// field by field so that a value read from the wire is written back unchanged.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace soap {

class TXSDateTime {
 public:
  TXSDateTime() = default;
  TXSDateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

  /// Parses XML Schema's lexical form "[-]yyyy-mm-ddThh:mm:ss[.fff][Z|+hh:mm|-hh:mm]"
  /// (years of more than four digits, zones up to 14:00, 24:00:00 as the
  /// next day's 00:00:00); throws soap::Error on anything else.
  static TXSDateTime Parse(std::string_view text);
  std::string ToString() const;

  int Year() const { return year_; }
  int Month() const { return month_; }
  int Day() const { return day_; }
  int Hour() const { return hour_; }
  int Minute() const { return minute_; }
  int Second() const { return second_; }
  /// Fraction of a second as its digits ("123" for .123); empty for none.
  const std::string& FractionDigits() const { return fraction_; }
  /// Offset from UTC in minutes; empty when the value carries no zone.
  std::optional<int> UtcOffsetMinutes() const { return offset_minutes_; }
  void SetUtcOffsetMinutes(std::optional<int> minutes) { offset_minutes_ = minutes; }

  friend bool operator==(const TXSDateTime&, const TXSDateTime&) = default;

 private:
  int year_ = 1899, month_ = 12, day_ = 30;
  int hour_ = 0, minute_ = 0, second_ = 0;
  std::string fraction_;
  std::optional<int> offset_minutes_;
};

}  // namespace soap
