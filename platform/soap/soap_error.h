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

/// A SOAP fault carried in a response envelope: its code (a qualified name
/// as the service wrote it), its text, the actor that raised it (empty when
/// none) and its detail entries as XML text (empty when none).
class Fault : public Error {
 public:
  Fault(std::string code, std::string text, std::string actor = {}, std::string detail = {})
      : Error("SOAP fault " + code + ": " + text), code_(std::move(code)), text_(std::move(text)),
        actor_(std::move(actor)), detail_(std::move(detail)) {}
  const std::string& Code() const { return code_; }
  const std::string& Text() const { return text_; }
  const std::string& Actor() const { return actor_; }
  const std::string& Detail() const { return detail_; }

 private:
  std::string code_;
  std::string text_;
  std::string actor_;
  std::string detail_;
};

}  // namespace soap
