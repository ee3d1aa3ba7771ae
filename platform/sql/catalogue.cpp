// The routine catalogue: a map by upper-case qualified name behind a mutex.
#include "platform/sql/catalogue.h"

namespace orasql {
namespace {
// Upper-cases ASCII letters only; every other byte, including each byte of a multi-byte character,
// passes through unchanged.
std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}
}  // namespace

Catalogue& Catalogue::Instance() {
  static Catalogue catalogue;
  return catalogue;
}

void Catalogue::Register(Routine routine) {
  std::lock_guard lock(mutex_);
  // The stored name becomes the upper-case key, so Find returns it in that form; registering the
  // same name again in any case replaces the earlier routine.
  std::string key = Upper(routine.name);
  routine.name = key;
  routines_[key] = std::move(routine);
  ++generation_;
}

void Catalogue::Unregister(std::string_view name) {
  std::lock_guard lock(mutex_);
  // Erasing a name that is absent changes no entry but still bumps the generation, as Clear does.
  routines_.erase(Upper(name));
  ++generation_;
}

void Catalogue::Clear() {
  std::lock_guard lock(mutex_);
  routines_.clear();
  ++generation_;
}

std::optional<Routine> Catalogue::Find(std::string_view name) const {
  std::lock_guard lock(mutex_);
  auto it = routines_.find(Upper(name));
  if (it == routines_.end()) return std::nullopt;
  // Returns a copy taken under the lock, so later registrations do not change what the caller
  // holds.
  return it->second;
}

std::uint64_t Catalogue::Generation() const {
  std::lock_guard lock(mutex_);
  return generation_;
}

// Static and takes no lock: "pkg.fn" becomes "PKG__FN".
std::string Catalogue::TargetName(std::string_view qualified_name) {
  std::string out;
  for (char c : Upper(qualified_name)) {
    if (c == '.') out += "__";
    else out += c;
  }
  return out;
}

}  // namespace orasql
