// A small contract exercising every feature of the run time: namespaces,
// extension, arrays with item names, unbounded and unqualified elements,
// enumerations, variants, byte streams, embedded documents, both styles.
#pragma once

#include "platform/soap/contract_module.h"
#include "platform/soap/envelope.h"
#include "platform/soap/remotable.h"

namespace soaptest {

extern const char* const kTestContract;

/// The contract, built once; registered into fresh registries by each fixture.
const soap::ContractModule& TestContract();
const soap::ClassInfo& TestClass(const char* internal_name);
const soap::ArrayTypeInfo& TestArray(const char* internal_name);

struct Registries {
  soap::TInvokableClassRegistry inv;
  soap::TRemotableTypeRegistry types;
  Registries() {
    TestContract().RegisterInterfaces(inv);
    TestContract().RegisterTypes(types);
  }
  soap::OperationContext Op(const char* intf, const char* op) const {
    return {inv, types, *TestContract().FindInterface(intf), op};
  }
};

}  // namespace soaptest
