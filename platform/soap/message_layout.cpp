// Names, namespaces and flags of message parts from the registrations.
#include "platform/soap/message_layout.h"

#include "platform/soap/attribute_string.h"
#include "platform/soap/soap_error.h"

namespace soap {

const char* const kSoapEnvelopeNamespace = "http://schemas.xmlsoap.org/soap/envelope/";
const char* const kSoapEncodingNamespace = "http://schemas.xmlsoap.org/soap/encoding/";
const char* const kXsiNamespace = "http://www.w3.org/2001/XMLSchema-instance";

namespace {

// A parameter or result: its registration, if any, gives namespace, item
// name and flags. An unregistered one carries no flag and is in
// `default_ns` (empty: unqualified).
PartLayout ParamLayout(const InterfaceEntry& entry, const std::string& op, const std::string& name,
                       const TypeInfo* type, bool document, const std::string& default_ns) {
  PartLayout p;
  p.name = name;
  p.type = type;
  p.ns = default_ns;
  if (const ParamInfoEntry* info = entry.FindParam(op, name)) {
    p.flags = info->flags;
    if (!info->external_name.empty()) p.name = info->external_name;
    p.item_name = AttributeValue(info->attributes, "ArrayItemName");
    p.ns = document && !(p.flags & kUnqualified) ? AttributeValue(info->attributes, "Namespace") : "";
  }
  return p;
}

}  // namespace

MessageLayout LayoutOf(const OperationContext& ctx) {
  MessageLayout m;
  auto entry = ctx.interfaces.Find(ctx.intf);
  if (!entry) throw Error("interface " + ctx.intf.Name() + " of " + ctx.intf.Module() + " is not registered");
  m.entry = *entry;
  m.method = ctx.intf.FindMethod(ctx.operation);
  if (!m.method) throw Error(ctx.intf.Name() + " has no operation " + ctx.operation);
  m.document = m.entry.Document();
  m.wrapper_ns = m.entry.name_space;
  // A document service registered without any operation metadata is the
  // usual document/literal "wrapped" service (its schema's elements
  // qualified): parameters and result are in the service's namespace, as
  // the wrapper is. Where metadata is registered, an unregistered parameter
  // is a plain value written unqualified, as those contracts say.
  const std::string default_ns =
      m.document && m.entry.methods.empty() && m.entry.params.empty() ? m.entry.name_space : "";
  for (const ParamDecl& p : m.method->params)
    m.params.push_back(ParamLayout(m.entry, ctx.operation, p.name, p.type, m.document, default_ns));
  if (m.method->result) {
    m.has_result = true;
    std::string name = m.document ? ctx.operation + "Result" : "return";
    std::uint32_t flags = 0;
    if (const MethodInfoEntry* mi = m.entry.FindMethod(ctx.operation)) {
      std::string given = AttributeValue(mi->return_attributes, "ReturnName");
      if (!given.empty()) name = given;
      flags = mi->flags;
    }
    m.result = ParamLayout(m.entry, ctx.operation, name, m.method->result, m.document, default_ns);
    m.result.flags |= flags;
    if (m.result.flags & kUnqualified) m.result.ns.clear();
  }
  return m;
}

PartLayout ElementLayout(const ElementInfo& e, bool document, const TRemotableTypeRegistry& types) {
  PartLayout p;
  p.name = e.name;
  p.flags = e.flags;
  p.type = e.type;
  if (document && !(e.flags & kUnqualified)) p.ns = e.owner->Namespace();
  if (auto attrs = types.ExternalPropName(*e.owner, e.name)) p.item_name = AttributeValue(*attrs, "ArrayItemName");
  return p;
}

std::string ItemNameOf(const PartLayout& part) {
  if (!part.item_name.empty()) return part.item_name;
  // The run time's default: items are named after their type.
  return static_cast<const ArrayTypeInfo*>(part.type)->Item()->XmlName();
}

}  // namespace soap
