// TRemotable and RemotableArray: members, flags, stored tests, ownership and
// the order in which an object releases what it owns.
#include "platform/soap/remotable.h"

#include <atomic>
#include <cmath>

#include "platform/soap/soap_error.h"

namespace soap {
namespace {

// Read by every TRemotable destructor. Null means no hook is called.
std::atomic<DestroyHook> g_destroy_hook{nullptr};

// Forms "Class.element" labels for error messages, for example "TOrder.Total".
std::string What(const ClassInfo& c, const ElementInfo& e) { return c.InternalName() + "." + e.name; }

// Checks that a datum suits an element or item of type `t`.
void CheckDatum(const TypeInfo& t, const Datum& d, const std::string& what) {
  // Null objects, null arrays and empty values pass every branch; only a datum of the wrong shape
  // or type is rejected.
  switch (t.Kind()) {
    case TypeKind::Simple: {
      auto xs = static_cast<const SimpleTypeInfo&>(t).Xs();
      if (d.object || d.array) throw Error("an object or array given for " + what);
      CheckValue(xs, d.value, what);
      break;
    }
    case TypeKind::Alias:
      if (d.object || d.array) throw Error("an object or array given for " + what);
      CheckValue(static_cast<const AliasTypeInfo&>(t).Target(), d.value, what);
      break;
    case TypeKind::Enumeration: {
      if (d.object || d.array) throw Error("an object or array given for " + what);
      // An unset enumeration is allowed. Otherwise the value must be an int64 ordinal in [0, n):
      // with 3 declared values, 0 to 2 pass and 3 or -1 throw.
      if (IsEmpty(d.value)) break;
      auto* o = std::get_if<std::int64_t>(&d.value);
      auto n = static_cast<const EnumTypeInfo&>(t).Values().size();
      if (!o || *o < 0 || static_cast<size_t>(*o) >= n) throw Error("no such enumeration value for " + what);
      break;
    }
    case TypeKind::Array: {
      auto& at = static_cast<const ArrayTypeInfo&>(t);
      // A byte-stream array is stored as a base64Binary value in Datum::value, not as a
      // RemotableArray.
      if (at.IsByteStream()) {
        if (d.object || d.array) throw Error("an object or array given for " + what);
        CheckValue(XsType::Base64Binary, d.value, what);
        break;
      }
      if (d.object || !IsEmpty(d.value)) throw Error("a value given for the array " + what);
      // Array types are matched by identity, so an array of another ArrayTypeInfo with the same
      // item type is still rejected.
      if (d.array && &d.array->Type() != &at)
        throw Error("an array of " + d.array->Type().InternalName() + " given for " + what);
      break;
    }
    case TypeKind::Class: {
      if (d.array || !IsEmpty(d.value)) throw Error("a value given for the object " + what);
      // A subclass instance is accepted through DerivesFrom.
      if (d.object && !d.object->Class().DerivesFrom(static_cast<const ClassInfo&>(t)))
        throw Error("an object of " + d.object->Class().InternalName() + " given for " + what);
      break;
    }
  }
}

// Frees an owned object, clearing the owner's reference before the object dies.
template <typename T>
void Release(std::unique_ptr<T>& slot) {
  // The slot is null before the delete runs, so anything reached during the object's destruction,
  // such as the destroy hook, sees the owner no longer pointing at it.
  T* p = slot.release();
  delete p;
}

}  // namespace

// Stored atomically, so it can be swapped while objects are being destroyed on other threads.
void SetDestroyHook(DestroyHook hook) { g_destroy_hook = hook; }

RemotableArray::~RemotableArray() {
  // Items are freed in index order before the vector is cleared. Null items are skipped by delete.
  for (auto& item : objects_) Release(item);
  objects_.clear();
}

void RemotableArray::Add(std::unique_ptr<TRemotable> item) {
  if (!HoldsObjects()) throw Error("array " + type_->InternalName() + " holds values, not objects");
  // A null item is accepted. A non-null one must derive from the array's item class.
  if (item && !item->Class().DerivesFrom(*type_->Item()->AsClass()))
    throw Error("an object of " + item->Class().InternalName() + " added to " + type_->InternalName());
  objects_.push_back(std::move(item));
}

void RemotableArray::Add(Value item) {
  if (HoldsObjects()) throw Error("array " + type_->InternalName() + " holds objects, not values");
  // Wraps the value in a Datum only to reuse CheckDatum's per-kind rules.
  Datum d;
  d.value = std::move(item);
  CheckDatum(*type_->Item(), d, type_->InternalName() + " item");
  values_.push_back(std::move(d.value));
}

// One slot per element, including inherited ones, indexed by ElementInfo::index.
TRemotable::TRemotable(const ClassInfo& cls) : class_(&cls), slots_(cls.Elements().size()) {}

TRemotable::~TRemotable() {
  // Runs first, while every member is still intact.
  if (auto hook = g_destroy_hook.load()) hook(*this);
  // As the class hierarchy's destructors would: the most derived class first
  // frees its own arrays in element order, then its own objects, then the
  // base class does the same with its elements.
  for (const ClassInfo* c = class_; c; c = c->Base()) {
    for (const ElementInfo& e : c->OwnElements())
      if (auto& a = slots_[e.index].datum.array) Release(a);
    for (const ElementInfo& e : c->OwnElements())
      if (auto& o = slots_[e.index].datum.object) Release(o);
  }
}

const ElementInfo& TRemotable::Element(std::string_view name) const {
  const ElementInfo* e = class_->FindElement(name);
  if (!e) throw Error("class " + class_->InternalName() + " has no element " + std::string(name));
  return *e;
}

void TRemotable::Assign(const ElementInfo& e, Datum d) {
  // The index check alone is not enough; the identity check rejects an ElementInfo of another
  // class whose index happens to be in range.
  if (e.index >= slots_.size() || class_->Elements()[e.index] != &e)
    throw Error("element " + e.name + " does not belong to " + class_->InternalName());
  CheckDatum(*e.type, d, What(*class_, e));
  Slot& s = slots_[e.index];
  // The previous object or array is handed back by the public setters; here
  // (the reader fills fresh objects) there is none to lose.
  s.datum = std::move(d);
  // Only optional elements track "specified"; required ones are always stored (see IsStoredAt).
  if (e.Optional()) s.specified = true;
}

void TRemotable::Set(std::string_view element, Value v) {
  const ElementInfo& e = Element(element);
  Datum d;
  d.value = std::move(v);
  Assign(e, std::move(d));
}

void TRemotable::SetEnum(std::string_view element, std::string_view value_name) {
  const ElementInfo& e = Element(element);
  if (e.type->Kind() != TypeKind::Enumeration) throw Error(What(*class_, e) + " is not an enumeration");
  // A negative ordinal means value_name is not one of the declared values.
  int ord = static_cast<const EnumTypeInfo*>(e.type)->Ordinal(value_name);
  if (ord < 0) throw Error("'" + std::string(value_name) + "' is not a value of " + e.type->XmlName());
  Set(element, std::int64_t{ord});
}

const Value& TRemotable::Get(std::string_view element) const { return slots_[Element(element).index].datum.value; }

std::string_view TRemotable::GetEnum(std::string_view element) const {
  const ElementInfo& e = Element(element);
  if (e.type->Kind() != TypeKind::Enumeration) throw Error(What(*class_, e) + " is not an enumeration");
  const Value& v = slots_[e.index].datum.value;
  auto* o = std::get_if<std::int64_t>(&v);
  // An unset or non-integer value reads as the first declared name. Values().at throws
  // std::out_of_range rather than reading past the end.
  return static_cast<const EnumTypeInfo*>(e.type)->Values().at(o ? static_cast<size_t>(*o) : 0);
}

std::unique_ptr<TRemotable> TRemotable::SetObject(std::string_view element, std::unique_ptr<TRemotable> obj) {
  const ElementInfo& e = Element(element);
  if (e.type->Kind() != TypeKind::Class) throw Error(What(*class_, e) + " is not an object member");
  Datum d;
  d.object = std::move(obj);
  CheckDatum(*e.type, d, What(*class_, e));
  Slot& s = slots_[e.index];
  // Ownership of the replaced object goes back to the caller. Passing a null obj clears the
  // member, but still marks an optional element as specified.
  std::unique_ptr<TRemotable> previous = std::move(s.datum.object);
  s.datum.object = std::move(d.object);
  if (e.Optional()) s.specified = true;
  return previous;
}

TRemotable* TRemotable::Object(std::string_view element) const { return slots_[Element(element).index].datum.object.get(); }

std::unique_ptr<RemotableArray> TRemotable::SetArray(std::string_view element, std::unique_ptr<RemotableArray> a) {
  const ElementInfo& e = Element(element);
  // Byte-stream members hold values, so they go through Set, not here.
  if (e.type->Kind() != TypeKind::Array || static_cast<const ArrayTypeInfo*>(e.type)->IsByteStream())
    throw Error(What(*class_, e) + " is not an array member");
  Datum d;
  d.array = std::move(a);
  CheckDatum(*e.type, d, What(*class_, e));
  Slot& s = slots_[e.index];
  // As with SetObject, the caller receives the old array and decides its lifetime.
  std::unique_ptr<RemotableArray> previous = std::move(s.datum.array);
  s.datum.array = std::move(d.array);
  if (e.Optional()) s.specified = true;
  return previous;
}

RemotableArray* TRemotable::Array(std::string_view element) const { return slots_[Element(element).index].datum.array.get(); }

bool TRemotable::Specified(std::string_view element) const { return slots_[Element(element).index].specified; }

bool TRemotable::IsStoredAt(const ElementInfo& e) const {
  // A required element is always written; an optional one only once set.
  return e.Optional() ? slots_[e.index].specified : true;
}

bool TRemotable::IsStored(std::string_view element) const { return IsStoredAt(Element(element)); }

namespace {

bool EqualValues(const Value& a, const Value& b) {
  // Different alternatives are never equal, which also guarantees the std::get<double> below
  // cannot throw.
  if (a.index() != b.index()) return false;
  if (auto* x = std::get_if<double>(&a)) {
    double y = std::get<double>(b);
    // Treats NaN as equal to NaN so that an object compares equal to its own copy.
    return (std::isnan(*x) && std::isnan(y)) || *x == y;
  }
  return a == b;
}

bool EqualDatum(const Datum& a, const Datum& b) {
  if (!EqualValues(a.value, b.value)) return false;
  // Presence is compared first, so only both-present cases dereference.
  if (bool(a.object) != bool(b.object) || bool(a.array) != bool(b.array)) return false;
  if (a.object && !Equal(*a.object, *b.object)) return false;
  if (a.array && !Equal(*a.array, *b.array)) return false;
  return true;
}

}  // namespace

bool Equal(const RemotableArray& a, const RemotableArray& b) {
  // Same type implies the same HoldsObjects answer for both, so checking a alone is enough.
  if (&a.Type() != &b.Type() || a.Size() != b.Size()) return false;
  for (size_t i = 0; i < a.Size(); ++i) {
    if (a.HoldsObjects()) {
      TRemotable *x = a.ObjectAt(i), *y = b.ObjectAt(i);
      if (bool(x) != bool(y) || (x && !Equal(*x, *y))) return false;
    } else if (!EqualValues(a.ValueAt(i), b.ValueAt(i))) {
      return false;
    }
  }
  return true;
}

bool Equal(const TRemotable& a, const TRemotable& b) {
  if (&a.Class() != &b.Class()) return false;
  // Covers inherited elements as well. The specified flags must match, so an unset optional
  // element differs from one explicitly set to the same value.
  for (const ElementInfo* e : a.Class().Elements())
    if (a.SpecifiedAt(*e) != b.SpecifiedAt(*e) || !EqualDatum(a.At(*e), b.At(*e))) return false;
  return true;
}

}  // namespace soap
