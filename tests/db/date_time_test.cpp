// Date-times counted in days from 30/12/1899.
#include "platform/db/date_time.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace {

TEST(DateTime, CountsDaysFromTheEpochWithTheTimeAsFraction) {
  EXPECT_DOUBLE_EQ(dbe::DateTime::FromParts(1899, 12, 30).Days(), 0);
  EXPECT_DOUBLE_EQ(dbe::DateTime::FromParts(1900, 1, 1).Days(), 2);
  EXPECT_DOUBLE_EQ(dbe::DateTime::FromParts(2026, 12, 15, 18).Days(), 46371.75);
  // Three hours are an eighth of a day, as the server-clock check compares them.
  const auto a = dbe::DateTime::FromParts(2026, 1, 1, 9);
  const auto b = dbe::DateTime::FromParts(2026, 1, 1, 12);
  EXPECT_NEAR(b.Days() - a.Days(), 3.0 / 24, 1e-12);
}

TEST(DateTime, DecodesWithoutLosingAMillisecondToRounding) {
  const auto dt = dbe::DateTime::FromParts(2024, 2, 29, 23, 59, 59);
  const auto p = dt.Decode();
  EXPECT_EQ(p.year, 2024);
  EXPECT_EQ(p.month, 2);
  EXPECT_EQ(p.day, 29);
  EXPECT_EQ(p.hour, 23);
  EXPECT_EQ(p.minute, 59);
  EXPECT_EQ(p.second, 59);
  EXPECT_EQ(dbe::DateTime::FromParts(2026, 12, 15).Decode().day_of_week, 3);  // a Tuesday
}

TEST(DateTime, IsoTextRoundTrips) {
  const auto dt = dbe::DateTime::FromParts(2025, 7, 4, 8, 5, 3);
  EXPECT_EQ(dt.ToIso(), "2025-07-04 08:05:03");
  EXPECT_EQ(dbe::DateTime::FromIso("2025-07-04 08:05:03"), dt);
  EXPECT_EQ(dbe::DateTime::FromIso("2025-07-04"), dbe::DateTime::FromParts(2025, 7, 4));
  EXPECT_EQ(dbe::DateTime::FromIso("2025-07-04T08:05"), dbe::DateTime::FromParts(2025, 7, 4, 8, 5));
  for (const char* bad : {"", "2025-02-30", "2025-7-4", "04/07/2025", "2025-07-04 25:00", "2025-07-04x"}) {
    EXPECT_FALSE(dbe::DateTime::FromIso(bad)) << bad;
  }
  EXPECT_THROW(dbe::DateTime::FromParts(2023, 2, 29), std::invalid_argument);
}

TEST(DateTime, EveryDayOfTheCalendarFollowsTheDayBeforeAndDecodesBack) {
  // The serial is computed from the calendar one way and decoded another:
  // both must agree on every day, leap days and century years included.
  EXPECT_DOUBLE_EQ(dbe::DateTime::FromParts(1, 1, 1).Days(), -693593);
  EXPECT_DOUBLE_EQ(dbe::DateTime::FromParts(9999, 12, 31).Days(), 2958465);
  double previous = dbe::DateTime::FromParts(1, 1, 1).Days() - 1;
  for (int y = 1; y <= 9999; ++y) {
    for (int m = 1; m <= 12; ++m) {
      for (int d = 1; d <= 31; ++d) {
        const auto iso = dbe::DateTime::FromIso(
            (std::to_string(10000 + y).substr(1) + "-" + std::to_string(100 + m).substr(1) + "-" +
             std::to_string(100 + d).substr(1)));
        if (!iso) continue;  // no such day in that month
        ASSERT_DOUBLE_EQ(iso->Days(), previous + 1) << y << "-" << m << "-" << d;
        const auto parts = iso->Decode();
        ASSERT_EQ(std::tie(parts.year, parts.month, parts.day), std::tie(y, m, d));
        previous = iso->Days();
      }
    }
  }
}

}  // namespace
