// Failures of the SOAP run time: a malformed contract description, a value of
// the wrong type, an envelope that cannot be read, a fault sent by a service.
#pragma once

#include <stdexcept>
#include <string>

namespace soap {

/// Any failure of the SOAP run time.
class Error : public std::runtime_error {
 public:
  explicit Error(const std::string& message) : std::runtime_error(message) {}
};

/// A SOAP fault carried in a response envelope.
class Fault : public Error {
 public:
  Fault(std::string code, std::string text)
      : Error("SOAP fault " + code + ": " + text), code_(std::move(code)), text_(std::move(text)) {}
  const std::string& Code() const { return code_; }
  const std::string& Text() const { return text_; }

 private:
  std::string code_;
  std::string text_;
};

}  // namespace soap
