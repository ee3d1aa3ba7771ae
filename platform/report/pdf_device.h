// The PDF file device: pages written as they arrive, fonts embedded as
// subsets, the file replaced only when the run completes.
#pragma once

#include <memory>
#include <string>

#include "platform/report/device.h"
#include "platform/report/report.h"

class QSaveFile;

namespace rpt {

class PdfWriter;

class PdfDevice : public Device {
 public:
  PdfDevice(std::string file_name, PdfSettings settings);
  ~PdfDevice() override;

  /// Opens a temporary file beside the target; ReportError naming the file
  /// when it cannot be written.
  void StartJob(const JobInfo& job) override;
  /// Writes the page out; nothing of it stays in memory.
  void ReceivePage(std::shared_ptr<const Page> page) override;
  /// Finishes the PDF and renames it over the target.
  void EndJob() override;
  /// Removes the temporary file; an existing target is left as it was.
  void CancelJob() override;

 private:
  [[noreturn]] void Fail(const std::string& why);

  std::string file_name_;
  PdfSettings settings_;
  std::unique_ptr<QSaveFile> file_;
  std::unique_ptr<PdfWriter> writer_;
};

}  // namespace rpt
