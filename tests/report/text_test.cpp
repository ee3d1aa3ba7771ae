// The printed text of values (display formats through the module's format
// settings) and the measuring and wrapping of text.
#include <gtest/gtest.h>

#include "platform/report/text_metrics.h"
#include "platform/report/value_text.h"

namespace {

using rpt::FormatValue;

struct FormatCase {
  const char* name;
  dbe::Value value;
  const char* format;
  const char* expected;
};

class FormatValueTest : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatValueTest, PrintsAsTheReportShowsIt) {
  const auto& c = GetParam();
  EXPECT_EQ(FormatValue(c.value, c.format), c.expected);
}

const dbe::DateTime kMidnight = dbe::DateTime::FromParts(2026, 3, 2);
const dbe::DateTime kAfternoon = dbe::DateTime::FromParts(2026, 3, 5, 14, 30, 5);

INSTANTIATE_TEST_SUITE_P(
    Cases, FormatValueTest,
    testing::Values(
        // Values a format does not fit print plainly.
        FormatCase{"NumberPictureOnText", dbe::Value("SD-12"), "#,0.00;-#,0.00", "SD-12"},
        FormatCase{"DatePictureOnNumber", dbe::Value(1234.5), "dd/mm/yyyy", "1234,5"},
        FormatCase{"NumberPictureOnDate", dbe::Value(kMidnight), "#,0.00", "02/03/2026"},
        FormatCase{"NullWithFormat", dbe::Value(), "#,0.00;-#,0.00", ""},
        FormatCase{"NullWithoutFormat", dbe::Value(), "", ""},
        // Amounts, weights and rates of the export-sales layout.
        FormatCase{"Amount", dbe::Value(1234567.891), "#,0.00;-#,0.00", "1.234.567,89"},
        FormatCase{"NegativeAmount", dbe::Value(-250.0), "#,0.00;-#,0.00", "-250,00"},
        FormatCase{"ZeroAmount", dbe::Value(0.0), "#,0.00;-#,0.00", "0,00"},
        FormatCase{"HalfCentRoundsAway", dbe::Value(0.125), "#,0.00;-#,0.00", "0,13"},
        FormatCase{"Weight", dbe::Value(2000.5), "#,0.000;-#,0.000", "2.000,500"},
        FormatCase{"Rate", dbe::Value(5.12345678), "#,0.00000;-#,0.00000", "5,12346"},
        FormatCase{"IntegerAmount", dbe::Value(std::int64_t{42}), "#,0.00;-#,0.00", "42,00"},
        // Dates: the short date, plus the time when it is not midnight.
        FormatCase{"DateAtMidnight", dbe::Value(kMidnight), "", "02/03/2026"},
        FormatCase{"DateWithTime", dbe::Value(kAfternoon), "", "05/03/2026 14:30:05"},
        FormatCase{"PrintingTimePicture", dbe::Value(kAfternoon), "dd/mm/yyyy h:nn", "05/03/2026 14:30"},
        // Without a format, numbers as the database gives them.
        FormatCase{"PlainFloat", dbe::Value(1234.5), "", "1234,5"},
        FormatCase{"PlainWholeFloat", dbe::Value(98765.0), "", "98765"},
        FormatCase{"PlainInteger", dbe::Value(std::int64_t{341}), "", "341"},
        FormatCase{"PlainText", dbe::Value("Beta Comércio"), "", "Beta Comércio"}),
    [](const testing::TestParamInfo<FormatCase>& row) { return row.param.name; });

TEST(NumberPicture, DigitsInsideQuotesDoNotMakeANumberPicture) {
  EXPECT_TRUE(rpt::IsNumberPicture("#,0.00;-#,0.00"));
  EXPECT_FALSE(rpt::IsNumberPicture("dd/mm/yyyy h:nn"));
  EXPECT_FALSE(rpt::IsNumberPicture("\"0#\" dd"));
}

using namespace rpt::literals;

TEST(TextMetrics, ArialMeasuresAsLiberationSans) {
  EXPECT_EQ(rpt::ResolveFamily("Arial"), "Liberation Sans");
  rpt::TextMetrics metrics;
  rpt::Font font;
  font.size = rpt::Points(10);
  // Liberation Sans is metric-compatible with Arial: "0" advances 0.556 em.
  const rpt::Mm zero = metrics.Width(font, "0");
  EXPECT_NEAR(zero.Value(), 0.556 * 10 * 25.4 / 72, 0.005);
  EXPECT_NEAR(metrics.Width(font, "0000").Value(), 4 * zero.Value(), 0.002)
      << "widths add up without hinting";
  font.bold = true;
  EXPECT_GT(metrics.Width(font, "Exportação"), rpt::Mm());
}

struct WrapCase {
  const char* name;
  const char* text;
  double width_mm;
  std::vector<std::string> lines;
};

class WrapTest : public testing::TestWithParam<WrapCase> {};

TEST_P(WrapTest, BreaksLinesAtWordsAndLineBreaks) {
  rpt::TextMetrics metrics;
  rpt::Font font;
  font.size = rpt::Points(10);
  EXPECT_EQ(metrics.Wrap(font, GetParam().text, rpt::Mm(GetParam().width_mm)), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WrapTest,
    testing::Values(WrapCase{"FitsOnOneLine", "abc def", 50, {"abc def"}},
                    WrapCase{"BreaksBetweenWords", "abc def ghi", 13, {"abc def", "ghi"}},
                    WrapCase{"BlanksAtTheBreakVanish", "abc     def", 8, {"abc", "def"}},
                    WrapCase{"LongWordIsCut", "0123456789", 8, {"0123", "4567", "89"}},
                    WrapCase{"LineBreaksKept", "um\ndois\r\ntrês", 50, {"um", "dois", "três"}},
                    WrapCase{"EmptyLineKept", "um\n\ndois", 50, {"um", "", "dois"}},
                    WrapCase{"AccentsCountAsOneCharacter", "ação ação", 11, {"ação", "ação"}}),
    [](const testing::TestParamInfo<WrapCase>& row) { return row.param.name; });

TEST(TextMetrics, FitKeepsTheStartOrTheEnd) {
  rpt::TextMetrics metrics;
  rpt::Font font;
  const rpt::Mm three_digits = metrics.Width(font, "123");
  EXPECT_EQ(metrics.Fit(font, "123456", three_digits, false), "123");
  EXPECT_EQ(metrics.Fit(font, "123456", three_digits, true), "456");
  EXPECT_EQ(metrics.Fit(font, "12", three_digits, true), "12");
}

// Lines as they stand on the page, left to right: right-to-left runs reversed,
// numbers inside them still read left to right, the line's direction from
// its first strong character.
TEST(TextMetrics, VisualOrderReversesRightToLeftRunsOnly) {
  const std::pair<std::string, std::string> cases[] = {
      {"Ação 12", "Ação 12"},
      {"Ünïcödé שלום", "Ünïcödé םולש"},
      {"abc שלום עולם def", "abc םלוע םולש def"},
      {"שלום 123", "123 םולש"},
      {"אב 12 גד", "דג 12 בא"},
      {"上海 🐟 שלום", "上海 🐟 םולש"},
  };
  for (const auto& [logical, visual] : cases)
    EXPECT_EQ(rpt::EncodeUtf8(rpt::VisualOrder(rpt::DecodeUtf8(logical))), visual) << logical;
}

}  // namespace
