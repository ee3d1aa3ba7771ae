// orbex-soap: runs the module's load steps and shows what they registered,
// so that a contract can be checked by eye against the service's description.
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "platform/soap/envelope.h"
#include "platform/soap/sample.h"
#include "platform/soap/soap_error.h"
#include "services/contracts/load_steps.h"
#include "tools/orbex-soap/registry_listing.h"

namespace {

const char kUsage[] =
    "usage: orbex-soap interfaces\n"
    "       orbex-soap operations INTERFACE [--module MODULE]\n"
    "       orbex-soap types [MODULE]\n"
    "       orbex-soap type MODULE NAME          (internal or XML name)\n"
    "       orbex-soap envelope INTERFACE OPERATION [--module MODULE] [--sample] [--response]\n";

const soap::InterfaceEntry* FindInterface(const std::vector<soap::InterfaceEntry>& all, const std::string& name,
                                          const std::string& module) {
  for (const auto& e : all)
    if (e.type->Name() == name && (module.empty() || e.type->Module() == module)) return &e;
  return nullptr;
}

int Run(const std::vector<std::string>& args) {
  if (args.empty()) {
    std::cerr << kUsage;
    return 2;
  }
  std::string module;
  bool sample = false, response = false;
  std::vector<std::string> words;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--module" && i + 1 < args.size()) module = args[++i];
    else if (args[i] == "--sample") sample = true;
    else if (args[i] == "--response") response = true;
    else words.push_back(args[i]);
  }
  services::contracts::RunLoadSteps();
  const auto& inv = soap::InvRegistry();
  const auto& types = soap::RemTypeRegistry();
  const std::string& cmd = words[0];
  if (cmd == "interfaces" && words.size() == 1) {
    orbexsoap::ListInterfaces(std::cout, inv);
    return 0;
  }
  if (cmd == "types" && words.size() <= 2) {
    orbexsoap::ListTypes(std::cout, types, words.size() == 2 ? words[1] : "");
    return 0;
  }
  if (cmd == "type" && words.size() == 3) {
    for (const auto& e : types.Entries())
      if (e.type->Module() == words[1] && (e.internal_name == words[2] || e.XmlName() == words[2])) {
        orbexsoap::DescribeType(std::cout, types, *e.type);
        return 0;
      }
    std::cerr << "orbex-soap: no type " << words[2] << " in module " << words[1] << "\n";
    return 1;
  }
  auto all = inv.Entries();
  if ((cmd == "operations" && words.size() == 2) || (cmd == "envelope" && words.size() == 3)) {
    const soap::InterfaceEntry* entry = FindInterface(all, words[1], module);
    if (!entry) {
      std::cerr << "orbex-soap: no interface " << words[1] << (module.empty() ? "" : " in module " + module) << "\n";
      return 1;
    }
    if (cmd == "operations") {
      orbexsoap::ListOperations(std::cout, *entry);
      return 0;
    }
    const soap::MethodDecl* m = entry->type->FindMethod(words[2]);
    if (!m) {
      std::cerr << "orbex-soap: " << words[1] << " has no operation " << words[2] << "\n";
      return 1;
    }
    soap::OperationContext ctx{inv, types, *entry->type, m->name};
    if (response) {
      soap::Datum result = sample && m->result ? soap::SampleDatum(*m->result, 3) : soap::Datum{};
      std::vector<soap::Datum> outs;
      for (const auto& p : m->params)
        outs.push_back(sample && p.direction != soap::ParamDirection::In ? soap::SampleDatum(*p.type, 3, p.name)
                                                                         : soap::Datum{});
      std::cout << soap::WriteResponse(ctx, result, outs, {true});
    } else {
      std::vector<soap::Datum> in;
      for (const auto& p : m->params) in.push_back(sample ? soap::SampleDatum(*p.type, 3, p.name) : soap::Datum{});
      std::cout << "SOAPAction: \"" << entry->SoapActionOf(m->name) << "\"\n";
      std::cout << soap::WriteRequest(ctx, in, {true});
    }
    return 0;
  }
  std::cerr << kUsage;
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const soap::Error& e) {
    std::cerr << "orbex-soap: " << e.what() << "\n";
    return 1;
  }
}
