// The automation object driven as a report form drives a spreadsheet
// program: new instance, one workbook, cells and widths, save, quit.
#include "platform/xls/automation.h"

#include <gtest/gtest.h>

#include "platform/xls/error.h"
#include "tests/support/temp_dir.h"
#include "tests/xls/read_back.h"

namespace {

class AutomationTest : public testsupport::TempDirTest {};

TEST_F(AutomationTest, NewInstanceHasNoWorkbookAndIsNotShared) {
  auto first = xls::SpreadsheetApp::Create();
  first->Workbooks().Add(xls::kTemplateWorksheet);
  auto second = xls::SpreadsheetApp::Create();
  EXPECT_EQ(first->Workbooks().Count(), 1);
  EXPECT_EQ(second->Workbooks().Count(), 0);
}

TEST_F(AutomationTest, FillsWidensSavesAndQuits) {
  auto app = xls::SpreadsheetApp::Create();
  ASSERT_EQ(app->Workbooks().Count(), 0);
  auto& sheet = app->Workbooks().Add(xls::kTemplateWorksheet).WorkSheets(1);
  EXPECT_EQ(sheet.Name(), "Sheet1");

  // The export's steps for a header and one record: widen, write.
  const std::string header = "Nome do importador";
  if (sheet.Columns(1).ColumnWidth() < header.size()) sheet.Columns(1).SetColumnWidth(header.size() + 3);
  sheet.Cells(1, 1) = header;
  sheet.Cells(1, 2) = "Valor";
  sheet.Cells(1, 3) = "Data";
  sheet.Cells(2, 1) = "Importadora Ltda.";
  sheet.Cells(2, 2) = 1234.56;
  sheet.Cells(2, 3) = dbe::DateTime::FromParts(2024, 5, 31);
  EXPECT_DOUBLE_EQ(sheet.Columns(1).ColumnWidth(), 21);
  EXPECT_DOUBLE_EQ(sheet.Columns(2).ColumnWidth(), 8.43);

  const auto path = temp_.File("excel.xlsx");
  app->WorkBooks(1).SaveAs(path);
  EXPECT_EQ(app->WorkBooks(1).FullName(), path);
  app->Quit();
  EXPECT_THROW(app->Workbooks(), xls::Error);

  const auto read = xlstest::ReadWorkbook(path);
  EXPECT_EQ(read.sheets, std::vector<std::string>{"Sheet1"});
  const auto& cells = read.cells.at("Sheet1");
  EXPECT_EQ(cells.at("A1").value, header);
  EXPECT_EQ(cells.at("B2").type, "n");
  EXPECT_EQ(cells.at("B2").value, "1234.56");
  EXPECT_TRUE(cells.at("C2").is_date);
  EXPECT_EQ(cells.at("C2").value, "2024-05-31T00:00:00");
  EXPECT_NEAR(read.widths.at("Sheet1").at("A"), 21.71, 0.01);
}

TEST_F(AutomationTest, ColumnFittedToAVeryLongTextStopsAtTheWidestWidth) {
  auto app = xls::SpreadsheetApp::Create();
  auto& sheet = app->Workbooks().Add().WorkSheets(1);
  const std::string memo(400, 'm');
  sheet.Columns(2).SetColumnWidth(memo.size() + 10);
  sheet.Cells(1, 2) = memo;
  EXPECT_DOUBLE_EQ(sheet.Columns(2).ColumnWidth(), 255);
  EXPECT_THROW(sheet.Columns(2).SetColumnWidth(-1), xls::Error);
  EXPECT_THROW(sheet.Sheet().SetColumnWidth(1, 256), xls::Error);  // the workbook itself does not clamp
}

TEST_F(AutomationTest, AddedWorksheetsFollowTheLast) {
  auto app = xls::SpreadsheetApp::Create();
  auto& book = app->Workbooks().Add();
  auto& added = book.AddWorksheets(2);
  EXPECT_EQ(added.Name(), "Sheet3");
  EXPECT_EQ(book.WorksheetCount(), 3);
  EXPECT_EQ(&book.WorkSheets(3), &added);
}

TEST_F(AutomationTest, RefusedCalls) {
  auto app = xls::SpreadsheetApp::Create();
  EXPECT_THROW(app->WorkBooks(1), xls::Error);  // no workbook yet
  EXPECT_THROW(app->Workbooks().Add(-4143), xls::Error);
  auto& book = app->Workbooks().Add();
  EXPECT_THROW(book.WorkSheets(0), xls::Error);
  EXPECT_THROW(book.WorkSheets(2), xls::Error);
  EXPECT_THROW(book.WorkSheets(1).Cells(0, 1), xls::Error);
  EXPECT_THROW(book.WorkSheets(1).Cells(1, 0), xls::Error);
  EXPECT_THROW(book.WorkSheets(1).Columns(16385), xls::Error);
  EXPECT_THROW(book.SaveAs(temp_.File("missing/folder.xlsx")), xls::Error);
  app->Quit();
  EXPECT_THROW(app->Quit(), xls::Error);
}

}  // namespace
