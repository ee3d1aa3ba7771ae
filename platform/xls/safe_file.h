// Replacing a file safely: the new contents go to a temporary file in the
// same folder, which is renamed over the target only once it is complete.
#pragma once

#include <functional>
#include <string>

namespace xls {

/// Calls `write` with the path of a new temporary file beside `target`, then
/// flushes it to disk and renames it to `target` (replacing an existing file
/// in one step). When `write` throws or any step fails, the temporary file is
/// removed, `target` is untouched, and Error is thrown naming `target`.
/// A new file gets the usual permissions (0666 less the umask); a replaced
/// file keeps its own. When `target` is a symbolic link, the file it points
/// to is replaced and the link stays.
/// Starts writing the data of `path` to disk without waiting for it, so that
/// work done meanwhile (checking the file) overlaps the flush ReplaceFile
/// makes before the rename. Best effort: failures are ignored.
void StartWriteback(const std::string& path);

void ReplaceFile(const std::string& target, const std::function<void(const std::string& temp_path)>& write);

}  // namespace xls
