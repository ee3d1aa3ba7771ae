// Listings of the SOAP registries, one line per entry, tab-separated.
#include "tools/orbex-soap/registry_listing.h"

namespace orbexsoap {
namespace {

// Alias types are listed as "text". "?" is returned for a value outside the cases listed.
const char* KindName(soap::TypeKind k) {
  switch (k) {
    case soap::TypeKind::Simple: return "simple";
    case soap::TypeKind::Enumeration: return "enum";
    case soap::TypeKind::Array: return "array";
    case soap::TypeKind::Alias: return "text";
    case soap::TypeKind::Class: return "class";
  }
  return "?";
}

// An array shows its item type in brackets, so an array type A of items B prints as "A[B]". Other
// kinds show the internal name alone.
std::string TypeRef(const soap::TypeInfo& t) {
  std::string s = t.InternalName();
  if (t.Kind() == soap::TypeKind::Array)
    s += "[" + static_cast<const soap::ArrayTypeInfo&>(t).Item()->InternalName() + "]";
  return s;
}

}  // namespace

// Gives the hex value padded to four digits, then the name of each known bit that is set; flags 0
// gives "0x0000" alone. Bits outside the five named ones appear only in the hex. The 16-byte
// buffer holds any 32-bit value.
std::string FlagsText(std::uint32_t flags) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%04X", flags);
  std::string s = buf;
  const std::pair<std::uint32_t, const char*> names[] = {{soap::kOptional, "optional"},
                                                         {soap::kUnbounded, "unbounded"},
                                                         {soap::kNillable, "nillable"},
                                                         {soap::kUnqualified, "unqualified"},
                                                         {soap::kReference, "reference"}};
  for (auto [bit, name] : names)
    if (flags & bit) s += std::string(" ") + name;
  return s;
}

// Prints a header row, then one tab-separated row per interface. An empty encoding or SOAP action
// is shown as "-", so no column is blank, and the style is "document" or "rpc".
void ListInterfaces(std::ostream& out, const soap::TInvokableClassRegistry& inv) {
  out << "interface\tmodule\tguid\tnamespace\tencoding\tstyle\tsoap action\toperations\n";
  for (const auto& e : inv.Entries())
    out << e.type->Name() << '\t' << e.type->Module() << '\t' << e.type->Guid() << '\t' << e.name_space << '\t'
        << (e.wsdl_encoding.empty() ? "-" : e.wsdl_encoding) << '\t' << (e.Document() ? "document" : "rpc") << '\t'
        << (e.soap_action.empty() ? "-" : e.soap_action) << '\t' << e.type->Methods().size() << '\n';
}

// For each operation, prints a signature line and then indented lines for the method's registered
// flags and for each parameter entry whose method name matches. The whole parameter list of the
// interface is scanned once per operation.
void ListOperations(std::ostream& out, const soap::InterfaceEntry& entry) {
  for (const auto& m : entry.type->Methods()) {
    out << m.name << '(';
    for (size_t i = 0; i < m.params.size(); ++i) {
      const auto& p = m.params[i];
      if (i) out << ", ";
      if (p.direction == soap::ParamDirection::Var) out << "var ";
      if (p.direction == soap::ParamDirection::Out) out << "out ";
      // A "?" after the type marks a nillable parameter; "var " and "out " mark the other
      // directions.
      out << p.name << ':' << TypeRef(*p.type) << (p.nillable ? "?" : "");
    }
    out << ") -> " << (m.result ? TypeRef(*m.result) : "nothing") << '\n';
    if (const auto* mi = entry.FindMethod(m.name))
      out << "  method\t" << FlagsText(mi->flags) << '\t' << mi->return_attributes << '\n';
    for (const auto& p : entry.params)
      if (p.method == m.name)
        out << "  param\t" << p.param << '\t' << FlagsText(p.flags) << '\t' << p.attributes << '\n';
  }
}

// An empty module lists every type; otherwise only types of that module are listed. A class
// registered as a global element has "(element)" added to its kind.
void ListTypes(std::ostream& out, const soap::TRemotableTypeRegistry& types, const std::string& module) {
  out << "module\tkind\tinternal name\txml name\tnamespace\n";
  for (const auto& e : types.Entries()) {
    if (!module.empty() && e.type->Module() != module) continue;
    out << e.type->Module() << '\t' << KindName(e.type->Kind());
    if (auto* c = e.type->AsClass(); c && c->IsGlobalElement()) out << "(element)";
    out << '\t' << e.internal_name << '\t' << e.XmlName() << '\t' << e.name_space << '\n';
  }
}

// Prints a heading line, then the enumeration's values or the class's base and elements, one per
// indented line. An element's external attributes are added only when the registry has some for
// it.
void DescribeType(std::ostream& out, const soap::TRemotableTypeRegistry& types, const soap::TypeInfo& t) {
  out << t.InternalName() << " (" << KindName(t.Kind()) << " " << t.XmlName() << " in " << t.Namespace() << ", module "
      << t.Module() << ")\n";
  // Enumerations are recognised by dynamic_cast, and classes by AsClass.
  if (auto* et = dynamic_cast<const soap::EnumTypeInfo*>(&t))
    for (const auto& v : et->Values()) out << "  " << v << '\n';
  if (auto* c = t.AsClass()) {
    if (c->Base()) out << "  extends " << c->Base()->InternalName() << '\n';
    for (const soap::ElementInfo* e : c->Elements()) {
      out << "  " << e->name << '\t' << TypeRef(*e->type) << '\t' << FlagsText(e->flags);
      if (auto attrs = types.ExternalPropName(*e->owner, e->name)) out << '\t' << *attrs;
      out << '\n';
    }
  }
}

}  // namespace orbexsoap
