// Type descriptions: built-in simple types and class element lists.
#include "platform/soap/type_info.h"

#include "platform/soap/soap_error.h"

namespace soap {

const char* const kXsdNamespace = "http://www.w3.org/2001/XMLSchema";

// Null for every kind other than Class.
const ClassInfo* TypeInfo::AsClass() const {
  return kind_ == TypeKind::Class ? static_cast<const ClassInfo*>(this) : nullptr;
}

SimpleTypeInfo::SimpleTypeInfo(XsType t)
    : TypeInfo(TypeKind::Simple, XsName(t), kXsdNamespace, XsName(t), ""), xs_(t) {}

// Indexed by the enumerator's integer value, so the array order must match the declaration order
// of XsType. The entries are built once, on the first call.
const SimpleTypeInfo& BuiltIn(XsType t) {
  static const SimpleTypeInfo kTypes[] = {
      SimpleTypeInfo(XsType::String),   SimpleTypeInfo(XsType::Int),
      SimpleTypeInfo(XsType::Long),     SimpleTypeInfo(XsType::Short),
      SimpleTypeInfo(XsType::UnsignedByte), SimpleTypeInfo(XsType::Double),
      SimpleTypeInfo(XsType::Boolean),  SimpleTypeInfo(XsType::DateTime),
      SimpleTypeInfo(XsType::Decimal),  SimpleTypeInfo(XsType::AnyType),
      SimpleTypeInfo(XsType::Base64Binary), SimpleTypeInfo(XsType::XmlDocument),
  };
  return kTypes[static_cast<int>(t)];
}

int EnumTypeInfo::Ordinal(std::string_view name) const {
  for (size_t i = 0; i < values_.size(); ++i)
    if (values_[i] == name) return static_cast<int>(i);
  return -1;
}

// False while the item type is not set.
bool ArrayTypeInfo::IsByteStream() const {
  return item_ && item_->Kind() == TypeKind::Simple &&
         static_cast<const SimpleTypeInfo*>(item_)->Xs() == XsType::UnsignedByte;
}

ClassInfo::ClassInfo(std::string xml_name, std::string ns, std::string internal_name,
                     std::string module, const ClassInfo* base, bool global_element)
    : TypeInfo(TypeKind::Class, std::move(xml_name), std::move(ns), std::move(internal_name),
               std::move(module)),
      base_(base), global_element_(global_element) {}

// Walks the base chain starting at the class itself, so every class derives from itself.
bool ClassInfo::DerivesFrom(const ClassInfo& other) const {
  for (const ClassInfo* c = this; c; c = c->base_)
    if (c == &other) return true;
  return false;
}

// Searches the sealed list, base elements included; before Seal the list is empty and nothing is
// found.
const ElementInfo* ClassInfo::FindElement(std::string_view name) const {
  for (const ElementInfo* e : all_)
    if (e->name == name) return e;
  return nullptr;
}

void ClassInfo::AddElement(std::string name, const TypeInfo* type, std::uint32_t flags) {
  // After Seal, all_ holds pointers into own_, and growing own_ could invalidate them, so adding
  // is refused instead.
  if (sealed_) throw Error("class " + InternalName() + " is already complete");
  ElementInfo e;
  e.name = std::move(name);
  e.type = type;
  e.flags = flags;
  e.owner = this;
  own_.push_back(std::move(e));
}

// Seals the base first and copies its list, then numbers the class's own elements after it. A base
// with two elements and one own element gives that element index 2. A second call does nothing.
void ClassInfo::Seal() {
  if (sealed_) return;
  all_.clear();
  if (base_) {
    const_cast<ClassInfo*>(base_)->Seal();
    all_ = base_->Elements();
  }
  for (ElementInfo& e : own_) {
    e.index = all_.size();
    all_.push_back(&e);
  }
  sealed_ = true;
}

}  // namespace soap
