// Pages kept for the viewer.
#include "platform/report/screen_device.h"

namespace rpt {

void ScreenDevice::StartJob(const JobInfo&) {
  pages_.clear();
  running_ = true;
}

void ScreenDevice::ReceivePage(std::shared_ptr<const Page> page) {
  pages_.push_back(std::move(page));
  if (OnPageReceived) OnPageReceived(static_cast<int>(pages_.size()));
}

void ScreenDevice::EndJob() {
  running_ = false;
  if (OnJobEnded) OnJobEnded();
}

void ScreenDevice::CancelJob() {
  running_ = false;
  if (OnJobEnded) OnJobEnded();
}

}  // namespace rpt

namespace rpt {

std::shared_ptr<const Page> ScreenDevice::GetPage(int number) const {
  if (number < 1 || number > PageCount()) return nullptr;
  return pages_[static_cast<size_t>(number - 1)];
}

}  // namespace rpt
