// The project's own spreadsheet application object, driven the way report
// forms drive a spreadsheet program by automation: an application with a
// collection of workbooks, worksheets numbered from 1, cells addressed by row
// and column from 1, column widths, save and quit. Workbooks are this layer's
// own Workbook, saved as xlsx files.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/db/date_time.h"
#include "platform/xls/workbook.h"

namespace xls {

/// Template of a new workbook that holds one worksheet (the automation
/// constant the forms pass to Workbooks().Add).
constexpr int kTemplateWorksheet = -4167;

/// One cell, as Cells(row, column) hands it out; assigning writes the value.
class AppCell {
 public:
  AppCell(Worksheet& sheet, int row, int column) : sheet_(sheet), row_(row), column_(column) {}
  void SetValue(const std::string& text) { sheet_.SetText(column_ - 1, row_ - 1, text); }
  void SetValue(const char* text) { SetValue(std::string(text)); }
  void SetValue(double number) { sheet_.SetFloat(column_ - 1, row_ - 1, number); }
  /// A date-time shows as date (format 14), time (20) or both (22), as a
  /// spreadsheet program shows a date value it is given.
  void SetValue(dbe::DateTime value) { sheet_.SetDateTime(column_ - 1, row_ - 1, value); }
  template <typename T>
  AppCell& operator=(const T& value) {
    SetValue(value);
    return *this;
  }

 private:
  Worksheet& sheet_;
  int row_, column_;
};

/// One column, as Columns(column) hands it out.
class AppColumn {
 public:
  AppColumn(Worksheet& sheet, int column) : sheet_(sheet), column_(column) {}
  /// Width in characters; 8.43 until set.
  double ColumnWidth() const { return sheet_.ColumnWidth(column_ - 1); }
  /// Sets the width; a width past the 255 characters a column can have
  /// gives 255, so fitting a column to a long text never fails the export.
  void SetColumnWidth(double width);

 private:
  Worksheet& sheet_;
  int column_;
};

/// A worksheet of an application's workbook.
class AppWorksheet {
 public:
  explicit AppWorksheet(Worksheet& sheet) : sheet_(sheet) {}
  /// The column numbered from 1; throws Error outside 1 to 16384.
  AppColumn Columns(int column);
  /// The cell at row and column numbered from 1; throws Error outside the sheet.
  AppCell Cells(int row, int column);
  const std::string& Name() const { return sheet_.Name(); }
  Worksheet& Sheet() { return sheet_; }

 private:
  Worksheet& sheet_;
};

/// A workbook of the application.
class AppWorkbook {
 public:
  AppWorkbook();
  int WorksheetCount() const { return book_.SheetCount(); }
  /// The worksheet numbered from 1; throws Error when there is none.
  AppWorksheet& WorkSheets(int index);
  /// Appends `count` worksheets after the last one and returns the last added.
  AppWorksheet& AddWorksheets(int count = 1);
  /// Writes the workbook to `path` as an xlsx file (whatever the extension;
  /// none is added), replacing an existing file safely (see Workbook::SaveAs).
  void SaveAs(const std::string& path);
  const std::string& FullName() const { return book_.FileName(); }
  Workbook& Book() { return book_; }

 private:
  Workbook book_;
  std::vector<std::unique_ptr<AppWorksheet>> sheets_;
};

/// The application's workbook collection.
class AppWorkbooks {
 public:
  int Count() const { return static_cast<int>(books_.size()); }
  /// A new workbook from a template; only kTemplateWorksheet (one worksheet,
  /// "Sheet1") is known, other templates throw Error.
  AppWorkbook& Add(int template_kind = kTemplateWorksheet);
  /// The workbook numbered from 1; throws Error when there is none.
  AppWorkbook& Item(int index);
  AppWorkbook& operator()(int index) { return Item(index); }

 private:
  std::vector<std::unique_ptr<AppWorkbook>> books_;
};

/// The spreadsheet application. Each Create() makes a new instance with no
/// workbook, as starting a new spreadsheet program does; nothing is shared
/// with other instances. After Quit() the instance refuses every call.
class SpreadsheetApp {
 public:
  static std::unique_ptr<SpreadsheetApp> Create() {
    return std::unique_ptr<SpreadsheetApp>(new SpreadsheetApp);
  }

  AppWorkbooks& Workbooks();
  /// Workbooks().Item(index): the workbook numbered from 1.
  AppWorkbook& WorkBooks(int index) { return Workbooks().Item(index); }
  /// Ends the instance; workbooks not saved are dropped.
  void Quit();
  bool HasQuit() const { return quit_; }

 private:
  SpreadsheetApp() = default;
  AppWorkbooks books_;
  bool quit_ = false;
};

}  // namespace xls
