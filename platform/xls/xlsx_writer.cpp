// The one place that calls libxlsxwriter.
#include "platform/xls/xlsx_writer.h"

#include <xlsxwriter.h>

#include <cctype>
#include <memory>
#include <string_view>

#include "platform/xls/error.h"
#include "platform/xls/workbook.h"

namespace xls {

namespace {

// Closes (and so writes) the library's workbook unless Close() already did;
// a workbook abandoned after a failure is still closed so its memory and
// temporary files go away.
class LibraryBook {
 public:
  explicit LibraryBook(const std::string& path) {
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

// Text that reads like the format's own escape of a character ("_x0041_"
// would show as "A") gets its underscore escaped ("_x005F_x0041_"), so
// spreadsheet programs show it as written.
bool LooksEscaped(std::string_view t, std::size_t at) {
  if (at + 7 > t.size() || t[at] != '_' || t[at + 1] != 'x' || t[at + 6] != '_') return false;
  for (std::size_t k = at + 2; k < at + 6; ++k)
    if (!std::isxdigit(static_cast<unsigned char>(t[k]))) return false;
  return true;
}

void AssignText(std::string& out, std::string_view text) {
  out.clear();
  if (text.find("_x") == std::string_view::npos) {
    out.assign(text);
    return;
  }
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (LooksEscaped(text, i)) out += "_x005F";
    out += text[i];
  }
}

void Check(lxw_error rc, const std::string& what) {
  if (rc != LXW_NO_ERROR) throw Error(what + ": " + lxw_strerror(rc));
}

}  // namespace

std::vector<long long> WriteXlsx(Workbook& book, const std::string& path) {
  LibraryBook out(path);
  if (!out.Get()) throw Error("the spreadsheet library cannot create the file");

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
    if (!ws) throw Error("the spreadsheet library refused the worksheet \"" + sheet.Name() + "\"");
    for (const auto& [col, width] : sheet.ColumnWidths())
      Check(
          worksheet_set_column(ws, static_cast<lxw_col_t>(col), static_cast<lxw_col_t>(col), width, nullptr),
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
          AssignText(text, c.text);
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
  if (rc != LXW_NO_ERROR) throw Error(std::string("the spreadsheet library failed: ") + lxw_strerror(rc));
  return rows_written;
}

}  // namespace xls
