// Reading response envelopes into data-contract objects. The reader accepts
// no document type declaration (so no entity is ever declared or expanded),
// bounds nesting depth and size, and rejects what the registrations do not
// allow: unknown, repeated or missing elements, wrong namespaces, values that
// are not of their type, nil where it may not stand, content after the
// response. Every error names the operation and the line.
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <map>
#include <set>

#include "platform/soap/envelope.h"
#include "platform/soap/message_layout.h"
#include "platform/soap/soap_error.h"
#include "platform/soap/xml_text.h"

namespace soap {
namespace {

std::string S(QStringView s) { return s.toString().toStdString(); }

class Reader {
 public:
  Reader(const MessageLayout& layout, const TRemotableTypeRegistry& types, const std::string& xml,
         const ReadLimits& limits)
      // The envelope is read in place, not copied: `xml` outlives the reader.
      : layout_(layout), types_(types), limits_(limits),
        r_(QByteArray::fromRawData(xml.data(), static_cast<qsizetype>(xml.size()))) {}

  Response Read() {
    Response resp;
    resp.outs.resize(layout_.params.size());
    if (!Next() || !Is(kSoapEnvelopeNamespace, "Envelope")) Fail("expected the SOAP Envelope");
    if (!Next()) Fail("expected the SOAP Body");
    if (Is(kSoapEnvelopeNamespace, "Header")) {
      Header();
      if (!Next()) Fail("expected the SOAP Body");
    }
    if (!Is(kSoapEnvelopeNamespace, "Body")) Fail("expected the SOAP Body");
    const std::string wrapper = layout_.method->name + "Response";
    if (!Next()) Fail("expected the element " + wrapper);
    if (Is(kSoapEnvelopeNamespace, "Fault")) {
      Fault fault = ReadFault();
      // The fault stands alone in the Body, like a response.
      EndOfEnvelope("the SOAP Fault");
      throw fault;
    }
    // The wrapper is in the service's namespace in both styles.
    if (S(r_.name()) != wrapper || S(r_.namespaceUri()) != layout_.wrapper_ns)
      Fail("expected the element " + wrapper + " in namespace '" + layout_.wrapper_ns + "', found " +
           Shorten(S(r_.name())) + " in '" + Shorten(S(r_.namespaceUri())) + "'");
    bool seen_result = false;
    std::set<size_t> seen_outs;
    while (Next()) {
      std::string name = S(r_.name());
      if (layout_.has_result && name == layout_.result.name) {
        if (seen_result) Fail("element " + name + " repeated in " + wrapper);
        CheckNamespace(layout_.result);
        resp.result = Part(layout_.result);
        seen_result = true;
        continue;
      }
      size_t i = 0;
      for (; i < layout_.params.size(); ++i)
        if (layout_.method->params[i].direction != ParamDirection::In && layout_.params[i].name == name) break;
      if (i == layout_.params.size()) Fail("unknown element " + Shorten(name) + " in " + wrapper);
      if (!seen_outs.insert(i).second) Fail("element " + name + " repeated in " + wrapper);
      CheckNamespace(layout_.params[i]);
      resp.outs[i] = Part(layout_.params[i]);
    }
    if (layout_.has_result && !seen_result && !(layout_.result.flags & kOptional))
      Fail("the response carries no " + layout_.result.name);
    EndOfEnvelope(wrapper);
    return resp;
  }

 private:
  [[noreturn]] void Fail(const std::string& what) {
    throw Error("bad response to " + layout_.method->name + " at line " + std::to_string(r_.lineNumber()) + ": " +
                what);
  }

