// orbex-soap: runs the module's load steps and shows what they registered,
// so that a contract can be checked by eye against the service's description.
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "platform/soap/envelope.h"
#include "platform/soap/response_text.h"
#include "platform/soap/sample.h"
#include "platform/soap/soap_error.h"
#include "services/contracts/load_steps.h"
#include "tools/orbex-soap/registry_listing.h"

namespace {

// Printed to standard error whenever the words or options do not form a known command.
const char kUsage[] =
    "usage: orbex-soap interfaces\n"
    "       orbex-soap operations INTERFACE [--module MODULE]\n"
    "       orbex-soap types [MODULE]\n"
    "       orbex-soap type MODULE NAME          (internal or XML name)\n"
    "       orbex-soap envelope INTERFACE OPERATION [--module MODULE] [--sample] [--response]\n"
    "       orbex-soap read INTERFACE OPERATION FILE [--module MODULE]   (FILE - reads standard input)\n";

// Exit statuses: 0 done, 1 failed (what failed on standard error), 2 wrong
// command line, 3 the response read is a SOAP fault.
constexpr int kUsageStatus = 2;
// A fault gets its own status so that a script can tell a fault reply apart from a failure of the
// tool.
constexpr int kFaultStatus = 3;

// Returns the first interface in registry order with that name. An empty module matches any
// module, so two interfaces with the same name in different modules need --module to pick the
// later one.
const soap::InterfaceEntry* FindInterface(const std::vector<soap::InterfaceEntry>& all, const std::string& name,
                                          const std::string& module) {
  for (const auto& e : all)
    if (e.type->Name() == name && (module.empty() || e.type->Module() == module)) return &e;
  return nullptr;
}

// The response envelope from a file, or standard input for "-": one byte
// more than the reader takes at most, so that a longer one is refused by
// the reader's own limit without being read whole.
std::string ReadEnvelope(const std::string& file, size_t max_bytes) {
  // The stream stays closed for "-"; in that case the reference from below points to std::cin
  // instead.
  std::ifstream in;
  if (file != "-") {
    in.open(file, std::ios::binary);
    if (!in) throw soap::Error("cannot open " + file);
  }
  std::istream& from = file == "-" ? std::cin : in;
  std::string xml;
  char chunk[1 << 16];
  // The envelope is read in 64 KiB chunks and reading stops as soon as it passes the limit. With a
  // limit of 100000, the second chunk brings the size to 131072, the loop ends, and the text is
  // cut to 100001 bytes, enough for the reader to refuse it. A short final chunk still has
  // gcount() > 0 and is appended.
  while (xml.size() <= max_bytes && from.read(chunk, sizeof chunk).gcount() > 0)
    xml.append(chunk, static_cast<size_t>(from.gcount()));
  // Only bad() counts as a read error; the end-of-file and fail bits from the short last read are
  // normal.
  if (from.bad()) throw soap::Error("cannot read " + file);
  if (xml.size() > max_bytes + 1) xml.resize(max_bytes + 1);
  return xml;
}

// Prints the decoded response and returns 0, or prints a fault's text on standard output and
// returns 3. Other soap::Error exceptions reach main and give status 1.
int Read(const soap::OperationContext& ctx, const std::string& file) {
  soap::ReadLimits limits;
  // The envelope is read outside the try block, so a file that cannot be read is reported as a
  // failure, never as a fault.
  std::string xml = ReadEnvelope(file, limits.max_bytes);
  try {
    std::cout << soap::ResponseText(ctx, soap::ReadResponse(ctx, xml, limits));
    return 0;
  } catch (const soap::Fault& f) {
    std::cout << soap::FaultText(f);
    return kFaultStatus;
  }
}

// Options may appear anywhere among the words; what remains forms the command and its arguments,
// which are checked by exact count.
int Run(const std::vector<std::string>& args) {
  std::string module;
  bool sample = false, response = false, unknown_option = false;
  std::vector<std::string> words;
  for (size_t i = 0; i < args.size(); ++i) {
    // "--module" as the last argument skips this branch and is flagged as unknown below. A lone
    // "-" is one character long, so it stays a word and can name standard input.
    if (args[i] == "--module" && i + 1 < args.size()) module = args[++i];
    else if (args[i] == "--sample") sample = true;
    else if (args[i] == "--response") response = true;
    else if (args[i].size() > 1 && args[i][0] == '-') unknown_option = true;  // or --module without a value
    else words.push_back(args[i]);
  }
  // Options alone, or an unknown one, are no command.
  if (words.empty() || unknown_option) {
    std::cerr << kUsage;
    return kUsageStatus;
  }
  // The load steps fill the two registries, so they run only once the command line is known to be
  // a command.
  services::contracts::RunLoadSteps();
  const auto& inv = soap::InvRegistry();
  const auto& types = soap::RemTypeRegistry();
  const std::string& cmd = words[0];
  // Each command matches only with its exact number of words. Any other count falls through to the
  // usage text at the end.
  if (cmd == "interfaces" && words.size() == 1) {
    orbexsoap::ListInterfaces(std::cout, inv);
    return 0;
  }
  if (cmd == "types" && words.size() <= 2) {
    orbexsoap::ListTypes(std::cout, types, words.size() == 2 ? words[1] : "");
    return 0;
  }
  if (cmd == "type" && words.size() == 3) {
    // Matches on the module and on either name, and describes the first such type.
    for (const auto& e : types.Entries())
      if (e.type->Module() == words[1] && (e.internal_name == words[2] || e.XmlName() == words[2])) {
        orbexsoap::DescribeType(std::cout, types, *e.type);
        return 0;
      }
    std::cerr << "orbex-soap: no type " << words[2] << " in module " << words[1] << "\n";
    return 1;
  }
  // FindInterface returns a pointer into all, which lives until Run returns, so entry stays valid
  // for the rest of this block.
  auto all = inv.Entries();
  if ((cmd == "operations" && words.size() == 2) || (cmd == "envelope" && words.size() == 3) ||
      (cmd == "read" && words.size() == 4)) {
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
    if (cmd == "read") return Read(ctx, words[3]);
    // With --response, --sample fills the result and the out and var parameters. In-parameters
    // and, without --sample, every value are left as empty data.
    if (response) {
      soap::Datum result = sample && m->result ? soap::SampleDatum(*m->result, 3) : soap::Datum{};
      std::vector<soap::Datum> outs;
      for (const auto& p : m->params)
        outs.push_back(sample && p.direction != soap::ParamDirection::In ? soap::SampleDatum(*p.type, 3, p.name)
                                                                         : soap::Datum{});
      std::cout << soap::WriteResponse(ctx, result, outs, {true});
    } else {
      // A request gets a sample for every parameter, whatever its direction, when --sample is
      // given. The SOAPAction header line is printed before the envelope.
      std::vector<soap::Datum> in;
      for (const auto& p : m->params) in.push_back(sample ? soap::SampleDatum(*p.type, 3, p.name) : soap::Datum{});
      std::cout << "SOAPAction: \"" << entry->SoapActionOf(m->name) << "\"\n";
      std::cout << soap::WriteRequest(ctx, in, {true});
    }
    return 0;
  }
  // Reached by an unknown command or a known one with the wrong number of words.
  std::cerr << kUsage;
  return kUsageStatus;
}

}  // namespace

// Only soap::Error is turned into a message and status 1 here; the registry lookups and listings
// above report their own misses.
int main(int argc, char** argv) {
  try {
    return Run(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const soap::Error& e) {
    std::cerr << "orbex-soap: " << e.what() << "\n";
    return 1;
  }
}
