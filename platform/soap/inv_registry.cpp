// The interface registry and its look-ups; each operation takes the lock.
#include "platform/soap/inv_registry.h"

#include "platform/soap/deferred_registration.h"

namespace soap {

// Linear scan in registration order. RegisterMethodInfo keeps at most one entry per operation
// name, so the first match is the only match.
const MethodInfoEntry* InterfaceEntry::FindMethod(const std::string& op) const {
  for (const auto& m : methods)
    if (m.name == op) return &m;
  return nullptr;
}

// Matches on the pair (operation, parameter) because a parameter name can repeat across
// operations. Returns nullptr when that pair was never registered.
const ParamInfoEntry* InterfaceEntry::FindParam(const std::string& op, const std::string& param) const {
  for (const auto& p : params)
    if (p.method == op && p.param == param) return &p;
  return nullptr;
}

// Works on a copy, so the stored template is never changed. For example, the template
// "urn:%operationName%" with op "Get" becomes "urn:Get". An empty template yields an empty action.
std::string InterfaceEntry::SoapActionOf(const std::string& op) const {
  std::string out = soap_action;
  const std::string key = "%operationName%";
  // The next search starts just past the inserted text, so every occurrence is replaced. If op
  // itself contains the placeholder, it is not expanded again.
  for (size_t p = out.find(key); p != std::string::npos; p = out.find(key, p + op.size()))
    out.replace(p, key.size(), op);
  return out;
}

// Compares addresses, so two distinct InterfaceType objects with the same name are separate
// entries. The returned pointer is only valid while the lock is held, because erase_if in
// UnregisterInterface can invalidate it.
InterfaceEntry* TInvokableClassRegistry::Locate(const InterfaceType& intf) {
  for (auto& e : entries_)
    if (e.type == &intf) return &e;
  return nullptr;
}

void TInvokableClassRegistry::UnregisterInterface(const InterfaceType& intf) {
  std::lock_guard lock(mutex_);
  // Removes every entry with that address. Since RegisterInterface refuses duplicates, that is at
  // most one, and it takes the method and parameter metadata with it.
  std::erase_if(entries_, [&](const InterfaceEntry& e) { return e.type == &intf; });
}

void TInvokableClassRegistry::RegisterInterface(const InterfaceType& intf, const std::string& name_space,
                                                const std::string& wsdl_encoding,
                                                const std::string& documentation,
                                                const std::string& external_name) {
  std::lock_guard lock(mutex_);
  // A repeated registration is ignored entirely, so the first call's namespace, encoding,
  // documentation and external name stay in effect.
  if (Locate(intf)) return;
  InterfaceEntry e;
  e.type = &intf;
  e.name_space = name_space;
  e.wsdl_encoding = wsdl_encoding;
  e.documentation = documentation;
  e.external_name = external_name;
  entries_.push_back(std::move(e));
}

void TInvokableClassRegistry::RegisterDefaultSOAPAction(const InterfaceType& intf, const std::string& t) {
  std::lock_guard lock(mutex_);
  // Like RegisterInvokeOptions below, this does nothing unless RegisterInterface ran first for the
  // same type. A later call overwrites the earlier value.
  if (auto* e = Locate(intf)) e->soap_action = t;
}

void TInvokableClassRegistry::RegisterInvokeOptions(const InterfaceType& intf, std::uint32_t options) {
  std::lock_guard lock(mutex_);
  if (auto* e = Locate(intf)) e->invoke_options = options;
}

void TInvokableClassRegistry::RegisterMethodInfo(const InterfaceType& intf, const std::string& op,
                                                 const std::string& external_name,
                                                 const std::string& return_attributes, std::uint32_t flags) {
  std::lock_guard lock(mutex_);
  auto* e = Locate(intf);
  if (!e) return;  // metadata of an unregistered interface has nowhere to go
  MethodInfoEntry m{op, external_name, return_attributes, flags};
  // Re-registering an operation replaces its entry in place, keeping its original position in the
  // registration order rather than appending a duplicate.
  for (auto& existing : e->methods)
    if (existing.name == op) {
      existing = m;
      return;
    }
  e->methods.push_back(std::move(m));
}

void TInvokableClassRegistry::RegisterParamInfo(const InterfaceType& intf, const std::string& op,
                                                const std::string& param, const std::string& external_name,
                                                const std::string& attributes, std::uint32_t flags) {
  std::lock_guard lock(mutex_);
  auto* e = Locate(intf);
  if (!e) return;
  ParamInfoEntry p{op, param, external_name, attributes, flags};
  // Parameters are keyed by operation and parameter name together. A repeat replaces the entry in
  // place.
  for (auto& existing : e->params)
    if (existing.method == op && existing.param == param) {
      existing = p;
      return;
    }
  e->params.push_back(std::move(p));
}

// Returns a copy, so callers can read the entry after the lock is released without racing later
// registrations or an unregistration.
std::optional<InterfaceEntry> TInvokableClassRegistry::Find(const InterfaceType& intf) const {
  std::lock_guard lock(mutex_);
  for (const auto& e : entries_)
    if (e.type == &intf) return e;
  return std::nullopt;
}

std::optional<InterfaceEntry> TInvokableClassRegistry::FindByName(const std::string& name) const {
  std::lock_guard lock(mutex_);
  // Compares the type's declared Name(), not the registered external_name. Registration order
  // decides which entry wins when names collide.
  for (const auto& e : entries_)
    if (e.type->Name() == name) return e;
  return std::nullopt;
}

std::vector<InterfaceEntry> TInvokableClassRegistry::Entries() const {
  std::lock_guard lock(mutex_);
  // Copies the deque into a vector under the lock, giving a snapshot.
  return {entries_.begin(), entries_.end()};
}

size_t TInvokableClassRegistry::Count() const {
  std::lock_guard lock(mutex_);
  return entries_.size();
}

namespace detail {
/// The registry itself, without running the queued registrations first.
TInvokableClassRegistry& UnsettledInvRegistry() {
  // A function-local static, constructed on the first call with the language's thread-safe
  // initialization and shared by all callers.
  static TInvokableClassRegistry registry;
  return registry;
}
}  // namespace detail

TInvokableClassRegistry& InvRegistry() {
  // Runs before every access, so no look-up sees the registry without the queued registrations
  // applied.
  RunDeferredRegistrations();
  return detail::UnsettledInvRegistry();
}

}  // namespace soap
