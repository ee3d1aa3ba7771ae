// The engine's date-time value: days since 30/12/1899 with the time of day as
// the fraction, as the suite compares times in days.
#pragma once

#include <compare>
#include <optional>
#include <string>

namespace dbe {

/// A calendar date and time of day, held as days since 30/12/1899 00:00.
class DateTime {
 public:
  constexpr DateTime() = default;
  constexpr explicit DateTime(double days) : days_(days) {}

  /// Builds from calendar fields; throws std::invalid_argument on an impossible date.
  static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                            int msec = 0);
  /// The current local date and time of this machine.
  static DateTime Now();

  constexpr double Days() const { return days_; }
  /// The date alone (time of day cut off).
  DateTime DatePart() const;

  struct Parts {
    int year, month, day, hour, minute, second, msec, day_of_week;  // day_of_week: 1 Sunday .. 7 Saturday
  };
  Parts Decode() const;

  /// "YYYY-MM-DD HH:MM:SS", the form the engine uses to store and exchange date-times.
  std::string ToIso() const;
  /// Reads "YYYY-MM-DD", "YYYY-MM-DD HH:MM[:SS[.fff]]" or with a 'T'; nullopt when it is not one.
  static std::optional<DateTime> FromIso(std::string_view text);

  friend constexpr auto operator<=>(const DateTime&, const DateTime&) = default;

 private:
  double days_ = 0;
};

}  // namespace dbe
