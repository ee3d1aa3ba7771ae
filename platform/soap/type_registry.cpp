// The remotable-type registry and its look-ups; each operation takes the lock.
#include "platform/soap/type_registry.h"

#include "platform/soap/deferred_registration.h"

namespace soap {

// Linear search by identity, not by name. It takes no lock, so callers must already hold mutex_,
// which as a std::mutex cannot be locked twice by one thread.
bool TRemotableTypeRegistry::Has(const TypeInfo& type) const {
  for (const auto& e : entries_)
    if (e.type == &type) return true;
  return false;
}

// The check and the insert happen under one lock, so two threads registering the same type add it
// once, and the first registration's names are kept.
void TRemotableTypeRegistry::Add(TypeEntry e) {
  std::lock_guard lock(mutex_);
  if (Has(*e.type)) return;
  entries_.push_back(std::move(e));
}

void TRemotableTypeRegistry::RegisterXSInfo(const TypeInfo& type, const std::string& name_space,
                                            const std::string& internal_name, const std::string& external_name) {
  TypeEntry e;
  e.type = &type;
  e.name_space = name_space;
  e.internal_name = internal_name;
  e.external_name = external_name;
  Add(std::move(e));
}

void TRemotableTypeRegistry::RegisterXSClass(const ClassInfo& cls, const std::string& name_space,
                                             const std::string& internal_name, const std::string& external_name,
                                             bool scalar, MultiRefOption multi_ref) {
  TypeEntry e;
  e.type = &cls;
  e.name_space = name_space;
  e.internal_name = internal_name;
  e.external_name = external_name;
  e.scalar = scalar;
  e.multi_ref = multi_ref;
  Add(std::move(e));
}

void TRemotableTypeRegistry::UnregisterType(const TypeInfo& type) {
  std::lock_guard lock(mutex_);
  // Removes the type's entries and any item names recorded for it as a class.
  std::erase_if(entries_, [&](const TypeEntry& e) { return e.type == &type; });
  std::erase_if(props_, [&](const ExternalPropEntry& p) { return static_cast<const TypeInfo*>(p.cls) == &type; });
}

void TRemotableTypeRegistry::RegisterExternalPropName(const ClassInfo& cls, const std::string& property,
                                                      const std::string& attributes) {
  std::lock_guard lock(mutex_);
  // Item names are kept only for registered classes, so a class must be registered before its
  // properties are named.
  if (!Has(cls)) return;  // dropped without notice, as callers rely on
  // A property named again replaces its attributes instead of adding a second entry.
  for (auto& p : props_)
    if (p.cls == &cls && p.property == property) {
      p.attributes = attributes;
      return;
    }
  props_.push_back({&cls, property, attributes});
}

// Returns a copy of the entry, which stays usable after the lock is released or the type is
// unregistered.
std::optional<TypeEntry> TRemotableTypeRegistry::Find(const TypeInfo& type) const {
  std::lock_guard lock(mutex_);
  for (const auto& e : entries_)
    if (e.type == &type) return e;
  return std::nullopt;
}

const TypeInfo* TRemotableTypeRegistry::FindType(const std::string& name_space, const std::string& xml_name) const {
  std::lock_guard lock(mutex_);
  // Matches the external name when one was given, else the internal name; with several matches the
  // earliest registration wins.
  for (const auto& e : entries_)
    if (e.name_space == name_space && e.XmlName() == xml_name) return e.type;
  return nullptr;
}

std::vector<const TypeInfo*> TRemotableTypeRegistry::FindTypes(const std::string& name_space,
                                                                const std::string& xml_name) const {
  std::lock_guard lock(mutex_);
  std::vector<const TypeInfo*> out;
  for (const auto& e : entries_)
    if (e.name_space == name_space && e.XmlName() == xml_name) out.push_back(e.type);
  return out;
}

std::optional<std::string> TRemotableTypeRegistry::ExternalPropName(const ClassInfo& cls,
                                                                   const std::string& property) const {
  std::lock_guard lock(mutex_);
  for (const auto& p : props_)
    if (p.cls == &cls && p.property == property) return p.attributes;
  return std::nullopt;
}

std::vector<TypeEntry> TRemotableTypeRegistry::Entries() const {
  std::lock_guard lock(mutex_);
  // A snapshot copied under the lock; later registrations do not show in it.
  return {entries_.begin(), entries_.end()};
}

std::vector<ExternalPropEntry> TRemotableTypeRegistry::ExternalPropNames() const {
  std::lock_guard lock(mutex_);
  return {props_.begin(), props_.end()};
}

size_t TRemotableTypeRegistry::Count() const {
  std::lock_guard lock(mutex_);
  return entries_.size();
}

namespace detail {
/// The registry itself, without running the queued registrations first.
TRemotableTypeRegistry& UnsettledRemTypeRegistry() {
  // A function-local static, so it is created once, on first use, with thread-safe initialisation.
  static TRemotableTypeRegistry registry;
  return registry;
}
}  // namespace detail

TRemotableTypeRegistry& RemTypeRegistry() {
  // Every call first runs the queued registrations, then returns the same single instance.
  RunDeferredRegistrations();
  return detail::UnsettledRemTypeRegistry();
}

}  // namespace soap
