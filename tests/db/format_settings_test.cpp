// The module's own number and date formatting: decimal comma, thousands dot.
#include "platform/db/format_settings.h"

#include <gtest/gtest.h>

namespace {

struct FloatCase {
  const char* name;
  const char* picture;
  double value;
  const char* expected;
};

class FormatFloatTest : public testing::TestWithParam<FloatCase> {};

TEST_P(FormatFloatTest, Formats) {
  const auto& c = GetParam();
  EXPECT_EQ(dbe::FormatFloat(c.picture, c.value), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, FormatFloatTest,
    testing::Values(FloatCase{"Amount", "#,0.00;-#,0.00", 1234567.891, "1.234.567,89"},
                    FloatCase{"NegativeSection", "#,0.00;-#,0.00", -1234.5, "-1.234,50"},
                    FloatCase{"HalfAwayFromZero", "#,0.00;-#,0.00", 2.675, "2,68"},
                    FloatCase{"NegativeHalf", "#,0.00;-#,0.00", -0.005, "-0,01"},
                    FloatCase{"Zero", "#,0.00;-#,0.00", 0, "0,00"},
                    FloatCase{"Weight", "#,0.000;-#,0.000", 25000.1234, "25.000,123"},
                    FloatCase{"Rate", "#,0.00000;-#,0.00000", 5.123456789, "5,12346"},
                    FloatCase{"CarryIntoThousands", "#,0.00", 999.999, "1.000,00"},
                    FloatCase{"OneSectionNegative", "0.00", -3.5, "-3,50"},
                    FloatCase{"NegativeRoundsToZero", "0.00", -0.001, "0,00"},
                    FloatCase{"OptionalDecimals", "#,0.##", 12.5, "12,5"},
                    FloatCase{"LeadingZeros", "000", 7, "007"},
                    FloatCase{"ZeroSection", "#,0.00;-#,0.00;\"zero\"", 0.001, "zero"},
                    FloatCase{"Literal", "\"R$ \"#,0.00", 10, "R$ 10,00"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(FloatToStr, UsesTheDecimalCommaAndShortestDigits) {
  EXPECT_EQ(dbe::FloatToStr(1.5), "1,5");
  EXPECT_EQ(dbe::FloatToStr(10), "10");
  EXPECT_EQ(dbe::FloatToStr(-0.25), "-0,25");
  EXPECT_EQ(dbe::FloatToStr(0.1 + 0.2), "0,3");
}

TEST(StrToFloat, ReadsTheDecimalCommaOnly) {
  EXPECT_EQ(dbe::TryStrToFloat(" 1,5 "), 1.5);
  EXPECT_EQ(dbe::TryStrToFloat("-7"), -7);
  for (const char* bad : {"", "1.5", "1,5,0", "abc", "1 5", "1,5x"}) EXPECT_FALSE(dbe::TryStrToFloat(bad)) << bad;
  EXPECT_THROW(dbe::StrToFloat("x"), std::invalid_argument);
}

TEST(FormatDateTime, FollowsThePicture) {
  const auto dt = dbe::DateTime::FromParts(2026, 3, 7, 14, 5, 9);
  EXPECT_EQ(dbe::FormatDateTime("dd/mm/yyyy", dt), "07/03/2026");
  EXPECT_EQ(dbe::FormatDateTime("dd/mm/yyyy h:nn", dt), "07/03/2026 14:05");
  EXPECT_EQ(dbe::FormatDateTime("hh:mm:ss", dt), "14:05:09");
  EXPECT_EQ(dbe::FormatDateTime("d/m/yy", dt), "7/3/26");
  EXPECT_EQ(dbe::FormatDateTime("mmm yyyy", dt), "mar 2026");
  EXPECT_EQ(dbe::DateTimeToStr(dt), "07/03/2026 14:05:09");
  EXPECT_EQ(dbe::DateTimeToStr(dbe::DateTime::FromParts(2026, 3, 7)), "07/03/2026");
}

TEST(StrToDateTime, ReadsTheShortDateFormat) {
  EXPECT_EQ(dbe::TryStrToDateTime("07/03/2026"), dbe::DateTime::FromParts(2026, 3, 7));
  EXPECT_EQ(dbe::TryStrToDateTime("7/3/26"), dbe::DateTime::FromParts(2026, 3, 7));
  EXPECT_EQ(dbe::TryStrToDateTime("07/03/2026 10:30"), dbe::DateTime::FromParts(2026, 3, 7, 10, 30));
  for (const char* bad : {"", "31/02/2026", "2026-03-07", "07/03", "07/03/2026 10", "a/b/c"}) {
    EXPECT_FALSE(dbe::TryStrToDateTime(bad)) << bad;
  }
}

}  // namespace
