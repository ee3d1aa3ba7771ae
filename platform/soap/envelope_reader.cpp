// Reading response envelopes into data-contract objects. The reader accepts
// no document type declaration (so no entity is ever declared or expanded),
// bounds nesting depth and size, and rejects unknown elements and values.
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <map>
#include <set>

#include "platform/soap/envelope.h"
#include "platform/soap/message_layout.h"
#include "platform/soap/soap_error.h"

namespace soap {
namespace {

std::string S(QStringView s) { return s.toString().toStdString(); }

class Reader {
 public:
  Reader(const MessageLayout& layout, const TRemotableTypeRegistry& types, const std::string& xml,
         const ReadLimits& limits)
      : layout_(layout), types_(types), limits_(limits), r_(QByteArray::fromStdString(xml)) {}

  Response Read() {
    Response resp;
    resp.outs.resize(layout_.params.size());
    Expect(kSoapEnvelopeNamespace, "Envelope");
    Next();
    if (Is(kSoapEnvelopeNamespace, "Header")) {
      Skip();
      Next();
    }
    if (!Is(kSoapEnvelopeNamespace, "Body")) Fail("expected the SOAP Body");
    Next();
    if (Is(kSoapEnvelopeNamespace, "Fault")) ReadFault();
    std::string wrapper = layout_.method->name + "Response";
    if (!r_.isStartElement() || S(r_.name()) != wrapper ||
        (layout_.document && S(r_.namespaceUri()) != layout_.wrapper_ns))
      Fail("expected the element " + wrapper);
    bool seen_result = false;
    while (Next()) {
      std::string name = S(r_.name());
      if (layout_.has_result && name == layout_.result.name && !seen_result) {
        CheckNamespace(layout_.result);
        resp.result = Part(layout_.result);
        seen_result = true;
        continue;
      }
      size_t i = 0;
      for (; i < layout_.params.size(); ++i)
        if (layout_.method->params[i].direction != ParamDirection::In && layout_.params[i].name == name) break;
      if (i == layout_.params.size()) Fail("unknown element " + name + " in " + wrapper);
      CheckNamespace(layout_.params[i]);
      resp.outs[i] = Part(layout_.params[i]);
    }
    if (layout_.has_result && !seen_result && !(layout_.result.flags & kOptional))
      Fail("the response carries no " + layout_.result.name);
    // The rest of the envelope must be well formed too.
    while (!r_.atEnd()) Token();
    return resp;
  }

 private:
  [[noreturn]] void Fail(const std::string& what) {
    throw Error("bad response to " + layout_.method->name + " at line " + std::to_string(r_.lineNumber()) + ": " + what);
  }

  // Reads one token, enforcing the limits and refusing declarations.
  QXmlStreamReader::TokenType Token() {
    auto t = r_.readNext();
    if (r_.hasError()) Fail("malformed XML: " + r_.errorString().toStdString());
    if (t == QXmlStreamReader::DTD) Fail("document type declarations are not accepted");
    if (t == QXmlStreamReader::EntityReference) Fail("entity references are not accepted");
    if (t == QXmlStreamReader::StartElement) {
      if (++depth_ > limits_.max_depth) Fail("elements nested deeper than " + std::to_string(limits_.max_depth));
      // Remember the prefixes in scope, for QName values of xsi:type.
      scopes_.emplace_back();
      for (const auto& d : r_.namespaceDeclarations()) scopes_.back()[S(d.prefix())] = S(d.namespaceUri());
    } else if (t == QXmlStreamReader::EndElement) {
      --depth_;
      scopes_.pop_back();
    }
    return t;
  }

  // Advances to the next child start element of the current element; false
  // at the current element's end. Text between elements must be blank.
  bool Next() {
    while (true) {
      auto t = Token();
      if (t == QXmlStreamReader::StartElement) return true;
      if (t == QXmlStreamReader::EndElement) return false;
      if (t == QXmlStreamReader::EndDocument || t == QXmlStreamReader::Invalid) Fail("unexpected end of the envelope");
      if (t == QXmlStreamReader::Characters && !r_.isWhitespace()) Fail("unexpected text '" + S(r_.text()) + "'");
    }
  }

  void Expect(const char* ns, const char* name) {
    if (!Next() || !Is(ns, name)) Fail(std::string("expected the SOAP ") + name);
  }

