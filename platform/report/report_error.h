// The report engine's exceptions: a definition that cannot print, a device
// that cannot be written, a run stopped on request.
#pragma once

#include <stdexcept>
#include <string>

namespace rpt {

class ReportError : public std::runtime_error {
 public:
  explicit ReportError(const std::string& message) : std::runtime_error(message) {}
};

/// A run stopped because it was asked to (Report::Cancel): no failure to
/// report to the user, and the devices dropped what they began.
class ReportCancelled : public ReportError {
 public:
  ReportCancelled() : ReportError("The report run was cancelled") {}
};

}  // namespace rpt
