// A device receives the finished pages of a report run, one at a time, in
// order; it never sees the definition.
#pragma once

#include <memory>
#include <string>

#include "platform/report/page.h"

namespace rpt {

/// What a device learns when a run starts.
struct JobInfo {
  std::string title;  ///< the report's name
  Mm page_width, page_height;
  int page_count = 0;  ///< known when the run made a first pass, else 0
};

class Device {
 public:
  virtual ~Device() = default;
  virtual void StartJob(const JobInfo& job) = 0;
  virtual void ReceivePage(std::shared_ptr<const Page> page) = 0;
  /// The run ended normally: the device completes its output.
  virtual void EndJob() = 0;
  /// The run failed: the device drops what it began (no half-written file).
  virtual void CancelJob() = 0;
};

}  // namespace rpt
