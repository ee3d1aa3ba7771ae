// The workbook: its sheets, their names, and saving through a temporary file.
#include "platform/xls/workbook.h"

#include <algorithm>
#include <cctype>

#include "platform/xls/error.h"
#include "platform/xls/safe_file.h"
#include "platform/xls/xlsx_check.h"
#include "platform/xls/xlsx_writer.h"

namespace xls {

namespace {

// Sheet names compare without case, as spreadsheet programs compare them
// (ASCII letters; the names in use here are ASCII apart from accents).
bool SameName(const std::string& a, const std::string& b) {
  // Equal byte length is required first. tolower works byte by byte, so non-ASCII letters that
  // differ only in case compare unequal.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// Counts bytes that are not UTF-8 continuation bytes (10xxxxxx). Example: "é", two bytes, counts
// as 1.
std::size_t Utf8Chars(const std::string& s) {
  return static_cast<std::size_t>(std::count_if(
      s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

// Goes through the name checks like any other sheet.
Workbook::Workbook() {
  AddSheet("Sheet1");
}

Workbook::~Workbook() = default;

Worksheet& Workbook::Sheet(int index) {
  if (index < 0 || index >= SheetCount())
    throw Error("the workbook has no sheet " + std::to_string(index) + " (it has " +
                std::to_string(SheetCount()) + ")");
  return *sheets_[static_cast<std::size_t>(index)];
}

Worksheet* Workbook::FindSheet(const std::string& name) {
  for (auto& s : sheets_)
    if (SameName(s->Name(), name)) return s.get();
  return nullptr;
}

// If the generated name is taken, the check throws. Example: with one sheet already renamed
// "Sheet2", the next generated name is "Sheet2" again, so this throws.
Worksheet& Workbook::AddSheet() {
  return AddSheet("Sheet" + std::to_string(SheetCount() + 1));
}

// Plain new is needed because Worksheet's constructor is private to its friend. unique_ptr keeps
// each sheet at a fixed address as the vector grows, so returned references stay valid.
Worksheet& Workbook::AddSheet(const std::string& name) {
  CheckNewSheetName(name);
  sheets_.push_back(std::unique_ptr<Worksheet>(new Worksheet(*this, name)));
  return *sheets_.back();
}

// Skipping `renamed` lets a sheet keep its own name or change only its case.
void Workbook::CheckNewSheetName(const std::string& name, const Worksheet* renamed) const {
  const auto refuse = [&](const std::string& why) {
    throw Error("invalid worksheet name \"" + name + "\": " + why);
  };
  if (name.empty()) refuse("it is empty");
  if (Utf8Chars(name) > 31) refuse("it is longer than 31 characters");
  if (name.find_first_of("[]:*?/\\") != std::string::npos) refuse("it holds one of [ ] : * ? / \\");
  // front() and back() are reached only for a non-empty name, since refuse throws first.
  if (name.front() == '\'' || name.back() == '\'') refuse("it begins or ends with an apostrophe");
  for (const auto& s : sheets_)
    if (s.get() != renamed && SameName(s->Name(), name)) refuse("another worksheet has that name");
}

void Workbook::Save() {
  if (file_name_.empty()) throw Error("the workbook has no file name to save to");
  SaveAs(file_name_);
}

// The check runs inside the write callback, so a failed CheckXlsx makes ReplaceFile delete the
// temporary file and leave the target untouched. file_name_ is not changed.
void Workbook::SaveAs(const std::string& path) {
  ReplaceFile(path, [&](const std::string& temp) {
    const auto rows = WriteXlsx(*this, temp);
    StartWriteback(temp);  // the disk writes while the file is checked
    CheckXlsx(temp, rows);
  });
}

}  // namespace xls
