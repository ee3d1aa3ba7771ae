// Every kind of cell, read back by openpyxl: type, value and number format;
// then the values a worksheet refuses.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "platform/xls/date_serial.h"
#include "platform/xls/error.h"
#include "platform/xls/workbook.h"
#include "tests/support/temp_dir.h"
#include "tests/xls/read_back.h"

namespace {

using Write = std::function<void(xls::Worksheet&, int col, int row)>;

struct CellCase {
  const char* label;
  Write write;
  const char* type;  // openpyxl data type
  bool is_date;
  const char* format;  // as openpyxl names the number format
  std::string value;
};

dbe::DateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  return dbe::DateTime::FromParts(y, mo, d, h, mi, s);
}

Write Text(std::string s) {
  return [s](xls::Worksheet& w, int c, int r) { w.SetText(c, r, s); };
}
Write Float(double v) {
  return [v](xls::Worksheet& w, int c, int r) { w.SetFloat(c, r, v); };
}
Write Integer(std::int64_t v) {
  return [v](xls::Worksheet& w, int c, int r) { w.SetInteger(c, r, v); };
}
Write Date(dbe::DateTime v) {
  return [v](xls::Worksheet& w, int c, int r) { w.SetDateTime(c, r, v); };
}

const std::vector<CellCase>& Cases() {
  static const std::vector<CellCase> cases = {
      {"PlainText", Text("Cliente"), "s", false, "General", "Cliente"},
      {"AccentedText", Text("Exportação Ltda."), "s", false, "General", "Exportação Ltda."},
      {"TextLookingLikeANumber", Text("007"), "s", false, "General", "007"},
      {"TextWithMarkup", Text("a < b & \"c\" > d"), "s", false, "General", "a < b & \"c\" > d"},
      {"TextKeepsOuterSpaces", Text("  dois  "), "s", false, "General", "  dois  "},
      {"TextWithLineBreakAndTab", Text("um\ndois\tfim"), "s", false, "General", "um\ndois\tfim"},
      {"InvalidUtf8IsReplaced", Text("a\xff\x62\xc3"), "s", false, "General", "a\xEF\xBF\xBD\x62\xEF\xBF\xBD"},
      {"LongestText", Text(std::string(32767, 'z')), "s", false, "General", std::string(32767, 'z')},
      {"Float", Float(1234.5), "n", false, "General", "1234.5"},
      {"NegativeFloat", Float(-0.125), "n", false, "General", "-0.125"},
      // The library writes 16 significant digits (0.1 + 0.2 comes back as 0.3).
      {"SixteenDigitsKept", Float(1234567.891234567), "n", false, "General", "1234567.891234567"},
      {"ZeroFloat", Float(0), "n", false, "General", "0"},
      {"Integer", Integer(42), "n", false, "General", "42"},
      {"NegativeInteger", Integer(-7), "n", false, "General", "-7"},
      {"LargeInteger", Integer(1LL << 40), "n", false, "General", "1099511627776"},
      {"DateOnlyIsFormat14", Date(At(2024, 3, 15)), "d", true, "mm-dd-yy", "2024-03-15T00:00:00"},
      {"DateAndTimeIsFormat22", Date(At(2024, 3, 15, 13, 45)), "d", true, "m/d/yy h:mm",
       "2024-03-15T13:45:00"},
      {"TimeOnlyIsFormat20", Date(dbe::DateTime(0.75)), "d", true, "h:mm", "18:00:00"},
      // openpyxl reads serial 0 as a bare midnight; the cell is 0 in format 14.
      {"EmptyDateIsSerialZeroAsDate", Date(dbe::DateTime(0)), "d", true, "mm-dd-yy", "00:00:00"},
      // Excel and LibreOffice read "_x005F_" back as "_"; openpyxl leaves it.
      {"TextLikeAnEscapeIsEscaped", Text("_x0041_ e _x00zz_"), "s", false, "General",
       "_x005F_x0041_ e _x00zz_"},
      {"ControlCharacterEscaped", Text("x\x01y"), "s", false, "General", "x_x0001_y"},
      {"DayAfterSpreadsheetLeapDay", Date(At(1900, 3, 1)), "d", true, "mm-dd-yy", "1900-03-01T00:00:00"},
      {"BeforeSpreadsheetLeapDay", Date(At(1900, 2, 28)), "d", true, "mm-dd-yy", "1900-02-28T00:00:00"},
      {"FirstOfJanuary1900", Date(At(1900, 1, 1)), "d", true, "mm-dd-yy", "1900-01-01T00:00:00"},
  };
  return cases;
}

// All cases go into one workbook, one per row, read back once.
class CellTypesTest : public testsupport::TempDirTest {};

