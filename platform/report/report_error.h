// The report engine's exception: a definition that cannot print, a device
// that cannot be written.
#pragma once

#include <stdexcept>
#include <string>

namespace rpt {

class ReportError : public std::runtime_error {
 public:
  explicit ReportError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace rpt
