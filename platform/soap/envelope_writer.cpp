// Writing request and response envelopes from data-contract objects.
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <set>

#include "platform/soap/envelope.h"
#include "platform/soap/message_layout.h"
#include "platform/soap/soap_error.h"
#include "platform/soap/xml_text.h"

namespace soap {
namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Writes one envelope into a QString through a QXmlStreamWriter. Envelope is the entry point; Part
// picks the form for each value by its type's kind and recurses through Object, Array and Items.
// The namespace walk in `visited_` lasts as long as the Writer does, so one Writer serves one
// envelope.
class Writer {
 public:
  Writer(const MessageLayout& layout, const TRemotableTypeRegistry& types, QString* out, const WriteOptions& options)
      : layout_(layout), types_(types), w_(out) {
    // Line breaks and two-space indents are written only when the caller asks for indent.
    w_.setAutoFormatting(options.indent);
    w_.setAutoFormattingIndent(2);
  }

  // `parts` and `data` run in parallel: data[i] is the value of parts[i].
  void Envelope(const std::string& wrapper, const std::vector<const PartLayout*>& parts,
                const std::vector<const Datum*>& data) {
    w_.writeStartDocument();
    w_.writeNamespace(kSoapEnvelopeNamespace, "SOAP-ENV");
    w_.writeNamespace(kXsdNamespace, "xsd");
    w_.writeNamespace(kXsiNamespace, "xsi");
    // SOAP-ENC is needed only by the encoded style, for its encodingStyle attribute and
    // SOAP-ENC:Array.
    if (!layout_.document) w_.writeNamespace(kSoapEncodingNamespace, "SOAP-ENC");
    w_.writeStartElement(kSoapEnvelopeNamespace, "Envelope");
    if (!layout_.document) w_.writeAttribute(kSoapEnvelopeNamespace, "encodingStyle", kSoapEncodingNamespace);
    w_.writeStartElement(kSoapEnvelopeNamespace, "Body");
    if (layout_.document) {
      w_.writeStartElement(Q(layout_.wrapper_ns), Q(wrapper));
      // Every namespace the parts can reach gets one prefix here, so that
      // the elements below do not each declare their own.
      std::set<std::string> seen;
      // The set is ordered, so prefixes follow namespace order: parts reaching urn:b and urn:a get
      // q1=urn:a and q2=urn:b. The wrapper's own namespace is skipped because the wrapper element
      // already declares it.
      for (const PartLayout* p : parts) {
        if (!p->ns.empty()) seen.insert(p->ns);
        Collect(*p->type, seen);
      }
      int n = 1;
      for (const std::string& ns : seen)
        if (ns != layout_.wrapper_ns) w_.writeNamespace(Q(ns), "q" + QString::number(n++));
    } else {
      // The encoded style's customary prefix, declared on the wrapper itself.
      w_.writeStartElement("NS1:" + Q(wrapper));
      // Declared after the start element so that it lands on the wrapper, which carries the NS1
      // prefix.
      w_.writeNamespace(Q(layout_.wrapper_ns), "NS1");
    }
    // Parts of the message are written with as_param set, so an empty one still appears, as nil or
    // an empty element.
    for (size_t i = 0; i < parts.size(); ++i) Part(*parts[i], *data[i], /*as_param=*/true);
    // Closes the wrapper, the Body and the Envelope, in that order.
    w_.writeEndElement();
    w_.writeEndElement();
    w_.writeEndElement();
    w_.writeEndDocument();
  }

