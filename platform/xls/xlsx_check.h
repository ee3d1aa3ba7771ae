// Reads a just-written xlsx file back and checks that it is whole. The
// library writes its worksheets through temporary files whose write errors
// (a full temporary folder) it does not see, and would report success for a
// truncated sheet; this check turns that into an error.
#pragma once

#include <string>
#include <vector>

namespace xls {

/// Checks the zip container of `path` (every member inflates to its recorded
/// size and checksum) and that worksheet i (xl/worksheets/sheet<i+1>.xml) is
/// complete and holds exactly `rows_per_sheet[i]` rows. Throws Error saying
/// what is wrong (the caller names the file: `path` is a temporary one).
void CheckXlsx(const std::string& path, const std::vector<long long>& rows_per_sheet);

}  // namespace xls
