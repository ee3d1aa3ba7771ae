// Namespace values that the contracts give only by their form: the settings
// of this implementation (see platform/soap/README.md).
#pragma once

#include "platform/soap/contract_module.h"

namespace services::contracts {

/// ${datacontract}: the standard data-contract namespace base.
inline constexpr const char* kDataContractBase = "http://schemas.datacontract.org";
/// ${msschemas}: the service platform's own schema namespaces (arrays, message).
inline constexpr const char* kPlatformSchemas = "http://schemas.microsoft.com";
/// ${tempuri}: the service platform's default placeholder namespace.
inline constexpr const char* kPlaceholder = "http://tempuri.org/";
/// ${ravex}: the route-monitoring service's own address.
inline constexpr const char* kRavexAddress = "http://sivirafull.ravex.com.br/sivirafull/Service.asmx";
/// ${safetrace}: the meat-traceability provider's address-form namespace.
inline constexpr const char* kSafeTraceNamespace = "http://ws.safetrace.com.br/";
/// ${pamcard}: the freight-payment provider's address-form namespace.
inline constexpr const char* kPamCardNamespace = "http://webservice.pamcard.jee.pamcard.com.br";

/// The settings above by their ${name}.
const soap::ContractSettings& NamespaceSettings();

}  // namespace services::contracts
