// ContractModule: building run-time types from the declarations, resolving
// type references, and registering everything in declaration order.
#include <algorithm>
#include <set>

#include "platform/soap/attribute_string.h"
#include "platform/soap/contract_module.h"
#include "platform/soap/contract_module_impl.h"
#include "platform/soap/soap_error.h"

namespace soap {
namespace {

// Names inside one module are unique: a repeated XML name gets the next free
// number ("BookingPortage" for the global element, "BookingPortage2" for the type).
class NamePool {
 public:
  std::string Take(const std::string& xml_name) {
    if (used_.insert(xml_name).second) return xml_name;
    for (int n = 2;; ++n) {
      std::string candidate = xml_name + std::to_string(n);
      if (used_.insert(candidate).second) return candidate;
    }
  }

 private:
  std::set<std::string> used_;
};

struct Resolved {
  const TypeInfo* type = nullptr;
  std::string item_name;  // item name to register for an array property, if any
};

class Resolver {
 public:
  Resolver(const std::vector<RawDecl*>& decls, const std::string& module) : decls_(decls), module_(module) {}

  // A named type: simple, Name, Name(KEY) or Name#n; `from_key` breaks ties.
  const TypeInfo* Named(const std::string& ref, const std::string& from_key, const std::string& where) const {
    std::string name = ref, key;
    int nth = 0;
    if (size_t open = ref.find('('); open != std::string::npos && ref.back() == ')') {
      name = ref.substr(0, open);
      key = ref.substr(open + 1, ref.size() - open - 2);
    } else if (size_t hash = ref.find('#'); hash != std::string::npos) {
      name = ref.substr(0, hash);
      nth = std::stoi(ref.substr(hash + 1));
    }
    // Simple types are the built-in ones, whatever namespace key an array
    // declaration puts after them ("ArrayOfint" gives "int(Serialization.Arrays)").
    if (XsType xs; XsTypeFromName(name, xs)) return &BuiltIn(xs);
    std::vector<const RawDecl*> found;
    for (const RawDecl* d : decls_)
      if (d->xml_name == name && (key.empty() || d->ns_key == key)) found.push_back(d);
    if (nth > 0) {
      if (static_cast<size_t>(nth) > found.size()) throw Error(where + ": no declaration " + ref);
      return found[nth - 1]->type;
    }
    if (found.size() > 1) {
      // Repeated declarations in one namespace: the plain name is the first.
      bool one_namespace = std::all_of(found.begin(), found.end(),
                                       [&](const RawDecl* d) { return d->ns_key == found[0]->ns_key; });
      if (one_namespace) return found[0]->type;
      // Otherwise the type of the referring declaration's own namespace.
      for (const RawDecl* d : found)
        if (d->ns_key == from_key) return d->type;
      throw Error(where + ": ambiguous type " + ref + " in module " + module_);
    }
    if (found.empty()) throw Error(where + ": unknown type " + ref + " in module " + module_);
    return found[0]->type;
  }

  // A type reference of an element or parameter.
  Resolved Ref(const std::string& ref, const std::string& from_key, const std::string& where) const {
    Resolved r;
    if (ref.size() > 2 && ref.front() == '[' && ref.back() == ']') {
      const TypeInfo* item = Named(ref.substr(1, ref.size() - 2), from_key, where);
      for (const RawDecl* d : decls_)
        if (d->kind == DeclKind::Array && static_cast<const ArrayTypeInfo*>(d->type)->Item() == item) {
          r.type = d->type;
          r.item_name = item->XmlName();
          return r;
        }
      throw Error(where + ": no array type of " + item->XmlName() + " in module " + module_);
    }
    std::string name = ref;
    if (size_t slash = ref.find('/'); slash != std::string::npos) {
      name = ref.substr(0, slash);
      r.item_name = ref.substr(slash + 1);
    }
    r.type = Named(name, from_key, where);
    if (!r.item_name.empty() && r.type->Kind() != TypeKind::Array)
      throw Error(where + ": item name given for " + name + ", which is no array");
    return r;
  }

