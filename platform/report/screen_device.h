// The screen device: keeps the pages of a run for the viewer to show.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/report/device.h"

namespace rpt {

class ScreenDevice : public Device {
 public:
  void StartJob(const JobInfo& job) override;
  void ReceivePage(std::shared_ptr<const Page> page) override;
  void EndJob() override;
  void CancelJob() override;

  int PageCount() const { return static_cast<int>(pages_.size()); }
  /// The page with that 1-based number, or null.
  std::shared_ptr<const Page> GetPage(int number) const;
  bool Running() const { return running_; }
  void Clear() { pages_.clear(); }

  /// Told of each page as it arrives and when the run ends.
  std::function<void(int page_number)> OnPageReceived;
  std::function<void()> OnJobEnded;

 private:
  std::vector<std::shared_ptr<const Page>> pages_;
  bool running_ = false;
};

}  // namespace rpt
