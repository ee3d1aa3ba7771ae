// Run-time descriptions of the data types that contracts carry: simple
// types, enumerations, arrays, text aliases and remotable classes. Each
// object is one type's identity; two classes of equal XML name stay distinct.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/soap/value.h"

namespace soap {

/// Flags of an operation's result, a parameter or an element of a class.
enum Flag : std::uint32_t {
  kOptional = 0x0001,     // may be absent (minimum occurrence 0)
  kUnbounded = 0x0002,    // repeats with no wrapper element
  kNillable = 0x0004,     // may be sent as an explicit nil
  kUnqualified = 0x0008,  // written without a namespace
  kReference = 0x0080,    // a reference to a global schema element
};

enum class TypeKind { Simple, Enumeration, Array, Alias, Class };

class ClassInfo;

class TypeInfo {
 public:
  TypeInfo(TypeKind kind, std::string xml_name, std::string name_space, std::string internal_name,
           std::string module)
      : kind_(kind), xml_name_(std::move(xml_name)), namespace_(std::move(name_space)),
        internal_name_(std::move(internal_name)), module_(std::move(module)) {}
  virtual ~TypeInfo() = default;
  TypeInfo(const TypeInfo&) = delete;
  TypeInfo& operator=(const TypeInfo&) = delete;

  TypeKind Kind() const { return kind_; }
  /// The XML name on the wire ("BookingPortage").
  const std::string& XmlName() const { return xml_name_; }
  const std::string& Namespace() const { return namespace_; }
  /// The name of the type inside its module ("BookingPortage2").
  const std::string& InternalName() const { return internal_name_; }
  /// The contract module that declares it (empty for built-in types).
  const std::string& Module() const { return module_; }

  const ClassInfo* AsClass() const;

 private:
  TypeKind kind_;
  std::string xml_name_, namespace_, internal_name_, module_;
};

/// A built-in simple type of the XML Schema namespace.
class SimpleTypeInfo : public TypeInfo {
 public:
  explicit SimpleTypeInfo(XsType t);
  XsType Xs() const { return xs_; }

 private:
  XsType xs_;
};

/// The run time's built-in registration of `t`.
const SimpleTypeInfo& BuiltIn(XsType t);
/// The XML Schema namespace of the built-in types.
extern const char* const kXsdNamespace;

/// An enumeration: values travel as their names; members hold the ordinal.
class EnumTypeInfo : public TypeInfo {
 public:
  EnumTypeInfo(std::string xml_name, std::string ns, std::string internal_name, std::string module,
               std::vector<std::string> values)
      : TypeInfo(TypeKind::Enumeration, std::move(xml_name), std::move(ns), std::move(internal_name),
                 std::move(module)),
        values_(std::move(values)) {}
  const std::vector<std::string>& Values() const { return values_; }
  /// The ordinal of a value name, or -1.
  int Ordinal(std::string_view name) const;

 private:
  std::vector<std::string> values_;
};

/// An array type; its items are of one type. An array of unsignedByte is a
/// byte stream written as one base64 text.
class ArrayTypeInfo : public TypeInfo {
 public:
  ArrayTypeInfo(std::string xml_name, std::string ns, std::string internal_name, std::string module,
                const TypeInfo* item)
      : TypeInfo(TypeKind::Array, std::move(xml_name), std::move(ns), std::move(internal_name),
                 std::move(module)),
        item_(item) {}
  const TypeInfo* Item() const { return item_; }
  void SetItem(const TypeInfo* item) { item_ = item; }
  bool IsByteStream() const;

 private:
  const TypeInfo* item_;
};

/// A named simple type (a text type registered under its own XML name).
class AliasTypeInfo : public TypeInfo {
 public:
  AliasTypeInfo(std::string xml_name, std::string ns, std::string internal_name, std::string module,
                XsType target)
      : TypeInfo(TypeKind::Alias, std::move(xml_name), std::move(ns), std::move(internal_name),
                 std::move(module)),
        target_(target) {}
  XsType Target() const { return target_; }

 private:
  XsType target_;
};

/// One element of a class: name, type, flags, and its place among all the
/// elements of an object (base type's elements first).
struct ElementInfo {
  std::string name;
  const TypeInfo* type = nullptr;
  std::uint32_t flags = 0;
  const ClassInfo* owner = nullptr;  // the class that declares it
  size_t index = 0;                  // slot of the element in an object

  bool Optional() const { return flags & kOptional; }
  bool Nillable() const { return flags & kNillable; }
};

/// A remotable class: a complex type, or the empty class of a global
/// element derived from its type's class.
class ClassInfo : public TypeInfo {
 public:
  ClassInfo(std::string xml_name, std::string ns, std::string internal_name, std::string module,
            const ClassInfo* base, bool global_element);

  const ClassInfo* Base() const { return base_; }
  /// True for the class of a global element (derived from its type's class).
  bool IsGlobalElement() const { return global_element_; }
  bool DerivesFrom(const ClassInfo& other) const;

  /// Elements declared by this class itself, in wire order.
  const std::vector<ElementInfo>& OwnElements() const { return own_; }
  /// Every element of an object of this class: the base's first.
  const std::vector<const ElementInfo*>& Elements() const { return all_; }
  const ElementInfo* FindElement(std::string_view name) const;

  /// Adds an element; only while the contract is being built.
  void AddElement(std::string name, const TypeInfo* type, std::uint32_t flags);
  /// Fixes the element list once the base class is complete.
  void Seal();
  void SetBase(const ClassInfo* base) { base_ = base; }

 private:
  const ClassInfo* base_;
  bool global_element_;
  std::vector<ElementInfo> own_;
  std::vector<const ElementInfo*> all_;
  bool sealed_ = false;
};

}  // namespace soap
