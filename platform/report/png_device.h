// The PNG device: each page as an image file, for tests and thumbnails.
#pragma once

#include <string>
#include <vector>

#include "platform/report/device.h"

namespace rpt {

class PngDevice : public Device {
 public:
  /// Writes `<prefix>-<page number>.png` at `dpi` dots per inch.
  PngDevice(std::string prefix, double dpi = 100);

  void StartJob(const JobInfo&) override { files_.clear(); }
  void ReceivePage(std::shared_ptr<const Page> page) override;
  void EndJob() override {}
  /// Removes the images already written.
  void CancelJob() override;
  const std::vector<std::string>& Files() const { return files_; }

 private:
  std::string prefix_;
  double dpi_;
  std::vector<std::string> files_;
};

}  // namespace rpt