 private:
  void Collect(const TypeInfo& t, std::set<std::string>& seen) {
    // `visited_` stops the walk at a type already seen, so a class that contains itself does not
    // recurse forever.
    if (!visited_.insert(&t).second) return;
    if (t.Kind() == TypeKind::Array) {
      auto& at = static_cast<const ArrayTypeInfo&>(t);
      // A byte stream is written as base64 text with no item elements, so its item namespace is
      // never used.
      if (!at.IsByteStream()) {
        seen.insert(at.Namespace());
        Collect(*at.Item(), seen);
      }
    } else if (const ClassInfo* c = t.AsClass()) {
      for (const ElementInfo* e : c->Elements()) {
        // An unqualified element adds nothing itself, but the types it holds are still walked.
        if (!(e->flags & kUnqualified)) seen.insert(e->owner->Namespace());
        Collect(*e->type, seen);
      }
    }
  }

  void Start(const PartLayout& p) {
    // An empty namespace gives an unqualified element.
    if (p.ns.empty()) w_.writeStartElement(Q(p.name));
    else w_.writeStartElement(Q(p.ns), Q(p.name));
  }

  void Nil(const PartLayout& p) {
    Start(p);
    w_.writeAttribute(kXsiNamespace, "nil", "true");
    w_.writeEndElement();
  }

  void Empty(const PartLayout& p) {
    Start(p);
    w_.writeEndElement();
  }

  // The xsi:type of an encoded value or of a derived object.
  void TypeAttribute(const TypeInfo& t) {
    // The xsd prefix was declared on the Envelope, so built-in types need no declaration of their
    // own.
    if (t.Namespace() == kXsdNamespace) {
      w_.writeAttribute(kXsiNamespace, "type", "xsd:" + Q(t.XmlName()));
      return;
    }
    // Declares NS2 on the element just started, so this must come before any characters of that
    // element are written.
    w_.writeNamespace(Q(t.Namespace()), "NS2");
    w_.writeAttribute(kXsiNamespace, "type", "NS2:" + Q(t.XmlName()));
  }

  // Writes one part; `as_param` parts are written even when empty (as nil
  // when they may be), elements of objects follow their stored test already.
  void Part(const PartLayout& p, const Datum& d, bool as_param) {
    const TypeInfo& t = *p.type;
    bool nillable = p.flags & kNillable;
    // Only elements of objects may be left out; parts of the message are always written.
    bool optional = (p.flags & kOptional) && !as_param;
    switch (t.Kind()) {
      case TypeKind::Class: {
        // A null object is written as nil if nillable, otherwise as an empty element, or as
        // nothing when optional.
        if (!d.object) {
          if (nillable) Nil(p);
          else if (!optional) Empty(p);
          return;
        }
        Object(p, *d.object);
        return;
      }
      case TypeKind::Array: {
        auto& at = static_cast<const ArrayTypeInfo&>(t);
        if (at.IsByteStream()) {
          Simple(p, XsType::Base64Binary, d.value, nillable);
          return;
        }
        Array(p, at, d.array.get(), nillable, optional);
        return;
      }
      case TypeKind::Enumeration: {
        auto& et = static_cast<const EnumTypeInfo&>(t);
        // An enumeration value is stored as its ordinal; with none, only a nillable part of the
        // message is written as nil.
        auto* ord = std::get_if<std::int64_t>(&d.value);
        if (!ord && nillable && as_param) {
          Nil(p);
          return;
        }
        Start(p);
        if (!layout_.document) TypeAttribute(t);
        // With no ordinal, the first value is written: for values {Red, Green}, an unset one
        // becomes Red. An ordinal past the end makes at() throw std::out_of_range.
        w_.writeCharacters(Q(et.Values().at(ord ? static_cast<size_t>(*ord) : 0)));
        w_.writeEndElement();
        return;
      }
      case TypeKind::Alias:
        Simple(p, static_cast<const AliasTypeInfo&>(t).Target(), d.value, nillable);
        return;
      case TypeKind::Simple:
        Simple(p, static_cast<const SimpleTypeInfo&>(t).Xs(), d.value, nillable);
        return;
    }
  }

