// TRemotable: an object of a data-contract class, and RemotableArray, an
// array member. Objects own their object and array members; every optional
// element carries a "specified" flag that writing it sets.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/soap/type_info.h"

namespace soap {

class TRemotable;
class RemotableArray;

/// What a member, a parameter or a result holds: a simple or enumeration
/// value, an object, or an array (only the one its type calls for).
struct Datum {
  Value value;
  std::unique_ptr<TRemotable> object;
  std::unique_ptr<RemotableArray> array;

  bool IsNull() const { return IsEmpty(value) && !object && !array; }
};

class RemotableArray {
 public:
  explicit RemotableArray(const ArrayTypeInfo& type) : type_(&type) {}
  /// Frees every item from the first to the last, clearing its slot first.
  ~RemotableArray();
  RemotableArray(const RemotableArray&) = delete;
  RemotableArray& operator=(const RemotableArray&) = delete;

  const ArrayTypeInfo& Type() const { return *type_; }
  size_t Size() const { return objects_.size() + values_.size(); }
  bool HoldsObjects() const { return type_->Item()->Kind() == TypeKind::Class; }

  /// Appends an object item (nullptr is a nil item); the array owns it.
  void Add(std::unique_ptr<TRemotable> item);
  /// Appends a simple or enumeration item.
  void Add(Value item);
  TRemotable* ObjectAt(size_t i) const { return objects_.at(i).get(); }
  const Value& ValueAt(size_t i) const { return values_.at(i); }

 private:
  const ArrayTypeInfo* type_;
  std::vector<std::unique_ptr<TRemotable>> objects_;
  std::vector<Value> values_;
};

class TRemotable {
 public:
  /// A new object: every value empty, every member empty, every flag false.
  explicit TRemotable(const ClassInfo& cls);
  /// Frees the array members, then the object members, class by class from
  /// the most derived to the base (see remotable.cpp).
  ~TRemotable();
  TRemotable(const TRemotable&) = delete;
  TRemotable& operator=(const TRemotable&) = delete;

  const ClassInfo& Class() const { return *class_; }

  /// Writes a simple, enumeration (ordinal) or anyType element.
  void Set(std::string_view element, Value v);
  /// Writes an enumeration element by its value name.
  void SetEnum(std::string_view element, std::string_view value_name);
  const Value& Get(std::string_view element) const;
  /// The value name of an enumeration element (the first value when never set).
  std::string_view GetEnum(std::string_view element) const;

  /// Replaces an object member and hands the previous one back to the caller:
  /// the setter never frees it.
  std::unique_ptr<TRemotable> SetObject(std::string_view element, std::unique_ptr<TRemotable> obj);
  TRemotable* Object(std::string_view element) const;

  /// Replaces an array member and hands the previous one back to the caller.
  std::unique_ptr<RemotableArray> SetArray(std::string_view element, std::unique_ptr<RemotableArray> a);
  RemotableArray* Array(std::string_view element) const;

  /// The "specified" flag of an optional element (false for a required one).
  bool Specified(std::string_view element) const;
  /// The stored test: whether the element is written with the object.
  bool IsStored(std::string_view element) const;

  // Access by element, for the envelope writer and reader.
  const Datum& At(const ElementInfo& e) const { return slots_[e.index].datum; }
  bool SpecifiedAt(const ElementInfo& e) const { return slots_[e.index].specified; }
  bool IsStoredAt(const ElementInfo& e) const;
  /// Stores any datum for an element (setting its flag), checking its type.
  void Assign(const ElementInfo& e, Datum d);

 private:
  struct Slot {
    Datum datum;
    bool specified = false;
  };
  const ElementInfo& Element(std::string_view name) const;

  const ClassInfo* class_;
  std::vector<Slot> slots_;
};

/// Called at the start of every object's destruction, for tests that check
/// the order of release. Not thread-safe to change while objects die.
using DestroyHook = void (*)(const TRemotable&);
void SetDestroyHook(DestroyHook hook);

/// Deep comparison: same classes, flags, values, objects and arrays.
bool Equal(const TRemotable& a, const TRemotable& b);
bool Equal(const RemotableArray& a, const RemotableArray& b);

}  // namespace soap
