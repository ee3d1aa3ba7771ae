// The engine's scratch files (the screen's page file, the rows a first pass
// keeps for the second): one rule for where they go and how they end.
#pragma once

#include <QTemporaryFile>
#include <memory>
#include <string>

namespace rpt {

/// An open, empty file in the system's temporary folder ($TMPDIR, else
/// /tmp), named after `purpose`, removed when the object is destroyed (also
/// when a run fails). Throws ReportError naming the folder when it cannot
/// be created.
std::unique_ptr<QTemporaryFile> OpenTemporaryFile(const std::string& purpose);

/// Writes all of `size` bytes at the file's position; throws ReportError
/// with `what` and the system's reason (a full disk) when it cannot.
void WriteAll(QTemporaryFile& file, const char* data, qint64 size, const std::string& what);

}  // namespace rpt
