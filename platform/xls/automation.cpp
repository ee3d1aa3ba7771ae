// The automation object over Workbook: numbering from 1, the workbook
// collection and the end of the instance.
#include "platform/xls/automation.h"

#include "platform/xls/error.h"

namespace xls {

void AppColumn::SetColumnWidth(double width) {
  sheet_.SetColumnWidth(column_ - 1, width > kMaxColumnWidth ? kMaxColumnWidth : width);
}

AppColumn AppWorksheet::Columns(int column) {
  if (column < 1 || column > kMaxCol + 1)
    throw Error("no column " + std::to_string(column) + " in a worksheet");
  return AppColumn(sheet_, column);
}

AppCell AppWorksheet::Cells(int row, int column) {
  if (row < 1 || row > kMaxRow + 1 || column < 1 || column > kMaxCol + 1)
    throw Error("no cell at row " + std::to_string(row) + ", column " + std::to_string(column) +
                " in a worksheet");
  return AppCell(sheet_, row, column);
}

AppWorkbook::AppWorkbook() {
  sheets_.push_back(std::make_unique<AppWorksheet>(book_.Sheet(0)));
}

AppWorksheet& AppWorkbook::WorkSheets(int index) {
  if (index < 1 || index > static_cast<int>(sheets_.size()))
    throw Error("the workbook has no worksheet " + std::to_string(index));
  return *sheets_[static_cast<std::size_t>(index - 1)];
}

AppWorksheet& AppWorkbook::AddWorksheets(int count) {
  if (count < 1) throw Error("cannot add " + std::to_string(count) + " worksheets");
  for (int i = 0; i < count; ++i) sheets_.push_back(std::make_unique<AppWorksheet>(book_.AddSheet()));
  return *sheets_.back();
}

void AppWorkbook::SaveAs(const std::string& path) {
  book_.SaveAs(path);
  book_.SetFileName(path);
}

AppWorkbook& AppWorkbooks::Add(int template_kind) {
  if (template_kind != kTemplateWorksheet)
    throw Error("unknown workbook template " + std::to_string(template_kind));
  books_.push_back(std::make_unique<AppWorkbook>());
  return *books_.back();
}

AppWorkbook& AppWorkbooks::Item(int index) {
  if (index < 1 || index > Count()) throw Error("there is no workbook " + std::to_string(index));
  return *books_[static_cast<std::size_t>(index - 1)];
}

AppWorkbooks& SpreadsheetApp::Workbooks() {
  if (quit_) throw Error("the spreadsheet application has quit");
  return books_;
}

void SpreadsheetApp::Quit() {
  if (quit_) throw Error("the spreadsheet application has quit");
  books_ = AppWorkbooks();
  quit_ = true;
}

}  // namespace xls
