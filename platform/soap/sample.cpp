// Sample values: fixed, recognisable values per simple type.
#include "platform/soap/sample.h"

namespace soap {

// Builds a fresh datum of type `t`, where `depth` limits how many object or array levels are
// created. At zero, a class or a non-byte array yields a null datum. String samples take `name` as
// their text.
Datum SampleDatum(const TypeInfo& t, int depth, const std::string& name) {
  Datum d;
  switch (t.Kind()) {
    case TypeKind::Simple:
    case TypeKind::Alias: {
      XsType xs = t.Kind() == TypeKind::Simple ? static_cast<const SimpleTypeInfo&>(t).Xs()
                                               : static_cast<const AliasTypeInfo&>(t).Target();
      switch (xs) {
        case XsType::String: d.value = name; break;
        case XsType::Int: d.value = std::int64_t{1}; break;
        case XsType::Long: d.value = std::int64_t{2}; break;
        case XsType::Short: d.value = std::int64_t{3}; break;
        case XsType::UnsignedByte: d.value = std::int64_t{4}; break;
        case XsType::Double: d.value = 1.5; break;
        case XsType::Boolean: d.value = true; break;
        case XsType::DateTime: d.value = TXSDateTime(2024, 1, 31, 12, 30, 0); break;
        case XsType::Decimal: d.value = TXSDecimal::Parse("123.45"); break;
        case XsType::AnyType: d.value = std::int64_t{7}; break;
        case XsType::Base64Binary: d.value = Bytes{'O', 'R', 'B'}; break;
        case XsType::XmlDocument:
          d.value = std::string("<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"/>");
          break;
      }
      break;
    }
    case TypeKind::Enumeration:
      // Picks the second value name when there are at least two, otherwise ordinal 0.
      d.value = std::int64_t{static_cast<const EnumTypeInfo&>(t).Values().size() > 1 ? 1 : 0};
      break;
    case TypeKind::Array: {
      auto& at = static_cast<const ArrayTypeInfo&>(t);
      if (at.IsByteStream()) {
        d.value = Bytes{'O', 'R', 'B'};
        break;
      }
      if (depth <= 0) break;
      d.array = std::make_unique<RemotableArray>(at);
      // Exactly one item, built one level shallower. An object item asked for at depth 0 comes
      // back null and is added as a nil item.
      Datum item = SampleDatum(*at.Item(), depth - 1, name);
      if (d.array->HoldsObjects()) d.array->Add(std::move(item.object));
      else d.array->Add(std::move(item.value));
      break;
    }
    case TypeKind::Class:
      if (depth <= 0) break;
      d.object = std::make_unique<TRemotable>(*t.AsClass());
      // Members are filled at depth - 1. For example, depth 2 gives an object whose class members
      // are objects, and their own class and array members stay unset.
      FillSample(*d.object, depth - 1);
      break;
  }
  return d;
}

void FillSample(TRemotable& obj, int depth) {
  for (const ElementInfo* e : obj.Class().Elements()) {
    Datum d = SampleDatum(*e->type, depth, e->name);
    // Null datums (classes and arrays past the depth) are skipped, so those elements stay
    // unassigned with their specified flags false.
    if (d.IsNull()) continue;
    obj.Assign(*e, std::move(d));
  }
}

}  // namespace soap
