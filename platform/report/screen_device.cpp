// Pages kept for the viewer.
#include "platform/report/screen_device.h"

namespace rpt {

void ScreenDevice::StartJob(const JobInfo&) {
  store_.Clear();
  running_ = true;
}

void ScreenDevice::ReceivePage(std::shared_ptr<const Page> page) {
  store_.Append(*page);
  if (OnPageReceived) OnPageReceived(store_.Count());
}

void ScreenDevice::EndJob() {
  running_ = false;
  if (OnJobEnded) OnJobEnded();
}

void ScreenDevice::CancelJob() {
  // A run that did not complete leaves nothing to page through.
  store_.Clear();
  running_ = false;
  if (OnJobEnded) OnJobEnded();
}

}  // namespace rpt
