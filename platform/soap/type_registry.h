// TRemotableTypeRegistry: the remotable-type registry. Entries for classes,
// arrays, enumerations and text types with their namespace and names, and
// the external property names (array item names) of classes.
#pragma once

#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/soap/type_info.h"

namespace soap {

enum class MultiRefOption { Default, InlineFlag };

struct TypeEntry {
  const TypeInfo* type = nullptr;
  std::string name_space, internal_name, external_name;
  bool scalar = false;
  MultiRefOption multi_ref = MultiRefOption::Default;

  /// The external name when one was given, otherwise the internal name.
  const std::string& XmlName() const { return external_name.empty() ? internal_name : external_name; }
};

struct ExternalPropEntry {
  const ClassInfo* cls = nullptr;
  std::string property, attributes;
};

class TRemotableTypeRegistry {
 public:
  /// Arrays, enumerations and text types. A type registered again is ignored.
  void RegisterXSInfo(const TypeInfo& type, const std::string& name_space, const std::string& internal_name,
                      const std::string& external_name);
  /// Remotable classes. A class registered again is ignored.
  void RegisterXSClass(const ClassInfo& cls, const std::string& name_space, const std::string& internal_name,
                       const std::string& external_name, bool scalar = false,
                       MultiRefOption multi_ref = MultiRefOption::Default);
  /// The item name of an array property; dropped when `cls` is not registered.
  void RegisterExternalPropName(const ClassInfo& cls, const std::string& property, const std::string& attributes);

  /// Forgets a type, and the item names of a class (a module that
  /// registered it is unloading). Nothing when it is not registered.
  void UnregisterType(const TypeInfo& type);

  std::optional<TypeEntry> Find(const TypeInfo& type) const;
  /// The earliest registered type with that namespace and XML name.
  const TypeInfo* FindType(const std::string& name_space, const std::string& xml_name) const;
  /// Every type with that namespace and XML name, earliest first.
  std::vector<const TypeInfo*> FindTypes(const std::string& name_space, const std::string& xml_name) const;
  /// The attribute string registered for a property of `cls`, if any.
  std::optional<std::string> ExternalPropName(const ClassInfo& cls, const std::string& property) const;

  std::vector<TypeEntry> Entries() const;
  std::vector<ExternalPropEntry> ExternalPropNames() const;
  size_t Count() const;

 private:
  bool Has(const TypeInfo& type) const;  // caller holds the lock
  void Add(TypeEntry e);
  mutable std::mutex mutex_;
  std::deque<TypeEntry> entries_;
  std::deque<ExternalPropEntry> props_;
};

/// The run time's registry, shared by every module of the process; the
/// registrations queued for it (deferred_registration.h) run first.
TRemotableTypeRegistry& RemTypeRegistry();

}  // namespace soap
