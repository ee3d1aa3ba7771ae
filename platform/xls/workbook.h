// A spreadsheet workbook held in memory: worksheets with their cells, and
// the file name it is saved to. It keeps its sheets between saves, so one
// workbook can be filled and saved again and again.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/xls/worksheet.h"

namespace xls {

/// A workbook of the Office Open XML format ("xlsx"). A new workbook has one
/// empty worksheet, "Sheet1". Sheets are numbered from 0.
class Workbook {
 public:
  Workbook();
  ~Workbook();
  Workbook(const Workbook&) = delete;
  Workbook& operator=(const Workbook&) = delete;

  int SheetCount() const { return static_cast<int>(sheets_.size()); }
  /// The sheet at `index` (from 0); throws Error when there is none.
  Worksheet& Sheet(int index);
  /// The sheet named `name` (compared without case); nullptr when none is.
  Worksheet* FindSheet(const std::string& name);

  /// Appends an empty worksheet named "Sheet" followed by the new sheet
  /// count ("Sheet2" when there was one sheet before) and returns it.
  Worksheet& AddSheet();
  /// Appends an empty worksheet with the given name.
  Worksheet& AddSheet(const std::string& name);

  const std::string& FileName() const { return file_name_; }
  void SetFileName(std::string file_name) { file_name_ = std::move(file_name); }

  /// Saves to FileName() (see SaveAs); throws Error when no file name is set.
  void Save();
  /// Writes the workbook to `path`, whatever its extension. The file is
  /// written beside the target under a temporary name and renamed into place
  /// when complete and read back whole, so a failed save leaves an existing
  /// file as it was and no partial file behind. Throws Error naming the file.
  /// The workbook keeps its contents and its file name.
  void SaveAs(const std::string& path);

  /// Throws Error when `name` cannot be the name of a sheet of this workbook
  /// (`renamed`, when given, is the sheet that will carry it).
  void CheckNewSheetName(const std::string& name, const Worksheet* renamed = nullptr) const;

 private:
  std::vector<std::unique_ptr<Worksheet>> sheets_;
  std::string file_name_;
};

}  // namespace xls
