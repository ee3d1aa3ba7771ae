// Shared registration routines of the contract modules.
#include "services/contracts/contract_registration.h"

#include "platform/soap/attribute_string.h"
#include "services/contracts/namespace_settings.h"

namespace services::contracts {

// Built once on first call and then shared by every parse; each pair supplies the value for a
// ${name} placeholder in the contract texts, such as ${ravex} or ${tempuri}.
const soap::ContractSettings& NamespaceSettings() {
  static const soap::ContractSettings settings = {
      {"datacontract", kDataContractBase}, {"msschemas", kPlatformSchemas},
      {"tempuri", kPlaceholder},           {"ravex", kRavexAddress},
      {"safetrace", kSafeTraceNamespace},  {"pamcard", kPamCardNamespace},
  };
  return settings;
}

// Parses the texts in the order given against the shared settings, and calls Build only once,
// after every text has been parsed.
std::unique_ptr<soap::ContractModule> MakeModule(const std::string& name, const std::string& tag,
                                                 std::initializer_list<const char*> texts) {
  auto module = std::make_unique<soap::ContractModule>(name, tag);
  for (const char* text : texts) module->Parse(text, NamespaceSettings());
  module->Build();
  return module;
}

// Each method's return is registered as optional and nillable under the name method + "Result";
// for example, BuscarCanhoto becomes BuscarCanhotoResult.
void RegisterWcfMetadata(soap::TInvokableClassRegistry& registry, const soap::InterfaceType& intf) {
  using soap::TypeKind;
  for (const soap::MethodDecl& m : intf.Methods()) {
    const std::string result = m.name + "Result";
    registry.RegisterMethodInfo(intf, m.name, "", soap::FormatAttributes({{"ReturnName", result}}),
                                soap::kOptional | soap::kNillable);
    for (const soap::ParamDecl& p : m.params) {
      TypeKind kind = p.type->Kind();
      bool typed = kind == TypeKind::Class || kind == TypeKind::Array || kind == TypeKind::Enumeration;
      bool text = kind == TypeKind::Simple &&
                  static_cast<const soap::SimpleTypeInfo*>(p.type)->Xs() == soap::XsType::String;
      // Plain values that are neither nillable nor qualified need no entry.
      if (!typed && !text && !p.nillable) continue;
      // String parameters get an entry with no attributes, and so do plain nillable values; only
      // classes, arrays and enumerations carry a Namespace.
      soap::Attributes attrs;
      if (typed) {
        attrs.emplace_back("Namespace", p.type->Namespace());
        auto* array = kind == TypeKind::Array ? static_cast<const soap::ArrayTypeInfo*>(p.type) : nullptr;
        // Byte-stream arrays get no ArrayItemName, so that their item name is not written.
        if (array && !array->IsByteStream()) attrs.emplace_back("ArrayItemName", array->Item()->XmlName());
      }
      registry.RegisterParamInfo(intf, m.name, p.name, "", soap::FormatAttributes(attrs),
                                 p.nillable ? std::uint32_t{soap::kNillable} : std::uint32_t{0});
    }
    // Methods with no result type register no entry for the result.
    if (m.result)
      registry.RegisterParamInfo(intf, m.name, result, "",
                                 soap::FormatAttributes({{"Namespace", m.result->Namespace()}}), soap::kNillable);
  }
}

const std::map<std::string, soap::MetadataRule>& MetadataRules() {
  // The key "wcf" matches metadata=wcf in the interface headers; no rule is registered here for
  // any other metadata value, including "none".
  static const std::map<std::string, soap::MetadataRule> rules = {{"wcf", &RegisterWcfMetadata}};
  return rules;
}

}  // namespace services::contracts
