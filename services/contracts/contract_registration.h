// Routines shared by the contract modules: building a module once from its
// texts, and the operation-metadata rule of the document/literal services.
#pragma once

#include <initializer_list>
#include <map>
#include <memory>
#include <string>

#include "platform/soap/contract_module.h"

namespace services::contracts {

/// Reads and builds a contract module from its texts (in order).
std::unique_ptr<soap::ContractModule> MakeModule(const std::string& name, const std::string& tag,
                                                 std::initializer_list<const char*> texts);

/// The metadata of the freight-management and trip risk-management services
/// ("wcf"): per operation RegisterMethodInfo with flags 0x0005 and the result
/// named operation + "Result"; RegisterParamInfo for every complex, array or
/// enumeration parameter (Namespace of its type, and ArrayItemName for an
/// array), every text parameter and every nillable one (0x0004 when nillable,
/// else 0); last the result element (Namespace of its type, 0x0004).
void RegisterWcfMetadata(soap::TInvokableClassRegistry& registry, const soap::InterfaceType& intf);

/// The metadata rules by the names the contract texts use.
const std::map<std::string, soap::MetadataRule>& MetadataRules();

}  // namespace services::contracts