  void Simple(const PartLayout& p, XsType xs, const Value& v, bool nillable) {
    if (xs == XsType::XmlDocument) {
      Document(p, v, nillable);
      return;
    }
    // Other empty values fall through and are written as their type's zero value.
    if (IsEmpty(v) && (nillable || xs == XsType::AnyType || xs == XsType::DateTime)) {
      // An unset date-time or variant has no zero: nil where allowed (the
      // encoded style's null always is), else an empty element.
      if (nillable || !layout_.document) Nil(p);
      else Empty(p);
      return;
    }
    Value value = IsEmpty(v) ? ZeroValue(xs) : v;
    std::string text = FormatValue(xs, value);
    CheckText(text, p);
    Start(p);
    // An anyType value's xsi:type names the simple type of the value it actually holds.
    if (!layout_.document || xs == XsType::AnyType) TypeAttribute(BuiltIn(xs == XsType::AnyType ? AnyTypeOf(value) : xs));
    w_.writeCharacters(Q(text));
    w_.writeEndElement();
  }

  // An embedded XML document: its element is copied as it stands (a
  // reference to a global element keeps that element's own name).
  void Document(const PartLayout& p, const Value& v, bool nillable) {
    const std::string* text = std::get_if<std::string>(&v);
    // An optional document that is empty and not nillable is left out altogether.
    if (!text || text->empty()) {
      if (nillable) Nil(p);
      // A required document has no form without one: not even its name is known.
      else if (!(p.flags & kOptional))
        throw Error("cannot write " + layout_.method->name + ": " + p.name + " is required and holds no XML document");
      return;
    }
    CheckText(*text, p);
    QXmlStreamReader r(Q(*text));
    // A reference part's document supplies the element itself; otherwise the document goes inside
    // the part's element.
    bool wrap = !(p.flags & kReference);
    if (wrap) Start(p);
    int depth = 0;
    while (!r.atEnd()) {
      r.readNext();
      if (r.isStartElement()) ++depth;
      if (r.isEndElement()) --depth;
      // Only the document's content is copied; its prolog and any document type declaration are
      // dropped.
      if (r.isStartDocument() || r.isEndDocument() || r.isDTD()) continue;
      w_.writeCurrentToken(r);
    }
    // The error is raised after the copy. The partly written envelope is lost with the exception,
    // because the output string is local to WriteRequest or WriteResponse.
    if (r.hasError()) throw Error("the XML document of " + p.name + " is malformed: " + r.errorString().toStdString());
    if (wrap) w_.writeEndElement();
  }

  // A text that XML cannot carry is refused, not changed: a control
  // character would be dropped and a broken UTF-8 sequence replaced.
  void CheckText(const std::string& text, const PartLayout& p) {
    CheckXmlText(text, p.name + " in " + layout_.method->name);
  }

  void Object(const PartLayout& p, const TRemotable& obj) {
    Start(p);
    const ClassInfo* declared = p.type->AsClass();
    const ClassInfo& actual = obj.Class();
    // A derived object names its class; the encoded style names every one.
    bool derived = &actual != declared && !(actual.IsGlobalElement() && actual.Base() == declared);
    if (!layout_.document || derived) TypeAttribute(actual.IsGlobalElement() ? *actual.Base() : actual);
    for (const ElementInfo* e : actual.Elements()) {
      // Only elements the object stores are written; Part then applies each element's nil and
      // optional rules.
      if (!obj.IsStoredAt(*e)) continue;
      Part(ElementLayout(*e, layout_.document, types_), obj.At(*e), false);
    }
    w_.writeEndElement();
  }