  bool Is(const char* ns, const char* name) const {
    return r_.isStartElement() && r_.namespaceUri() == QLatin1String(ns) && r_.name() == QLatin1String(name);
  }

  void Skip() {
    while (Next()) Skip();
  }

  // The text content of a simple element; child elements are an error.
  std::string Text(const std::string& what) {
    std::string text;
    while (true) {
      auto t = Token();
      if (t == QXmlStreamReader::EndElement) return text;
      if (t == QXmlStreamReader::StartElement) Fail("unexpected element " + S(r_.name()) + " in " + what);
      if (t == QXmlStreamReader::Characters) text += S(r_.text());
      if (t == QXmlStreamReader::EndDocument || t == QXmlStreamReader::Invalid) Fail("unexpected end of the envelope");
    }
  }

  bool IsNil() const {
    auto v = r_.attributes().value(kXsiNamespace, "nil");
    return v == QLatin1String("true") || v == QLatin1String("1");
  }

  void CheckNamespace(const PartLayout& p) {
    if (!layout_.document) return;  // encoded parts and their elements are unqualified
    std::string ns = S(r_.namespaceUri());
    if (ns != p.ns) Fail("element " + p.name + " in namespace '" + ns + "', expected '" + p.ns + "'");
  }

  // The namespace and local name of the current element's xsi:type.
  std::pair<std::string, std::string> XsiType() {
    std::string qname = S(r_.attributes().value(kXsiNamespace, "type"));
    if (qname.empty()) return {};
    size_t colon = qname.find(':');
    std::string prefix = colon == std::string::npos ? "" : qname.substr(0, colon);
    std::string local = colon == std::string::npos ? qname : qname.substr(colon + 1);
    for (auto it = scopes_.rbegin(); it != scopes_.rend(); ++it)
      if (auto f = it->find(prefix); f != it->end()) return {f->second, local};
    Fail("undeclared prefix in the type " + qname);
  }

  // The class an object element is read as: the declared one, or the one its
  // xsi:type names, which must be registered and derive from the declared.
  const ClassInfo& ObjectClass(const ClassInfo& declared, const std::string& what) {
    auto [ns, local] = XsiType();
    if (local.empty() || (ns == declared.Namespace() && local == declared.XmlName())) return declared;
    for (const TypeInfo* t : types_.FindTypes(ns, local))
      if (const ClassInfo* c = t->AsClass(); c && c->DerivesFrom(declared)) return *c;
    Fail("the type " + local + " of " + what + " is not a registered " + declared.XmlName());
  }

  // The simple type an anyType value names in xsi:type (text when none).
  XsType AnyType(const std::string& what) {
    auto [ns, local] = XsiType();
    if (local.empty()) return XsType::String;
    std::string qname = S(r_.attributes().value(kXsiNamespace, "type"));
    XsType xs;
    if (ns != kXsdNamespace || !XsTypeFromName(local, xs) || xs == XsType::XmlDocument || xs == XsType::AnyType)
      Fail("unsupported type " + qname + " of " + what);
    return xs;
  }

  Datum Part(const PartLayout& p) {
    Datum d;
    const TypeInfo& t = *p.type;
    if (IsNil()) {
      if (!(p.flags & kNillable) && t.Kind() != TypeKind::Class && t.Kind() != TypeKind::Array)
        Fail(p.name + " may not be nil");
      Text(p.name);
      return d;
    }
    switch (t.Kind()) {
      case TypeKind::Simple:
      case TypeKind::Alias: {
        XsType xs = t.Kind() == TypeKind::Simple ? static_cast<const SimpleTypeInfo&>(t).Xs()
                                                 : static_cast<const AliasTypeInfo&>(t).Target();
        if (xs == XsType::XmlDocument) {
          d.value = Document();
          break;
        }
        if (xs == XsType::AnyType) xs = AnyType(p.name);
        d.value = ParseValue(xs, Text(p.name), p.name);
        break;
      }
      case TypeKind::Enumeration: {
        auto& et = static_cast<const EnumTypeInfo&>(t);
        std::string text = Text(p.name);
        int ord = et.Ordinal(text);
        if (ord < 0) Fail("'" + text + "' is not a value of " + et.XmlName() + " for " + p.name);
        d.value = std::int64_t{ord};
        break;
      }
      case TypeKind::Array: {
        auto& at = static_cast<const ArrayTypeInfo&>(t);
        if (at.IsByteStream()) {
          d.value = ParseValue(XsType::Base64Binary, Text(p.name), p.name);
          break;
        }
        d.array = std::make_unique<RemotableArray>(at);
        ReadItems(p, at, *d.array);
        break;
      }
      case TypeKind::Class:
        d.object = Object(ObjectClass(*t.AsClass(), p.name), p.name);
        break;
    }
    return d;
  }

