// TInvokableClassRegistry: the interface registry. One entry per interface
// type (identified by its type, not by name or GUID), with its namespace,
// SOAP action template, invoke options and operation and parameter metadata.
#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/soap/invokable.h"

namespace soap {

/// Invoke options: document/literal messages instead of RPC/encoded.
enum InvokeOptions : std::uint32_t { ioDefault = 0, ioDocument = 1 };

struct MethodInfoEntry {
  std::string name, external_name, return_attributes;
  std::uint32_t flags = 0;
};

struct ParamInfoEntry {
  std::string method, param, external_name, attributes;
  std::uint32_t flags = 0;
};

struct InterfaceEntry {
  const InterfaceType* type = nullptr;
  std::string name_space, wsdl_encoding, documentation, external_name, soap_action;
  std::uint32_t invoke_options = ioDefault;
  std::vector<MethodInfoEntry> methods;  // in registration order
  std::vector<ParamInfoEntry> params;    // in registration order

  bool Document() const { return invoke_options & ioDocument; }
  const MethodInfoEntry* FindMethod(const std::string& op) const;
  const ParamInfoEntry* FindParam(const std::string& op, const std::string& param) const;
  /// The SOAP action of an operation: the template with "%operationName%" replaced.
  std::string SoapActionOf(const std::string& op) const;
};

class TInvokableClassRegistry {
 public:
  /// Registering a type that is already registered does nothing.
  void RegisterInterface(const InterfaceType& intf, const std::string& name_space,
                         const std::string& wsdl_encoding, const std::string& documentation,
                         const std::string& external_name);
  void RegisterDefaultSOAPAction(const InterfaceType& intf, const std::string& action_template);
  void RegisterInvokeOptions(const InterfaceType& intf, std::uint32_t options);
  void RegisterMethodInfo(const InterfaceType& intf, const std::string& op, const std::string& external_name,
                          const std::string& return_attributes, std::uint32_t flags);
  void RegisterParamInfo(const InterfaceType& intf, const std::string& op, const std::string& param,
                         const std::string& external_name, const std::string& attributes, std::uint32_t flags);

  /// Forgets an interface and its metadata (a module that registered it is
  /// unloading, and the type goes with it). Nothing when it is not registered.
  void UnregisterInterface(const InterfaceType& intf);

  std::optional<InterfaceEntry> Find(const InterfaceType& intf) const;
  /// The earliest registered interface of that name.
  std::optional<InterfaceEntry> FindByName(const std::string& name) const;
  /// Every entry, in registration order.
  std::vector<InterfaceEntry> Entries() const;
  size_t Count() const;

 private:
  InterfaceEntry* Locate(const InterfaceType& intf);  // caller holds the lock
  mutable std::mutex mutex_;
  std::deque<InterfaceEntry> entries_;
};

/// The run time's registry, shared by every module of the process; the
/// registrations queued for it (deferred_registration.h) run first.
TInvokableClassRegistry& InvRegistry();

}  // namespace soap
