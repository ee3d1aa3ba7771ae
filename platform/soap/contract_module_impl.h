// Internal state of ContractModule: the declarations as read, and the types
// and interfaces built from them. Shared by the reader and the builder only.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/soap/contract_module.h"

namespace soap {

enum class DeclKind { Type, Enum, Array, Alias };

struct RawElement {
  std::string name, type_ref;
  std::uint32_t flags = kOptional;
};

struct RawDecl {
  DeclKind kind;
  std::string xml_name, ns_key, where;
  std::vector<std::string> tags;
  std::string base_ref, item_ref;
  bool element_class = false, unregistered = false;
  std::vector<RawElement> elements;
  std::vector<std::string> values;
  XsType alias_target = XsType::String;
  // Built:
  TypeInfo* type = nullptr;
  ClassInfo* element = nullptr;
  std::string internal_name, element_internal_name;
  std::vector<std::pair<std::string, std::string>> item_names;  // element, registered item name
};

/// Whether a module built with `tag` takes a declaration with `tags`: the
/// untagged ones and those tagged with it; a module without a tag takes all.
inline bool Selected(const std::vector<std::string>& tags, const std::string& tag) {
  if (tags.empty() || tag.empty()) return true;
  for (const std::string& t : tags)
    if (t == tag) return true;
  return false;
}

struct RawParam {
  std::string name, type_ref;
  ParamDirection direction = ParamDirection::In;
  bool nillable = false;
};

struct RawOp {
  std::string name, result_ref, where;
  std::vector<RawParam> params;
};

struct RawMeta {
  bool method = true;
  std::string op, param, attributes;
  std::uint32_t flags = 0;
};

struct RawInterface {
  std::string name, guid, ns, encoding, action, metadata = "none", where;
  bool document = false;
  std::vector<RawOp> ops;
  std::vector<RawMeta> meta;
  InterfaceType* built = nullptr;
};

struct ContractModule::Impl {
  std::map<std::string, std::string> namespaces;
  std::string current_ns;
  bool elements_all = false;
  std::deque<RawDecl> decls;
  std::deque<RawInterface> interfaces;
  std::deque<std::unique_ptr<TypeInfo>> owned_types;
  std::deque<std::unique_ptr<InterfaceType>> owned_interfaces;
  std::vector<RawDecl*> selected;
  std::map<const ClassInfo*, const ClassInfo*> element_of;
  bool built = false;
};

}  // namespace soap