  std::string Document() {
    // The current element is the document's root (a reference) or holds it.
    QString out;
    QXmlStreamWriter w(&out);
    int start = depth_;
    w.writeCurrentToken(r_);
    while (depth_ >= start) {
      Token();
      if (r_.isEndDocument()) Fail("unexpected end of the envelope");
      w.writeCurrentToken(r_);
    }
    return out.toStdString();
  }

  void ReadItems(const PartLayout& p, const ArrayTypeInfo& at, RemotableArray& a) {
    PartLayout item;
    item.type = at.Item();
    item.flags = kNillable;
    item.name = layout_.document ? ItemNameOf(p) : "";
    // Items of an unqualified part are unqualified too.
    item.ns = layout_.document && !(p.flags & kUnqualified) ? at.Namespace() : "";
    while (Next()) {
      if (layout_.document) {
        if (S(r_.name()) != item.name) Fail("unknown element " + S(r_.name()) + " in " + p.name);
        CheckNamespace(item);
      }
      AddItem(item, a);
    }
  }

  void AddItem(const PartLayout& item, RemotableArray& a) {
    Datum d = Part(item);
    if (a.HoldsObjects()) a.Add(std::move(d.object));
    else a.Add(std::move(d.value));
  }

  std::unique_ptr<TRemotable> Object(const ClassInfo& cls, const std::string& what) {
    auto obj = std::make_unique<TRemotable>(cls);
    std::map<const ElementInfo*, std::unique_ptr<RemotableArray>> unbounded;
    while (Next()) {
      std::string name = S(r_.name());
      const ElementInfo* e = cls.FindElement(name);
      if (!e && layout_.document) {
        // A reference element carries the name of the global element it refers to.
        for (const ElementInfo* c : cls.Elements())
          if ((c->flags & kReference) && !obj->SpecifiedAt(*c)) e = c;
      }
      if (!e) Fail("unknown element " + name + " in " + cls.XmlName());
      PartLayout p = ElementLayout(*e, layout_.document, types_);
      if (!(e->flags & kReference)) CheckNamespace(p);
      if (e->flags & kUnbounded) {
        auto& a = unbounded[e];
        if (!a) a = std::make_unique<RemotableArray>(static_cast<const ArrayTypeInfo&>(*e->type));
        PartLayout item = p;
        item.type = static_cast<const ArrayTypeInfo&>(*e->type).Item();
        item.flags = kNillable;
        AddItem(item, *a);
        continue;
      }
      if (seen_.count({obj.get(), e})) Fail("element " + name + " repeated in " + cls.XmlName());
      seen_.insert({obj.get(), e});
      Datum d = Part(p);
      // A nil element is left unset: no value, and no "specified" flag.
      if (d.IsNull()) continue;
      obj->Assign(*e, std::move(d));
    }
    for (auto& [e, a] : unbounded) {
      Datum d;
      d.array = std::move(a);
      obj->Assign(*e, std::move(d));
    }
    (void)what;
    return obj;
  }

  void ReadFault() {
    std::string code, text;
    while (Next()) {
      std::string name = S(r_.name());
      if (name == "faultcode") code = Text(name);
      else if (name == "faultstring") text = Text(name);
      else Skip();
    }
    throw Fault(code, text);
  }

  const MessageLayout& layout_;
  const TRemotableTypeRegistry& types_;
  ReadLimits limits_;
  QXmlStreamReader r_;
  int depth_ = 0;
  std::vector<std::map<std::string, std::string>> scopes_;
  std::set<std::pair<const TRemotable*, const ElementInfo*>> seen_;
};

}  // namespace

Response ReadResponse(const OperationContext& ctx, const std::string& xml, const ReadLimits& limits) {
  if (xml.size() > limits.max_bytes) throw Error("response larger than " + std::to_string(limits.max_bytes) + " bytes");
  MessageLayout layout = LayoutOf(ctx);
  return Reader(layout, ctx.types, xml, limits).Read();
}

}  // namespace soap