 private:
  const std::vector<RawDecl*>& decls_;
  const std::string& module_;
};

std::string ExternalName(const TypeInfo& t) { return t.XmlName() == t.InternalName() ? "" : t.XmlName(); }

}  // namespace

void ContractModule::Build() {
  Impl& m = *impl_;
  if (m.built) return;
  for (RawDecl& d : m.decls)
    if (Selected(d.tags, tag_)) m.selected.push_back(&d);

  // Internal names and type objects, in declaration order.
  NamePool pool;
  for (RawDecl* d : m.selected) {
    const std::string& ns = NamespaceOf(d->ns_key);
    if (d->kind == DeclKind::Type && d->element_class) {
      d->element_internal_name = pool.Take(d->xml_name);
      d->internal_name = pool.Take(d->xml_name);
    } else {
      d->internal_name = pool.Take(d->xml_name);
    }
    std::unique_ptr<TypeInfo> t;
    switch (d->kind) {
      case DeclKind::Type:
        t = std::make_unique<ClassInfo>(d->xml_name, ns, d->internal_name, name_, nullptr, false);
        break;
      case DeclKind::Enum:
        t = std::make_unique<EnumTypeInfo>(d->xml_name, ns, d->internal_name, name_, d->values);
        break;
      case DeclKind::Array:
        t = std::make_unique<ArrayTypeInfo>(d->xml_name, ns, d->internal_name, name_, nullptr);
        break;
      case DeclKind::Alias:
        t = std::make_unique<AliasTypeInfo>(d->xml_name, ns, d->internal_name, name_, d->alias_target);
        break;
    }
    d->type = t.get();
    m.owned_types.push_back(std::move(t));
    types_.push_back(d->type);
  }

  // References: array items, bases, elements, then the element classes.
  Resolver resolver(m.selected, name_);
  std::string errors;
  auto attempt = [&](auto&& fn) {
    try {
      fn();
    } catch (const Error& e) {
      errors += std::string(e.what()) + "\n";
    }
  };
  for (RawDecl* d : m.selected)
    if (d->kind == DeclKind::Array)
      attempt([&] { static_cast<ArrayTypeInfo*>(d->type)->SetItem(resolver.Named(d->item_ref, d->ns_key, d->where)); });
  for (RawDecl* d : m.selected) {
    if (d->kind != DeclKind::Type) continue;
    auto* cls = static_cast<ClassInfo*>(d->type);
    if (!d->base_ref.empty())
      attempt([&] {
        const TypeInfo* base = resolver.Named(d->base_ref, d->ns_key, d->where);
        if (!base->AsClass()) throw Error(d->where + ": base " + d->base_ref + " is not a complex type");
        cls->SetBase(base->AsClass());
      });
    for (const RawElement& e : d->elements)
      attempt([&] {
        Resolved r = resolver.Ref(e.type_ref, d->ns_key, d->where);
        cls->AddElement(e.name, r.type, e.flags);
        if (!r.item_name.empty()) d->item_names.emplace_back(e.name, r.item_name);
      });
  }
  for (RawInterface& ri : m.interfaces) {
    auto intf = std::make_unique<InterfaceType>(ri.name, ri.guid, name_);
    for (const RawOp& op : ri.ops) {
      MethodDecl md;
      md.name = op.name;
      for (const RawParam& p : op.params)
        attempt([&] { md.params.push_back({p.name, resolver.Ref(p.type_ref, "", op.where).type, p.direction, p.nillable}); });
      if (op.result_ref != "nothing") attempt([&] { md.result = resolver.Ref(op.result_ref, "", op.where).type; });
      intf->AddMethod(std::move(md));
    }
    ri.built = intf.get();
    interfaces_.push_back(intf.get());
    m.owned_interfaces.push_back(std::move(intf));
  }
  if (!errors.empty()) throw Error("contract module " + name_ + " does not resolve:\n" + errors);

  for (RawDecl* d : m.selected) {
    if (d->kind != DeclKind::Type) continue;
    auto* cls = static_cast<ClassInfo*>(d->type);
    cls->Seal();
    if (d->element_class) {
      auto el = std::make_unique<ClassInfo>(d->xml_name, cls->Namespace(), d->element_internal_name, name_, cls, true);
      el->Seal();
      d->element = el.get();
      m.element_of[cls] = el.get();
      m.owned_types.push_back(std::move(el));
    }
  }
  m.built = true;
}

void ContractModule::RegisterInterfaces(TInvokableClassRegistry& registry,
                                        const std::map<std::string, MetadataRule>& rules) const {
  for (const RawInterface& ri : impl_->interfaces) {
    const InterfaceType& t = *ri.built;
    registry.RegisterInterface(t, ri.ns, ri.encoding, "", "");
    registry.RegisterDefaultSOAPAction(t, ri.action);
    if (ri.document) registry.RegisterInvokeOptions(t, ioDocument);
    if (ri.metadata == "explicit") {
      for (const RawMeta& meta : ri.meta) {
        if (meta.method) registry.RegisterMethodInfo(t, meta.op, "", meta.attributes, meta.flags);
        else registry.RegisterParamInfo(t, meta.op, meta.param, "", meta.attributes, meta.flags);
      }
    } else if (ri.metadata != "none") {
      auto it = rules.find(ri.metadata);
      if (it == rules.end()) throw Error(ri.where + ": no metadata rule named " + ri.metadata);
      it->second(registry, t);
    }
  }
}

void ContractModule::RegisterTypes(TRemotableTypeRegistry& registry, RegistrationOrder order) const {
  std::vector<RawDecl*> decls = impl_->selected;
  if (order == RegistrationOrder::Reversed) std::reverse(decls.begin(), decls.end());
  for (const RawDecl* d : decls) {
    const TypeInfo& t = *d->type;
    if (d->kind != DeclKind::Type) {
      if (!d->unregistered) registry.RegisterXSInfo(t, t.Namespace(), t.InternalName(), ExternalName(t));
      continue;
    }
    const ClassInfo& cls = *t.AsClass();
    registry.RegisterXSClass(cls, cls.Namespace(), cls.InternalName(), ExternalName(cls));
    for (const auto& [element, item] : d->item_names)
      registry.RegisterExternalPropName(cls, element, FormatAttributes({{"ArrayItemName", item}}));
    if (d->element)
      registry.RegisterXSClass(*d->element, cls.Namespace(), d->element->InternalName(), ExternalName(*d->element));
  }
}

const InterfaceType* ContractModule::FindInterface(std::string_view name) const {
  for (const InterfaceType* i : interfaces_)
    if (i->Name() == name) return i;
  return nullptr;
}

const ClassInfo* ContractModule::ElementClassOf(const ClassInfo& type_class) const {
  auto it = impl_->element_of.find(&type_class);
  return it == impl_->element_of.end() ? nullptr : it->second;
}

const TypeInfo* ContractModule::FindByInternalName(std::string_view name) const {
  for (const auto& t : impl_->owned_types)
    if (t->InternalName() == name) return t.get();
  return nullptr;
}

const TypeInfo* ContractModule::FindType(std::string_view xml_name, std::string_view key) const {
  for (const RawDecl* d : impl_->selected)
    if (d->xml_name == xml_name && (key.empty() || d->ns_key == key)) return d->type;
  return nullptr;
}

}  // namespace soap
