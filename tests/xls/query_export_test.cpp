// A real query exported cell by cell into a workbook, the way the report
// base form exports one: field types choose the cells, nulls give 0, serial
// 0 or a blank, and the same workbook used twice grows by one sheet.
#include <gtest/gtest.h>

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/xls/workbook.h"
#include "tests/support/temp_dir.h"
#include "tests/xls/read_back.h"

namespace {

// Builds a SQLite table of three invoice rows, the middle one all nulls, and exports it the way
// the report form does: clear the first sheet, set the file name, append a sheet, rename the
// first, write a header of display labels, then one cell per field chosen by its data type. The
// saved file is read back with openpyxl through ReadWorkbook, so the checked types, number formats
// and values are what another reader sees. Calling Export twice on one workbook shows that
// appended sheets pile up across exports while Clear empties only the first sheet.
class QueryExportTest : public testsupport::TempDirTest {
 protected:
  void SetUp() override {
    db_.SetDatabaseName("Data_Base");
    db_.SetDriverName("SQLITE");
    db_.SetParams({"DATABASE=" + temp_.File("x.db"), "CREATE=TRUE", "ENABLE INTEGERS=TRUE"});
    db_.Open();
    db_.GetConnection().ExecuteScript(
        "CREATE TABLE fatura (numero INTEGER, importador VARCHAR2(40), valor REAL, embarque DATE);"
        "INSERT INTO fatura VALUES (10, 'Importadora São Paulo', 1500.25, '2024-03-15 00:00:00');"
        "INSERT INTO fatura VALUES (NULL, NULL, NULL, NULL);"
        "INSERT INTO fatura VALUES (12, 'Café & Cia', -3.5, '2024-03-16 14:30:00');");
  }

  // The export: header of display labels, then one row per record.
  void Export(xls::Workbook& XLS, const std::string& caminho) {
    dbe::Query query;
    query.SetDatabaseName("Data_Base");
    query.SQL().SetText("select numero, importador, valor, embarque from fatura order by rowid");
    query.Open();
    // Only field 1 gets a display label; the others keep their default labels, which the expected
    // header shows as the column names (A1 is "numero").
    query.Fields(1).SetDisplayLabel("Importador");
    // Clear comes before AddSheet, so a second export empties only the first sheet and still
    // appends another one, giving three sheets.
    XLS.Sheet(0).Clear();
    XLS.SetFileName(caminho);
    XLS.AddSheet();
    XLS.Sheet(0).SetName("Relatório");
    xls::Worksheet& sheet = XLS.Sheet(0);
    for (int c = 0; c < query.FieldCount(); ++c) sheet.SetText(c, 0, query.Fields(c).DisplayLabel());
    // The header fills row 0, and row is incremented before use, so the first record lands in row
    // 1 (row 2, e.g. A2, in the file).
    int row = 0;
    for (query.First(); !query.Eof(); query.Next()) {
      ++row;
      for (int c = 0; c < query.FieldCount(); ++c) {
        const dbe::Field& f = query.Fields(c);
        switch (f.DataType()) {
          case dbe::FieldType::Float:
            // A null number becomes 0 rather than a blank, as A3 and C3 expect.
            sheet.SetFloat(c, row, f.IsNull() ? 0 : f.AsFloat());
            break;
          case dbe::FieldType::Integer:
            sheet.SetInteger(c, row, f.IsNull() ? 0 : f.AsInteger());
            break;
          case dbe::FieldType::DateTime:
            // A null date is written as a default-constructed DateTime, which reads back as the
            // bare time in D3.
            sheet.SetDateTime(c, row, f.IsNull() ? dbe::DateTime() : f.AsDateTime());
            break;
          default:
            // Every other type is written as its display text; for the null text field that text
            // is empty and no cell is written, as the missing B3 shows.
            sheet.SetText(c, row, f.DisplayText());
        }
      }
    }
    XLS.Save();
  }

  dbe::Database db_;
};

TEST_F(QueryExportTest, FieldTypesAndNullsBecomeTheirCells) {
  xls::Workbook XLS;
  Export(XLS, temp_.File("faturas.xlsx"));
  const auto read = xlstest::ReadWorkbook(temp_.File("faturas.xlsx"));
  // Sheet2 is the sheet that AddSheet appended inside Export.
  ASSERT_EQ(read.sheets, (std::vector<std::string>{"Relatório", "Sheet2"}));
  const auto& cells = read.cells.at("Relatório");
  struct Row {
    const char* cell;
    const char* type;
    const char* format;
    std::string value;
  } rows[] = {
      {"A1", "s", "General", "numero"},     {"B1", "s", "General", "Importador"},
      {"A2", "n", "General", "10"},         {"B2", "s", "General", "Importadora São Paulo"},
      {"C2", "n", "General", "1500.25"},    {"D2", "d", "mm-dd-yy", "2024-03-15T00:00:00"},
      {"A3", "n", "General", "0"},          {"C3", "n", "General", "0"},
      {"D3", "d", "mm-dd-yy", "00:00:00"},  // serial 0, as openpyxl reads it
      {"B4", "s", "General", "Café & Cia"}, {"D4", "d", "m/d/yy h:mm", "2024-03-16T14:30:00"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.cell);
    // The count is checked first, so a missing cell stops the test here instead of at() throwing.
    ASSERT_EQ(cells.count(row.cell), 1u);
    EXPECT_EQ(cells.at(row.cell).type, row.type);
    EXPECT_EQ(cells.at(row.cell).format, row.format);
    EXPECT_EQ(cells.at(row.cell).value, row.value);
  }
  EXPECT_EQ(cells.count("B3"), 0u);  // null text: a blank cell
  // Four rows × four columns, minus only the blank B3; D3 still counts despite holding serial 0.
  EXPECT_EQ(cells.size(), 4u * 4u - 1u);
}

TEST_F(QueryExportTest, SecondExportWithTheSameWorkbookHasThreeSheets) {
  xls::Workbook XLS;
  Export(XLS, temp_.File("um.xlsx"));
  Export(XLS, temp_.File("dois.xlsx"));
  const auto read = xlstest::ReadWorkbook(temp_.File("dois.xlsx"));
  EXPECT_EQ(read.sheets, (std::vector<std::string>{"Relatório", "Sheet2", "Sheet3"}));
  // The same 15 cells as after one export, so the first export's cells did not survive the Clear.
  EXPECT_EQ(read.cells.at("Relatório").size(), 4u * 4u - 1u);
}

}  // namespace