  // Reads one token, enforcing the limits and refusing declarations.
  QXmlStreamReader::TokenType Token() {
    auto t = r_.readNext();
    if (r_.hasError()) Fail("malformed XML: " + Shorten(r_.errorString().toStdString()));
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
  // at the current element's end. Text between elements must be blank;
  // comments and processing instructions are passed over.
  bool Next() {
    while (true) {
      auto t = Token();
      if (t == QXmlStreamReader::StartElement) return true;
      if (t == QXmlStreamReader::EndElement) return false;
      if (t == QXmlStreamReader::EndDocument || t == QXmlStreamReader::Invalid) Fail("unexpected end of the envelope");
      if (t == QXmlStreamReader::Characters && !r_.isWhitespace())
        Fail("unexpected text " + Excerpt(S(r_.text())));
    }
  }

  // After the response or the fault: the Body and the Envelope end, and
  // nothing but comments follows.
  void EndOfEnvelope(const std::string& after) {
    if (Next()) Fail("unexpected element " + Shorten(S(r_.name())) + " after " + after);
    if (Next()) Fail("unexpected element " + Shorten(S(r_.name())) + " after the SOAP Body");
    while (!r_.atEnd()) Token();
  }

  bool Is(const char* ns, const char* name) const {
    return r_.isStartElement() && r_.namespaceUri() == QLatin1String(ns) && r_.name() == QLatin1String(name);
  }

  // Passes over the current element whatever it holds: text, elements,
  // comments (the limits still apply).
  void Skip() {
    int start = depth_;
    while (depth_ >= start) {
      auto t = Token();
      if (t == QXmlStreamReader::EndDocument || t == QXmlStreamReader::Invalid) Fail("unexpected end of the envelope");
    }
  }

  // Header entries belong to whoever added them; none is read here.
  void Header() {
    while (Next()) Skip();
  }

  // The text content of a simple element; child elements are an error.
  std::string Text(const std::string& what) {
    std::string text;
    while (true) {
      auto t = Token();
      if (t == QXmlStreamReader::EndElement) return text;
      if (t == QXmlStreamReader::StartElement) Fail("unexpected element " + Shorten(S(r_.name())) + " in " + what);
      // Straight to UTF-8, without a QString copy of a text that may be large.
      if (t == QXmlStreamReader::Characters) {
        QByteArray utf8 = r_.text().toUtf8();
        text.append(utf8.constData(), static_cast<size_t>(utf8.size()));
      }
      if (t == QXmlStreamReader::EndDocument || t == QXmlStreamReader::Invalid) Fail("unexpected end of the envelope");
    }
  }

  // The current element and everything in it (or only what is in it) as XML
  // text, with the prefixes the service wrote.
  std::string Markup(bool with_element) {
    QString out;
    QXmlStreamWriter w(&out);
    std::vector<std::map<QString, QString>> declared;  // prefixes declared in the copy, by element
    int start = depth_;
    if (with_element) Copy(w, declared);
    while (true) {
      auto t = Token();
      if (t == QXmlStreamReader::EndDocument || t == QXmlStreamReader::Invalid) Fail("unexpected end of the envelope");
      if (depth_ < start && !with_element) break;
      Copy(w, declared);
      if (depth_ < start) break;
    }
    return out.toStdString();
  }

  // Copies the current token. A start element keeps its qualified name and
  // declares, besides its own declarations, the prefixes it uses that were
  // declared outside the copied part.
  void Copy(QXmlStreamWriter& w, std::vector<std::map<QString, QString>>& declared) {
    if (!r_.isStartElement()) {
      if (r_.isEndElement()) declared.pop_back();
      w.writeCurrentToken(r_);
      return;
    }
    declared.emplace_back();
    w.writeStartElement(r_.qualifiedName().toString());
    auto declare = [&](QStringView prefix, QStringView uri) {
      if (prefix == QLatin1String("xml")) return;
      for (auto it = declared.rbegin(); it != declared.rend(); ++it)
        if (auto f = it->find(prefix.toString()); f != it->end()) {
          if (f->second == uri) return;
          break;
        }
      declared.back()[prefix.toString()] = uri.toString();
      w.writeAttribute(prefix.isEmpty() ? QString("xmlns") : "xmlns:" + prefix.toString(), uri.toString());
    };
    for (const auto& d : r_.namespaceDeclarations()) declare(d.prefix(), d.namespaceUri());
    if (!r_.prefix().isEmpty() || !r_.namespaceUri().isEmpty()) declare(r_.prefix(), r_.namespaceUri());
    for (const auto& a : r_.attributes()) {
      if (!a.prefix().isEmpty()) declare(a.prefix(), a.namespaceUri());
      w.writeAttribute(a.qualifiedName().toString(), a.value().toString());
    }
  }

  // xsi:nil, a boolean: "true" or "1" make the element nil.
  bool IsNil() {
    if (!r_.attributes().hasAttribute(kXsiNamespace, "nil")) return false;
    std::string v(TrimXmlSpace(S(r_.attributes().value(kXsiNamespace, "nil"))));
    if (v == "true" || v == "1") return true;
    if (v == "false" || v == "0") return false;
    Fail(Excerpt(v) + " is not a valid xsi:nil");
  }

  void CheckNamespace(const PartLayout& p) {
    if (!layout_.document) return;  // encoded parts and their elements are unqualified
    std::string ns = S(r_.namespaceUri());
    if (ns != p.ns) Fail("element " + p.name + " in namespace '" + Shorten(ns) + "', expected '" + p.ns + "'");
  }

  // The namespace and local name of the current element's xsi:type.
  std::pair<std::string, std::string> XsiType() {
    std::string qname(TrimXmlSpace(S(r_.attributes().value(kXsiNamespace, "type"))));
    if (qname.empty()) return {};
    size_t colon = qname.find(':');
    std::string prefix = colon == std::string::npos ? "" : qname.substr(0, colon);
    std::string local = colon == std::string::npos ? qname : qname.substr(colon + 1);
    for (auto it = scopes_.rbegin(); it != scopes_.rend(); ++it)
      if (auto f = it->find(prefix); f != it->end()) return {f->second, local};
    Fail("undeclared prefix in the type " + Shorten(qname));
  }

  // The class an object element is read as: the declared one, or the one its
  // xsi:type names, which must be registered and derive from the declared.
  const ClassInfo& ObjectClass(const ClassInfo& declared, const std::string& what) {
    auto [ns, local] = XsiType();
    if (local.empty() || (ns == declared.Namespace() && local == declared.XmlName())) return declared;
    for (const TypeInfo* t : types_.FindTypes(ns, local))
      if (const ClassInfo* c = t->AsClass(); c && c->DerivesFrom(declared)) return *c;
    Fail("the type " + Shorten(local) + " of " + what + " is not a registered " + declared.XmlName());
  }

  // The simple type an anyType value names in xsi:type (text when none).
  XsType AnyType(const std::string& what) {
    auto [ns, local] = XsiType();
    if (local.empty()) return XsType::String;
    XsType xs;
    // A variant holds no byte array (CheckValue), nor a document.
    if (ns != kXsdNamespace || !XsTypeFromName(local, xs) || xs == XsType::XmlDocument || xs == XsType::AnyType ||
        xs == XsType::Base64Binary)
      Fail("unsupported type " + Shorten(S(r_.attributes().value(kXsiNamespace, "type"))) + " of " + what);
    return xs;
  }

  Datum Part(const PartLayout& p) {
    Datum d;
    const TypeInfo& t = *p.type;
    if (IsNil()) {
      // Literal messages allow nil where the element is nillable; the
      // encoded style may send any value as nil (its null).
      if (layout_.document && !(p.flags & kNillable)) Fail(p.name + " may not be nil");
      if (!Text(p.name).empty()) Fail("the nil element " + p.name + " has content");
      return d;
    }
    switch (t.Kind()) {
      case TypeKind::Simple:
      case TypeKind::Alias: {
        XsType xs = t.Kind() == TypeKind::Simple ? static_cast<const SimpleTypeInfo&>(t).Xs()
                                                 : static_cast<const AliasTypeInfo&>(t).Target();
        if (xs == XsType::XmlDocument) {
          d.value = Markup(/*with_element=*/p.flags & kReference);
          break;
        }
        if (xs == XsType::AnyType) xs = AnyType(p.name);
        d.value = Parse(xs, Text(p.name), p.name);
        break;
      }
      case TypeKind::Enumeration: {
        auto& et = static_cast<const EnumTypeInfo&>(t);
        std::string text = Text(p.name);
        int ord = et.Ordinal(text);
        if (ord < 0) Fail(Excerpt(text) + " is not a value of " + et.XmlName() + " for " + p.name);
        d.value = std::int64_t{ord};
        break;
      }
      case TypeKind::Array: {
        auto& at = static_cast<const ArrayTypeInfo&>(t);
        if (at.IsByteStream()) {
          d.value = Parse(XsType::Base64Binary, Text(p.name), p.name);
          break;
        }
        d.array = std::make_unique<RemotableArray>(at);
        ReadItems(p, at, *d.array);
        break;
      }
      case TypeKind::Class:
        d.object = Object(ObjectClass(*t.AsClass(), p.name));
        break;
    }
    return d;
  }

  // A value's text, read as its type; a wrong one fails at its line.
  Value Parse(XsType xs, const std::string& text, const std::string& what) {
    try {
      return ParseValue(xs, text, what);
    } catch (const Error& e) {
      Fail(e.what());
    }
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
        if (S(r_.name()) != item.name) Fail("unknown element " + Shorten(S(r_.name())) + " in " + p.name);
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

  std::unique_ptr<TRemotable> Object(const ClassInfo& cls) {
    auto obj = std::make_unique<TRemotable>(cls);
    std::map<const ElementInfo*, std::unique_ptr<RemotableArray>> unbounded;
    std::set<const ElementInfo*> seen;
    while (Next()) {
      std::string name = S(r_.name());
      const ElementInfo* e = cls.FindElement(name);
      if (!e && layout_.document) {
        // A reference element carries the name of the global element it refers to.
        for (const ElementInfo* c : cls.Elements())
          if ((c->flags & kReference) && !seen.count(c)) e = c;
      }
      if (!e) Fail("unknown element " + Shorten(name) + " in " + cls.XmlName());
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
      if (!seen.insert(e).second) Fail("element " + name + " repeated in " + cls.XmlName());
      Datum d = Part(p);
      // A nil element is left unset: no value, and no "specified" flag.
      if (d.IsNull()) continue;
      obj->Assign(*e, std::move(d));
    }
    // A literal object carries every required element (nil where it may be);
    // the encoded style leaves out what is null or default.
    if (layout_.document)
      for (const ElementInfo* e : cls.Elements())
        if (!(e->flags & kOptional) && !seen.count(e) && !unbounded.count(e))
          Fail("element " + e->name + " missing in " + cls.XmlName());
    for (auto& [e, a] : unbounded) {
      Datum d;
      d.array = std::move(a);
      obj->Assign(*e, std::move(d));
    }
    return obj;
  }

  // A SOAP 1.1 fault: faultcode and faultstring, then faultactor and detail
  // when present, all unqualified; further elements must be qualified and
  // are passed over. The detail is kept as the XML it holds.
  Fault ReadFault() {
    std::map<std::string, std::string> parts;
    while (Next()) {
      std::string name = S(r_.name());
      if (!r_.namespaceUri().isEmpty()) {
        Skip();
        continue;
      }
      if (name != "faultcode" && name != "faultstring" && name != "faultactor" && name != "detail")
        Fail("unknown element " + Shorten(name) + " in the SOAP Fault");
      if (parts.count(name)) Fail("element " + name + " repeated in the SOAP Fault");
      parts[name] = name == "detail" ? Markup(/*with_element=*/false) : Text(name);
    }
    for (const char* required : {"faultcode", "faultstring"})
      if (!parts.count(required)) Fail(std::string("the SOAP Fault carries no ") + required);
    // A code and an actor are a QName and a URI: their whitespace goes.
    return Fault(std::string(TrimXmlSpace(parts["faultcode"])), parts["faultstring"],
                 std::string(TrimXmlSpace(parts["faultactor"])), parts["detail"]);
  }

  const MessageLayout& layout_;
  const TRemotableTypeRegistry& types_;
  ReadLimits limits_;
  QXmlStreamReader r_;
  int depth_ = 0;
  std::vector<std::map<std::string, std::string>> scopes_;
};

}  // namespace

Response ReadResponse(const OperationContext& ctx, const std::string& xml, const ReadLimits& limits) {
  MessageLayout layout = LayoutOf(ctx);
  if (xml.size() > limits.max_bytes)
    throw Error("bad response to " + ctx.operation + ": " + std::to_string(xml.size()) + " bytes, more than the " +
                std::to_string(limits.max_bytes) + " allowed");
  return Reader(layout, ctx.types, xml, limits).Read();
}

}  // namespace soap
