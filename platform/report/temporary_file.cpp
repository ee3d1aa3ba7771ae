// Scratch files of the report engine.
#include "platform/report/temporary_file.h"

#include <QDir>

#include "platform/report/report_error.h"

namespace rpt {

std::unique_ptr<QTemporaryFile> OpenTemporaryFile(const std::string& purpose) {
  const QString folder = QDir::tempPath();
  auto file = std::make_unique<QTemporaryFile>(folder + "/orbex-" + QString::fromStdString(purpose) + "-XXXXXX");
  if (!file->open())
    throw ReportError("Cannot create the " + purpose + " in " + folder.toStdString() + ": " +
                      file->errorString().toStdString());
  return file;
}

void WriteAll(QTemporaryFile& file, const char* data, qint64 size, const std::string& what) {
  // QFile buffers small writes: flush so that a full disk shows here, not later.
  if (file.write(data, size) != size || !file.flush())
    throw ReportError("Cannot write the " + what + ": " + file.errorString().toStdString());
}

}  // namespace rpt
