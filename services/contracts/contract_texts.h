// The contract texts of the web-service modules, each in the notation that
// soap::ContractModule reads (see platform/soap/contract_module.h).
#pragma once

namespace services::contracts::texts {

extern const char* const kFreightNamespaces;
extern const char* const kFreightShipperTypes;
extern const char* const kFreightServiceTypes;
extern const char* const kWSCargasOperations;
extern const char* const kWSNFeOperations;
extern const char* const kWSCTeOperations;
extern const char* const kWSMDFeOperations;
extern const char* const kApisulLogContract;
extern const char* const kWSIntegracaoRavexContract;

}  // namespace services::contracts::texts
