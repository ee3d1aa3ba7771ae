// Workbooks as the spreadsheet export fills them: sheets kept between saves,
// names, files read back by openpyxl.
#include "platform/xls/workbook.h"

#include <gtest/gtest.h>

#include "platform/xls/error.h"
#include "tests/support/temp_dir.h"
#include "tests/xls/read_back.h"

namespace {

using xlstest::ReadWorkbook;

// Exercises xls::Workbook the way the spreadsheet export drives it, reading every saved file back
// with openpyxl through ReadWorkbook. The free Export helper repeats the export's steps on one
// workbook, so calling it twice shows what carries over: the first sheet is cleared each time
// while AddSheet keeps appending. Other tests cover a fresh workbook, cells overwritten in any
// order, column widths, sheet name rules, save errors, and a sheet past 65,536 rows checked
// through the reader's summary mode.
class WorkbookTest : public testsupport::TempDirTest {};

// The steps of a spreadsheet export: clear the first sheet, set the file,
// append a sheet, rename the first, write a header and rows, save.
void Export(xls::Workbook& book, const std::string& path, const std::vector<std::string>& header, int rows) {
  // Clear runs first, so a previous export's cells are gone before the new header and rows go in,
  // while sheets appended earlier remain.
  book.Sheet(0).Clear();
  book.SetFileName(path);
  book.AddSheet();
  book.Sheet(0).SetName("Relatório");
  // Header in row 0, then data rows 1 through rows: column A holds the row number and column B its
  // text.
  for (int c = 0; c < static_cast<int>(header.size()); ++c) book.Sheet(0).SetText(c, 0, header[c]);
  for (int r = 1; r <= rows; ++r) {
    book.Sheet(0).SetInteger(0, r, r);
    book.Sheet(0).SetText(1, r, "linha " + std::to_string(r));
  }
  book.Save();
}

TEST_F(WorkbookTest, NewWorkbookHoldsOneEmptySheet) {
  xls::Workbook book;
  ASSERT_EQ(book.SheetCount(), 1);
  EXPECT_EQ(book.Sheet(0).Name(), "Sheet1");
  book.SaveAs(temp_.File("new.xlsx"));
  const auto read = ReadWorkbook(temp_.File("new.xlsx"));
  EXPECT_EQ(read.sheets, std::vector<std::string>{"Sheet1"});
  // A workbook without cells gives no cell lines from the reader, so the map has no entry even for
  // Sheet1.
  EXPECT_TRUE(read.cells.empty());
}

TEST_F(WorkbookTest, EachExportAppendsOneEmptySheetAndClearsTheFirst) {
  xls::Workbook book;
  Export(book, temp_.File("first.xlsx"), {"Código", "Nome", "Extra"}, 3);
  Export(book, temp_.File("second.xlsx"), {"Código", "Nome"}, 1);
  EXPECT_EQ(book.FileName(), temp_.File("second.xlsx"));

  const auto first = ReadWorkbook(temp_.File("first.xlsx"));
  EXPECT_EQ(first.sheets, (std::vector<std::string>{"Relatório", "Sheet2"}));
  // Three header cells plus two cells in each of three rows: 3 + 6 = 9.
  EXPECT_EQ(first.cells.at("Relatório").size(), 3u + 3u * 2u);
  EXPECT_EQ(first.cells.at("Relatório").at("C1").value, "Extra");
  EXPECT_EQ(first.cells.at("Relatório").at("B4").value, "linha 3");

  const auto second = ReadWorkbook(temp_.File("second.xlsx"));
  EXPECT_EQ(second.sheets, (std::vector<std::string>{"Relatório", "Sheet2", "Sheet3"}));
  // Only the second export's cells: the first sheet was cleared in between.
  const auto& cells = second.cells.at("Relatório");
  // Two header cells plus one row of two gives 4; C1 and A3, written by the first export, are
  // absent.
  EXPECT_EQ(cells.size(), 2u + 2u);
  EXPECT_EQ(cells.count("C1"), 0u);
  EXPECT_EQ(cells.count("A3"), 0u);
  EXPECT_EQ(cells.at("A1").value, "Código");
  EXPECT_EQ(cells.at("A2").value, "1");
  // The appended sheets hold no cells, so they have no entry in the cells map.
  EXPECT_EQ(second.cells.count("Sheet2"), 0u);
  EXPECT_EQ(second.cells.count("Sheet3"), 0u);
}

TEST_F(WorkbookTest, EmptyQueryGivesHeaderOnly) {
  xls::Workbook book;
  Export(book, temp_.File("empty.xlsx"), {"A", "B"}, 0);
  const auto read = ReadWorkbook(temp_.File("empty.xlsx"));
  // With zero rows, Export's row loop writes nothing, leaving only the two header cells.
  EXPECT_EQ(read.cells.at("Relatório").size(), 2u);
}

TEST_F(WorkbookTest, FileNameExtensionIsNotChangedOrNeeded) {
  xls::Workbook book;
  book.Sheet(0).SetText(0, 0, "x");
  book.SetFileName(temp_.File("sem extensao"));
  book.Save();
  // No .xlsx is appended: the file exists under exactly the given name, and openpyxl still reads
  // it.
  EXPECT_TRUE(std::filesystem::exists(temp_.File("sem extensao")));
  EXPECT_EQ(ReadWorkbook(temp_.File("sem extensao")).cells.at("Sheet1").at("A1").value, "x");
}

TEST_F(WorkbookTest, LaterWriteToACellWinsAndRowsMayComeInAnyOrder) {
  xls::Workbook book;
  auto& sheet = book.Sheet(0);
  sheet.SetText(0, 5, "old");
  sheet.SetInteger(1, 0, 1);
  sheet.SetText(0, 5, "new");    // same cell again, written last in order
  sheet.SetFloat(0, 0, 2.5);     // goes back up
  sheet.SetText(1, 0, "again");  // replaces an earlier cell out of order
  sheet.SetInteger(2, 3, 7);
  book.SaveAs(temp_.File("order.xlsx"));
  const auto& cells = ReadWorkbook(temp_.File("order.xlsx")).cells.at("Sheet1");
  // Six writes reach four distinct cells; each repeated cell keeps its last value and type, so B1
  // first held an integer and now holds text.
  ASSERT_EQ(cells.size(), 4u);
  EXPECT_EQ(cells.at("A6").value, "new");
  EXPECT_EQ(cells.at("A1").value, "2.5");
  EXPECT_EQ(cells.at("B1").value, "again");
  EXPECT_EQ(cells.at("C4").value, "7");
}

TEST_F(WorkbookTest, ColumnWidthsAreWrittenAndClearedWithTheSheet) {
  xls::Workbook book;
  auto& sheet = book.Sheet(0);
  EXPECT_DOUBLE_EQ(sheet.ColumnWidth(3), xls::kDefaultColumnWidth);
  sheet.SetColumnWidth(0, 20);
  sheet.SetColumnWidth(2, 13.5);
  sheet.SetText(0, 0, "a");
  book.SaveAs(temp_.File("widths.xlsx"));
  const auto read = ReadWorkbook(temp_.File("widths.xlsx"));
  // Stored widths carry the font's padding, as spreadsheet programs store them.
  EXPECT_NEAR(read.widths.at("Sheet1").at("A"), 20.71, 0.01);
  EXPECT_NEAR(read.widths.at("Sheet1").at("C"), 14.29, 0.01);
  // Column B was never given a width, so no custom width is stored for it.
  EXPECT_EQ(read.widths.at("Sheet1").count("B"), 0u);
  sheet.Clear();
  // Clear also resets column widths to kDefaultColumnWidth.
  EXPECT_DOUBLE_EQ(sheet.ColumnWidth(0), xls::kDefaultColumnWidth);
}

struct BadName {
  const char* label;
  std::string name;
};

class SheetNameTest : public testing::TestWithParam<BadName> {};

TEST_P(SheetNameTest, RefusedWithTheName) {
  xls::Workbook book;
  book.AddSheet("Outra");
  try {
    book.Sheet(0).SetName(GetParam().name);
    FAIL() << "accepted " << GetParam().name;
  } catch (const xls::Error& e) {
    // The refused name must appear in quotes in the message.
    EXPECT_NE(std::string(e.what()).find("\"" + GetParam().name + "\""), std::string::npos) << e.what();
  }
  // The failed rename leaves the old name in place.
  EXPECT_EQ(book.Sheet(0).Name(), "Sheet1");
}

// Each name breaks one rule: 32 characters is one more than the 31 accepted in
// LongestAndAccentedNamesAreAccepted, and OUTRA collides with the sheet added as Outra despite the
// different case.
INSTANTIATE_TEST_SUITE_P(Names, SheetNameTest,
                         testing::Values(BadName{"Empty", ""}, BadName{"TooLong", std::string(32, 'x')},
                                         BadName{"Bracket", "a[1]"}, BadName{"Colon", "a:b"},
                                         BadName{"Slash", "a/b"}, BadName{"Backslash", "a\\b"},
                                         BadName{"Star", "a*"}, BadName{"Question", "a?"},
                                         BadName{"LeadingApostrophe", "'a"},
                                         BadName{"TrailingApostrophe", "a'"},
                                         BadName{"TakenOtherCase", "OUTRA"}),
                         [](const auto& row) { return std::string(row.param.label); });

TEST(WorkbookNames, LongestAndAccentedNamesAreAccepted) {
  xls::Workbook book;
  book.Sheet(0).SetName(std::string(31, 'x'));
  book.Sheet(0).SetName("Relatório de exportação 2024 ÇÃ");  // 31 characters, more bytes
  book.Sheet(0).SetName("sheet1");  // renaming a sheet to its own name in another case
  // The added sheet is named Sheet2 even though the first sheet is now called sheet1.
  EXPECT_EQ(book.AddSheet().Name(), "Sheet2");
}

TEST_F(WorkbookTest, SaveWithoutFileNameAndMissingSheetAreErrors) {
  xls::Workbook book;
  EXPECT_THROW(book.Save(), xls::Error);
  // A new workbook has only index 0, so both 1 and -1 are out of range.
  EXPECT_THROW(book.Sheet(1), xls::Error);
  EXPECT_THROW(book.Sheet(-1), xls::Error);
}

TEST_F(WorkbookTest, LargeSheetInRowOrder) {
  constexpr int kRows = 120000;  // past the 65,536 rows of older formats
  xls::Workbook book;
  auto& sheet = book.Sheet(0);
  for (int r = 0; r < kRows; ++r) {
    sheet.SetText(0, r, "cliente " + std::to_string(r % 997));
    sheet.SetFloat(1, r, r * 1.25);
    sheet.SetInteger(2, r, r);
    // Whole serials are plain dates and .5 adds half a day; the reader counts both kinds as dates
    // (dd), and r % 3000 keeps the serials within a bounded range.
    sheet.SetDateTime(3, r, dbe::DateTime(45000 + r % 3000));
    sheet.SetDateTime(4, r, dbe::DateTime(45000.5 + r % 3000));
  }
  // Five cells per row: 5 × 120000 = 600000.
  EXPECT_EQ(sheet.Cells().Count(), 5u * kRows);
  book.SaveAs(temp_.File("large.xlsx"));
  const auto read = ReadWorkbook(temp_.File("large.xlsx"), true);
  const auto& counts = read.counts.at("Sheet1");
  EXPECT_EQ(counts.at("s"), kRows);
  // Floats and integers both read back as numbers, two per row.
  EXPECT_EQ(counts.at("n"), 2 * kRows);
  EXPECT_EQ(counts.at("dd"), 2 * kRows);
  const auto& last = read.last_row.at("Sheet1");
  // The last row is r = 119999, row 120000 in the file: 119999 % 997 = 359, and 119999 × 1.25 =
  // 149998.75.
  EXPECT_EQ(last.at("A120000"), "cliente " + std::to_string((kRows - 1) % 997));
  EXPECT_EQ(last.at("B120000"), "149998.75");
  EXPECT_EQ(last.at("C120000"), "119999");
}

}  // namespace
