// ContractModule: one contract module's interfaces and data types, read from
// a compact text that reads like the contract, built into run-time types at
// load and registered with the two registries in declaration order.
//
// The text, one declaration a line ("#" starts a comment, ${name} a setting):
//   namespace KEY = URI            a namespace and its short key
//   in KEY                         the namespace of the declarations below
//   elements all                   every complex type also gets a global-element class
//   type NAME [extends BASE] [{C,N}] [element]: El:type, El:type?, ...
//   enum NAME [{C,N}]: Value1, Value2, ...
//   array NAME [of ITEM] [{C,N}] [unregistered]
//   alias NAME of XSTYPE           a named text type
//   interface NAME guid={..} ns=URI encoding=utf-8 action=TEMPLATE style=document|rpc metadata=RULE
//   op NAME(p:type, var q:type, out r:type, s:type?) -> RESULT|nothing
//   method OP flags=0x0009 returns=[ReturnName="return"]
//   param OP NAME flags=0x0008 attr=[ArrayItemName="fields"]
// Elements use the contract notation: name:type (optional), name:type?
// (optional, nillable), name:type! (required), name:type!? (required,
// nillable), or @0xNN for explicit flags. [X] is the array of X items with X
// as registered item name; X(KEY) picks the X of a namespace; X#2 the second
// declaration named X; TYPE/ITEM registers ITEM as the item name of TYPE.
// {C,N} tags select declarations: a module built with tag "C" takes the
// untagged ones and those tagged C; the others are skipped as they are read
// (only their header up to the tags is looked at).
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/soap/inv_registry.h"
#include "platform/soap/type_registry.h"

namespace soap {

using ContractSettings = std::map<std::string, std::string>;
/// Registers the operation and parameter metadata of one interface.
using MetadataRule = std::function<void(TInvokableClassRegistry&, const InterfaceType&)>;

enum class RegistrationOrder { Declared, Reversed };

class ContractModule {
 public:
  ContractModule(std::string name, std::string tag = "");
  ~ContractModule();
  ContractModule(const ContractModule&) = delete;
  ContractModule& operator=(const ContractModule&) = delete;

  /// Reads declarations; may be called several times before Build.
  void Parse(std::string_view text, const ContractSettings& settings = {});
  /// Creates the run-time types and interfaces; throws soap::Error naming
  /// every reference that does not resolve.
  void Build();

  /// Registers every interface (namespace, SOAP action, document option) and
  /// its metadata through the rule it names ("explicit": its own lines; "none").
  void RegisterInterfaces(TInvokableClassRegistry& registry,
                          const std::map<std::string, MetadataRule>& rules = {}) const;
  /// Registers the data types: enumerations, arrays and text types with
  /// RegisterXSInfo, classes with RegisterXSClass followed by their array
  /// item names, the global-element class after its type's class.
  void RegisterTypes(TRemotableTypeRegistry& registry, RegistrationOrder order = RegistrationOrder::Declared) const;

  const std::string& Name() const { return name_; }
  const std::vector<const InterfaceType*>& Interfaces() const { return interfaces_; }
  const InterfaceType* FindInterface(std::string_view name) const;
  /// Declared types in declaration order (a class appears as its type's class).
  const std::vector<const TypeInfo*>& Types() const { return types_; }
  /// The global-element class of a type's class, or nullptr.
  const ClassInfo* ElementClassOf(const ClassInfo& type_class) const;
  /// A type by its internal name ("BookingPortage2").
  const TypeInfo* FindByInternalName(std::string_view name) const;
  /// The first declared type of that XML name (in the namespace of `key` when given).
  const TypeInfo* FindType(std::string_view xml_name, std::string_view key = {}) const;
  /// The namespace URI of a short key.
  const std::string& NamespaceOf(std::string_view key) const;

 private:
  struct Impl;
  std::string name_, tag_;
  std::unique_ptr<Impl> impl_;
  std::vector<const InterfaceType*> interfaces_;
  std::vector<const TypeInfo*> types_;
};

}  // namespace soap
