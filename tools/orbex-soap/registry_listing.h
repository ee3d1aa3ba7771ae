// Listings of the SOAP registries for orbex-soap: interfaces, operations with
// their metadata, and types with their elements and flags.
#pragma once

#include <ostream>
#include <string>

#include "platform/soap/inv_registry.h"
#include "platform/soap/type_registry.h"

namespace orbexsoap {

std::string FlagsText(std::uint32_t flags);
void ListInterfaces(std::ostream& out, const soap::TInvokableClassRegistry& inv);
void ListOperations(std::ostream& out, const soap::InterfaceEntry& entry);
void ListTypes(std::ostream& out, const soap::TRemotableTypeRegistry& types, const std::string& module);
void DescribeType(std::ostream& out, const soap::TRemotableTypeRegistry& types, const soap::TypeInfo& t);

}  // namespace orbexsoap
