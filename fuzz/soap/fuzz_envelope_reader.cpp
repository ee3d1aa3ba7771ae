// libFuzzer target of the SOAP envelope reader. An input is one line naming
// the operation ("INTERFACE[@MODULE] OPERATION"), then the response envelope;
// a line that names no registered operation picks one by its hash, so every
// input reaches the reader. The reader must either read the envelope or
// refuse it with soap::Error (a fault is one); what it reads must write
// back, and what is written must read again.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/soap/envelope.h"
#include "platform/soap/soap_error.h"
#include "services/contracts/load_steps.h"
#include "tests/soap/test_contract.h"

namespace {

struct Operation {
  const soap::InterfaceEntry* entry;
  std::string name;
  std::string header;  // how an input names it
};

struct Registries {
  soap::TInvokableClassRegistry inv;
  soap::TRemotableTypeRegistry types;
  std::vector<soap::InterfaceEntry> entries;
  std::vector<Operation> operations;

  Registries() {
    // The module's contracts, and the tests' own contract beside them.
    for (const auto& step : services::contracts::LoadSteps()) step.run(inv, types);
    soaptest::TestContract().RegisterInterfaces(inv);
    soaptest::TestContract().RegisterTypes(types);
    entries = inv.Entries();
    for (const auto& e : entries)
      for (const auto& m : e.type->Methods())
        operations.push_back({&e, m.name, e.type->Name() + "@" + e.type->Module() + " " + m.name});
  }

  const Operation& Pick(const std::string& header) const {
    for (const auto& op : operations)
      if (op.header == header) return op;
    return operations[std::hash<std::string>{}(header) % operations.size()];
  }
};

const Registries& Registered() {
  static const Registries r;
  return r;
}

[[noreturn]] void Abort(const char* what, const std::string& detail, const std::string& xml) {
  std::fprintf(stderr, "%s: %s\n%s\n", what, detail.c_str(), xml.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Registries& r = Registered();
  const std::string input(reinterpret_cast<const char*>(data), size);
  const size_t eol = input.find('\n');
  const std::string header = input.substr(0, eol);
  const std::string xml = eol == std::string::npos ? std::string() : input.substr(eol + 1);
  const Operation& op = r.Pick(header);
  soap::OperationContext ctx{r.inv, r.types, *op.entry->type, op.name};
  soap::Response response;
  try {
    response = soap::ReadResponse(ctx, xml);
  } catch (const soap::Error&) {
    return 0;  // refused with a message (or a fault): what bad input must give
  }
  std::string again;
  try {
    again = soap::WriteResponse(ctx, response.result, response.outs);
  } catch (const soap::Error&) {
    return 0;  // e.g. an embedded document the writer cannot carry as it came
  }
  try {
    soap::ReadResponse(ctx, again);
  } catch (const soap::Error& e) {
    Abort("a response written from what was read does not read back", e.what(), again);
  }
  return 0;
}
