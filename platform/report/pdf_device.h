// The PDF file device: pages drawn with QPdfWriter as they arrive, fonts
// embedded as subsets, the file replaced only when the run completes.
#pragma once

#include <memory>
#include <string>

#include "platform/report/device.h"
#include "platform/report/report.h"

class QPainter;
class QPdfWriter;
class QSaveFile;

namespace rpt {

class PdfDevice : public Device {
 public:
  PdfDevice(std::string file_name, PdfSettings settings);
  ~PdfDevice() override;

  /// Opens a temporary file beside the target; ReportError naming the file
  /// when it cannot be written.
  void StartJob(const JobInfo& job) override;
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
  std::unique_ptr<QPdfWriter> writer_;
  std::unique_ptr<QPainter> painter_;
  int pages_ = 0;
  double pixels_per_mm_ = 0;
};

}  // namespace rpt
