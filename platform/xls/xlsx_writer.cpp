// The one place that calls libxlsxwriter.
#include "platform/xls/xlsx_writer.h"

#include <xlsxwriter.h>

#include <memory>

#include "platform/xls/error.h"
#include "platform/xls/workbook.h"

namespace xls {

namespace {

// Closes (and so writes) the library's workbook unless Close() already did;
// a workbook abandoned after a failure is still closed so its memory and
// temporary files go away.
class LibraryBook {
 public:
  LibraryBook(const std::string& path) {
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    // No zip64: a sheet past 4 GiB is refused by the library rather than
    // written in a form the read-back check does not follow.
    options.use_zip64 = LXW_FALSE;
    book_ = workbook_new_opt(path.c_str(), &options);
  }
  ~LibraryBook() {
    if (book_) workbook_close(book_);
  }
  lxw_workbook* Get() const { return book_; }
  lxw_error Close() {
    const lxw_error rc = workbook_close(book_);
    book_ = nullptr;
    return rc;
  }

 private:
  lxw_workbook* book_ = nullptr;
};

void Check(lxw_error rc, const std::string& what) {
  if (rc != LXW_NO_ERROR) throw Error(what + ": " + lxw_strerror(rc));
}

}  // namespace

std::vector<long long> WriteXlsx(Workbook& book, const std::string& path) {
  LibraryBook out(path);
  if (!out.Get()) throw Error("cannot create the workbook file \"" + path + "\"");

  lxw_format* formats[256] = {};
  for (int index : {14, 20, 22}) {
    formats[index] = workbook_add_format(out.Get());
    format_set_num_format_index(formats[index], static_cast<uint8_t>(index));
  }

  std::string text;  // the library wants terminated strings
  std::vector<long long> rows_written;
  for (int s = 0; s < book.SheetCount(); ++s) {
    Worksheet& sheet = book.Sheet(s);
    lxw_worksheet* ws = workbook_add_worksheet(out.Get(), sheet.Name().c_str());
    if (!ws) throw Error("cannot add the worksheet \"" + sheet.Name() + "\" to \"" + path + "\"");
    for (const auto& [col, width] : sheet.ColumnWidths())
      Check(worksheet_set_column(ws, static_cast<lxw_col_t>(col), static_cast<lxw_col_t>(col), width, nullptr),
            "column width in \"" + sheet.Name() + "\"");
    long long rows = 0;
    int last_row = -1;
    sheet.Cells().ForEach([&](const CellValue& c) {
      if (c.kind == CellKind::Text && c.text.empty()) return;  // an empty text is a blank cell
      if (c.row != last_row) ++rows, last_row = c.row;
      const auto row = static_cast<lxw_row_t>(c.row);
      const auto col = static_cast<lxw_col_t>(c.col);
      lxw_error rc = LXW_NO_ERROR;
      switch (c.kind) {
        case CellKind::Text:
          text.assign(c.text);
          rc = worksheet_write_string(ws, row, col, text.c_str(), nullptr);
          break;
        case CellKind::Float:
          rc = worksheet_write_number(ws, row, col, c.number, nullptr);
          break;
        case CellKind::Integer:
          rc = worksheet_write_number(ws, row, col, static_cast<double>(c.integer), nullptr);
          break;
        case CellKind::DateTime:
          rc = worksheet_write_number(ws, row, col, c.number, formats[c.number_format]);
          break;
      }
      if (rc != LXW_NO_ERROR) Check(rc, "cell " + CellName(c.col, c.row) + " of \"" + sheet.Name() + "\"");
    });
    rows_written.push_back(rows);
  }
  const lxw_error rc = out.Close();
  if (rc != LXW_NO_ERROR) throw Error(std::string("cannot write the workbook file \"") + path + "\": " + lxw_strerror(rc));
  return rows_written;
}

}  // namespace xls
