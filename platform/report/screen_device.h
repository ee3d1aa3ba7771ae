// The screen device: keeps the pages of a run for the viewer to show, in a
// page file (see PageStore), so a long preview does not fill the memory.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/report/device.h"
#include "platform/report/page_store.h"

namespace rpt {

class ScreenDevice : public Device {
 public:
  void StartJob(const JobInfo& job) override;
  void ReceivePage(std::shared_ptr<const Page> page) override;
  void EndJob() override;
  void CancelJob() override;

  int PageCount() const { return store_.Count(); }
  /// The page with that 1-based number, or null.
  std::shared_ptr<const Page> GetPage(int number) const { return store_.Get(number); }
  bool Running() const { return running_; }
  void Clear() { store_.Clear(); }

  /// Told of each page as it arrives and when the run ends.
  std::function<void(int page_number)> OnPageReceived;
  std::function<void()> OnJobEnded;

 private:
  mutable PageStore store_;  // reading a page back refreshes its cache
  bool running_ = false;
};

}  // namespace rpt
