// Indented text of responses and faults.
#include "platform/soap/response_text.h"

#include <cstdint>
#include <cstdio>

#include "platform/soap/message_layout.h"

namespace soap {
namespace {

// `text` with control characters (C0, DEL and C1) escaped; quotes and
// backslashes too when it is written quoted.
std::string Escaped(const std::string& text, bool quoted) {
  // Quoting wraps the text in double quotes and turns newline and tab into two-character escapes.
  // Unquoted text keeps them raw, so a multi-line detail stays readable.
  std::string out = quoted ? "\"" : "";
  for (size_t i = 0; i < text.size(); ++i) {
    auto c = static_cast<unsigned char>(text[i]);
    char buf[16];
    if (quoted && (c == '"' || c == '\\')) {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c == '\n') {
      out += quoted ? "\\n" : "\n";
    } else if (c == '\t') {
      out += quoted ? "\\t" : "\t";
    } else if (c < 0x20 || c == 0x7F) {
      // Any other C0 control and DEL become a hex escape; byte 0x01, for example, gives "\x01".
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
      out += buf;
    } else if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
               static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
      std::snprintf(buf, sizeof buf, "\\u%04X", static_cast<unsigned char>(text[i + 1]));
      out += buf;
      ++i;
    } else {
      out += static_cast<char>(c);
    }
  }
  if (quoted) out += '"';
  return out;
}

class Printer {
 public:
  Printer(const MessageLayout& layout, const TRemotableTypeRegistry& types) : layout_(layout), types_(types) {}

  // Writes "name: " at the indentation of `depth`, then the value on the same line. Objects and
  // arrays go on to list their members on later lines one level deeper, and an absent object or
  // array prints nil.
  void Part(const PartLayout& p, const Datum& d, int depth) {
    const TypeInfo& t = *p.type;
    Line(depth, p.name);
    switch (t.Kind()) {
      case TypeKind::Class:
        if (!d.object) {
          out_ += "nil\n";
          return;
        }
        Object(*d.object, depth);
        return;
      case TypeKind::Array: {
        auto& at = static_cast<const ArrayTypeInfo&>(t);
        // A byte stream lives in the datum's value, not in its array, so it prints as one base64
        // line with its byte count.
        if (at.IsByteStream()) {
          Simple(XsType::Base64Binary, d.value);
          return;
        }
        if (!d.array) {
          out_ += "nil\n";
          return;
        }
        Array(p, at, *d.array, depth);
        return;
      }
      case TypeKind::Enumeration: {
        auto* ord = std::get_if<std::int64_t>(&d.value);
        const auto& values = static_cast<const EnumTypeInfo&>(t).Values();
        // An ordinal that is missing, negative or past the last value name prints nil instead of
        // indexing out of range.
        out_ += ord && *ord >= 0 && static_cast<size_t>(*ord) < values.size() ? values[*ord] : std::string("nil");
        out_ += '\n';
        return;
      }
      case TypeKind::Alias:
        Simple(static_cast<const AliasTypeInfo&>(t).Target(), d.value);
        return;
      case TypeKind::Simple:
        Simple(static_cast<const SimpleTypeInfo&>(t).Xs(), d.value);
        return;
    }
  }

  std::string Text() const { return out_; }

 private:
  // Two spaces per level, so depth 2 indents by four.
  void Line(int depth, const std::string& name) { out_ += std::string(2 * depth, ' ') + name + ": "; }

  void Simple(XsType xs, const Value& v) {
    if (IsEmpty(v)) {
      out_ += "nil\n";
      return;
    }
    // anyType is resolved from the stored alternative first, so an anyType holding a string is
    // quoted and escaped like a string.
    if (xs == XsType::AnyType) xs = AnyTypeOf(v);
    std::string text = FormatValue(xs, v);
    if (xs == XsType::String || xs == XsType::XmlDocument) text = Escaped(text, true);
    if (xs == XsType::Base64Binary) text += " (" + std::to_string(std::get<Bytes>(v).size()) + " bytes)";
    out_ += text + '\n';
  }

  void Object(const TRemotable& obj, int depth) {
    out_ += obj.Class().XmlName() + '\n';
    for (const ElementInfo* e : obj.Class().Elements()) {
      // What the object holds: optional elements only when they came.
      if (e->Optional() && !obj.SpecifiedAt(*e)) continue;
      // Each element is printed with the layout the envelope would give it, so its name follows
      // the message's layout.
      Part(ElementLayout(*e, layout_.document, types_), obj.At(*e), depth + 1);
    }
  }

  void Array(const PartLayout& p, const ArrayTypeInfo& at, const RemotableArray& a, int depth) {
    out_ += at.XmlName() + " [" + std::to_string(a.Size()) + "]\n";
    PartLayout item;
    item.type = at.Item();
    // An unbounded part repeats under its own name. Otherwise document layouts ask ItemNameOf and
    // other layouts use "item".
    item.name = p.flags & kUnbounded ? p.name : layout_.document ? ItemNameOf(p) : "item";
    for (size_t i = 0; i < a.Size(); ++i) {
      Datum d;
      // Object items are printed here rather than through Part because the array keeps ownership
      // and ObjectAt gives only a raw pointer, which a Datum cannot hold.
      if (a.HoldsObjects()) {
        Line(depth + 1, item.name);
        if (TRemotable* o = a.ObjectAt(i)) Object(*o, depth + 1);
        else out_ += "nil\n";
        continue;
      }
      d.value = a.ValueAt(i);
      Part(item, d, depth + 1);
    }
  }

  const MessageLayout& layout_;
  const TRemotableTypeRegistry& types_;
  std::string out_;
};

}  // namespace

std::string ResponseText(const OperationContext& ctx, const Response& response) {
  MessageLayout layout = LayoutOf(ctx);
  Printer printer(layout, ctx.types);
  if (layout.has_result) printer.Part(layout.result, response.result, 0);
  // Only positions present in both the layout and the response are printed, and input-only
  // parameters are skipped.
  for (size_t i = 0; i < layout.params.size() && i < response.outs.size(); ++i)
    if (layout.method->params[i].direction != ParamDirection::In) printer.Part(layout.params[i], response.outs[i], 0);
  return printer.Text();
}

std::string FaultText(const Fault& fault) {
  // Code and detail are written unquoted, message and actor quoted; the actor and detail lines are
  // left out when empty.
  std::string out = "fault: " + Escaped(fault.Code(), false) + "\n";
  out += "message: " + Escaped(fault.Text(), true) + "\n";
  if (!fault.Actor().empty()) out += "actor: " + Escaped(fault.Actor(), true) + "\n";
  if (!fault.Detail().empty()) out += "detail: " + Escaped(fault.Detail(), false) + "\n";
  return out;
}

}  // namespace soap