TEST_F(CellTypesTest, EachKindReadsBackWithItsTypeValueAndFormat) {
  xls::Workbook book;
  const auto& cases = Cases();
  for (std::size_t i = 0; i < cases.size(); ++i) cases[i].write(book.Sheet(0), 1, static_cast<int>(i));
  book.SaveAs(temp_.File("cells.xlsx"));
  const auto read = xlstest::ReadWorkbook(temp_.File("cells.xlsx"));
  const auto& cells = read.cells.at("Sheet1");
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].label);
    const std::string name = "B" + std::to_string(i + 1);
    ASSERT_EQ(cells.count(name), 1u) << read.output;
    const auto& got = cells.at(name);
    EXPECT_EQ(got.type, cases[i].type);
    EXPECT_EQ(got.is_date, cases[i].is_date);
    EXPECT_EQ(got.format, cases[i].format);
    EXPECT_EQ(got.value, cases[i].value);
  }
}

TEST(DateSerial, FormatAndSerialOfEachKindOfDateTime) {
  struct Row {
    const char* label;
    double days;
    std::uint8_t format;
    double serial;
  } rows[] = {
      {"Zero", 0, 14, 0},
      {"TimeOnly", 0.5, 20, 0.5},
      {"DateOnly", 45366, 14, 45366},
      {"DateAndTime", 45366.25, 22, 45366.25},
      {"LeapDayShift", 2, 14, 1},
      {"LastShifted", 60.5, 22, 59.5},
      {"FirstUnshifted", 61, 14, 61},
      {"BeforeEpoch", -3, 14, -3},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.label);
    EXPECT_EQ(xls::DateTimeFormat(dbe::DateTime(row.days)), row.format);
    EXPECT_DOUBLE_EQ(xls::SpreadsheetSerial(dbe::DateTime(row.days)), row.serial);
  }
}

struct Refused {
  const char* label;
  Write write;
  const char* in_message;
};

class RefusedCellTest : public testing::TestWithParam<Refused> {};

TEST_P(RefusedCellTest, ThrowsNamingTheCell) {
  xls::Workbook book;
  try {
    GetParam().write(book.Sheet(0), 1, 2);
    FAIL() << "accepted";
  } catch (const xls::Error& e) {
    EXPECT_NE(std::string(e.what()).find(GetParam().in_message), std::string::npos) << e.what();
  }
  EXPECT_EQ(book.Sheet(0).Cells().Count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cells, RefusedCellTest,
    testing::Values(
        Refused{"TextOverLimit", Text(std::string(32768, 'z')), "B3"},
        Refused{"NaN", Float(std::numeric_limits<double>::quiet_NaN()), "B3"},
        Refused{"Infinity", Float(std::numeric_limits<double>::infinity()), "B3"},
        Refused{"InfiniteDate", Date(dbe::DateTime(std::numeric_limits<double>::infinity())), "B3"},
        Refused{"NegativeColumn", [](xls::Worksheet& w, int, int) { w.SetText(-1, 0, "x"); }, "outside"},
        Refused{"ColumnPastXFD", [](xls::Worksheet& w, int, int) { w.SetInteger(16384, 0, 1); }, "outside"},
        Refused{"RowPastLast", [](xls::Worksheet& w, int, int) { w.SetFloat(0, 1048576, 1); }, "outside"},
        Refused{"NegativeRow", [](xls::Worksheet& w, int, int) { w.SetDateTime(0, -1, {}); }, "outside"}),
    [](const auto& row) { return std::string(row.param.label); });

TEST(CellStore, LastCellsOfTheSheetAreAccepted) {
  xls::Workbook book;
  book.Sheet(0).SetInteger(xls::kMaxCol, xls::kMaxRow, 5);
  xls::CellValue v;
  ASSERT_TRUE(book.Sheet(0).Cell(xls::kMaxCol, xls::kMaxRow, v));
  EXPECT_EQ(v.integer, 5);
  EXPECT_EQ(xls::CellName(xls::kMaxCol, xls::kMaxRow), "XFD1048576");
}

TEST(CellStore, OverwrittenTextIsReclaimed) {
  xls::CellStore store;
  const std::string big(1000, 'a');
  for (int i = 0; i < 100; ++i) store.PutText(0, 0, big);  // the same cell a hundred times
  store.PutText(0, 1, "b");
  store.PutText(0, 0, "c");  // out of order: sorted on the next read
  EXPECT_EQ(store.Count(), 2u);
  EXPECT_LT(store.BytesHeld(), 64u * 1024u);
  xls::CellValue v;
  ASSERT_TRUE(store.Find(0, 0, v));
  EXPECT_EQ(v.text, "c");
  ASSERT_TRUE(store.Find(0, 1, v));
  EXPECT_EQ(v.text, "b");
}

}  // namespace