  void Array(const PartLayout& p, const ArrayTypeInfo& at, const RemotableArray* a, bool nillable, bool optional) {
    PartLayout item;
    item.type = at.Item();
    // Items of an unqualified part are unqualified too.
    item.ns = layout_.document && !(p.flags & kUnqualified) ? at.Namespace() : "";
    item.flags = kNillable;
    // An unbounded element repeats once per item under its own name and namespace, with no wrapper
    // element, so a null array writes nothing.
    if (p.flags & kUnbounded) {
      // Each item is an element of the part's own name, with no wrapper.
      item.name = p.name;
      item.ns = p.ns;
      if (a) Items(item, *a);
      return;
    }
    if (!a) {
      if (nillable) Nil(p);
      else if (!optional) Empty(p);
      return;
    }
    Start(p);
    if (!layout_.document) {
      // Encoded arrays state their item type and length, for example xsd:int[3] for three
      // integers.
      w_.writeAttribute(kXsiNamespace, "type", "SOAP-ENC:Array");
      const TypeInfo& it = *at.Item();
      QString prefix = it.Namespace() == kXsdNamespace ? "xsd" : "NS2";
      if (prefix == "NS2") w_.writeNamespace(Q(it.Namespace()), "NS2");
      w_.writeAttribute(kSoapEncodingNamespace, "arrayType",
                        prefix + ":" + Q(it.XmlName()) + "[" + QString::number(a->Size()) + "]");
    }
    // Literal items take the registered item name; encoded items are all named item.
    item.name = layout_.document ? ItemNameOf(p) : "item";
    Items(item, *a);
    w_.writeEndElement();
  }

  void Items(const PartLayout& item, const RemotableArray& a) {
    for (size_t i = 0; i < a.Size(); ++i) {
      Datum d;
      if (a.HoldsObjects()) {
        if (TRemotable* o = a.ObjectAt(i)) Object(item, *o);
        else Nil(item);
        continue;
      }
      d.value = a.ValueAt(i);
      // Items are passed as parameters with kNillable set, so an empty value is written as nil
      // rather than left out.
      Part(item, d, true);
    }
  }

  const MessageLayout& layout_;
  const TRemotableTypeRegistry& types_;
  QXmlStreamWriter w_;
  std::set<const TypeInfo*> visited_;
};

}  // namespace

// With parameters (a In, b Out, c In) and args {x}, the request carries a=x and an empty c. Out
// parameters are skipped, and args past the end count as null.
std::string WriteRequest(const OperationContext& ctx, const std::vector<Datum>& args, const WriteOptions& options) {
  MessageLayout layout = LayoutOf(ctx);
  // Too many arguments is an error; too few is allowed.
  if (args.size() > layout.params.size())
    throw Error(ctx.operation + " takes " + std::to_string(layout.params.size()) + " parameters");
  static const Datum kNull;
  std::vector<const PartLayout*> parts;
  std::vector<const Datum*> data;
  for (size_t i = 0; i < layout.params.size(); ++i) {
    if (layout.method->params[i].direction == ParamDirection::Out) continue;
    parts.push_back(&layout.params[i]);
    data.push_back(i < args.size() ? &args[i] : &kNull);
  }
  QString out;
  Writer(layout, ctx.types, &out, options).Envelope(ctx.operation, parts, data);
  return out.toStdString();
}

std::string WriteResponse(const OperationContext& ctx, const Datum& result, const std::vector<Datum>& outs,
                          const WriteOptions& options) {
  MessageLayout layout = LayoutOf(ctx);
  static const Datum kNull;
  std::vector<const PartLayout*> parts;
  std::vector<const Datum*> data;
  // The result comes first, then the in-out and output parameters in declaration order.
  if (layout.has_result) {
    parts.push_back(&layout.result);
    data.push_back(&result);
  }
  for (size_t i = 0; i < layout.params.size(); ++i) {
    if (layout.method->params[i].direction == ParamDirection::In) continue;
    parts.push_back(&layout.params[i]);
    // `outs` is indexed by parameter position, not by its place among the outputs, so input
    // positions in it are ignored.
    data.push_back(i < outs.size() ? &outs[i] : &kNull);
  }
  QString out;
  Writer(layout, ctx.types, &out, options).Envelope(ctx.operation + "Response", parts, data);
  return out.toStdString();
}

}  // namespace soap
