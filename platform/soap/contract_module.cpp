// ContractModule: reading the contract text, building the run-time types and
// interfaces, and registering them.
#include "platform/soap/contract_module.h"

#include <algorithm>
#include <set>

#include "platform/soap/attribute_string.h"
#include "platform/soap/contract_module_impl.h"
#include "platform/soap/soap_error.h"

namespace soap {
namespace {

std::string Trim(std::string_view s) {
  size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string_view::npos) return {};
  size_t e = s.find_last_not_of(" \t\r");
  return std::string(s.substr(b, e - b + 1));
}

std::vector<std::string> SplitList(std::string_view s) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= s.size()) {
    size_t comma = s.find(',', start);
    if (comma == std::string_view::npos) comma = s.size();
    std::string item = Trim(s.substr(start, comma - start));
    if (!item.empty()) out.push_back(item);
    start = comma + 1;
  }
  return out;
}

std::vector<std::string> Words(std::string_view s) {
  std::vector<std::string> out;
  size_t p = 0;
  while (p < s.size()) {
    while (p < s.size() && s[p] == ' ') ++p;
    size_t e = s.find(' ', p);
    if (e == std::string_view::npos) e = s.size();
    if (e > p) out.emplace_back(s.substr(p, e - p));
    p = e;
  }
  return out;
}

std::string Substitute(std::string_view line, const ContractSettings& settings, const std::string& where) {
  std::string out;
  size_t p = 0;
  while (p < line.size()) {
    size_t d = line.find("${", p);
    if (d == std::string_view::npos) {
      out += line.substr(p);
      break;
    }
    out += line.substr(p, d - p);
    size_t close = line.find('}', d);
    if (close == std::string_view::npos) throw Error(where + ": unclosed setting");
    std::string key(line.substr(d + 2, close - d - 2));
    auto it = settings.find(key);
    if (it == settings.end()) throw Error(where + ": no setting named " + key);
    out += it->second;
    p = close + 1;
  }
  return out;
}

std::uint32_t ParseFlags(const std::string& text, const std::string& where) {
  try {
    size_t used = 0;
    unsigned long v = std::stoul(text, &used, 16);
    if (used != text.size()) throw Error("");
    return static_cast<std::uint32_t>(v);
  } catch (...) {
    throw Error(where + ": bad flags " + text);
  }
}

// name:type with its mark, or with @0xNN explicit flags.
RawElement ParseElement(const std::string& text, const std::string& where) {
  size_t colon = text.find(':');
  if (colon == std::string::npos) throw Error(where + ": element without type: " + text);
  RawElement e;
  e.name = Trim(text.substr(0, colon));
  std::string t = Trim(text.substr(colon + 1));
  size_t at = t.find("@0x");
  bool explicit_flags = at != std::string::npos;
  if (explicit_flags) {
    e.flags = ParseFlags(t.substr(at + 3), where);
    t = t.substr(0, at);
  }
  std::uint32_t marked = kOptional;
  if (t.size() > 2 && t.compare(t.size() - 2, 2, "!?") == 0) {
    marked = kNillable;
    t.resize(t.size() - 2);
  } else if (!t.empty() && t.back() == '!') {
    marked = 0;
    t.pop_back();
  } else if (!t.empty() && t.back() == '?') {
    marked = kOptional | kNillable;
    t.pop_back();
  }
  if (!explicit_flags) e.flags = marked;
  e.type_ref = t;
  if (e.name.empty() || t.empty()) throw Error(where + ": malformed element: " + text);
  return e;
}

std::vector<std::string> ParseTags(std::string& header) {
  std::vector<std::string> tags;
  size_t open = header.find('{');
  if (open == std::string::npos) return tags;
  size_t close = header.find('}', open);
  tags = SplitList(header.substr(open + 1, close - open - 1));
  header.erase(open, close - open + 1);
  return tags;
}

}  // namespace



ContractModule::ContractModule(std::string name, std::string tag)
    : name_(std::move(name)), tag_(std::move(tag)), impl_(std::make_unique<Impl>()) {}

ContractModule::~ContractModule() = default;

void ContractModule::Parse(std::string_view text, const ContractSettings& settings) {
  Impl& m = *impl_;
  size_t line_no = 0, p = 0;
  while (p <= text.size()) {
    size_t nl = text.find('\n', p);
    if (nl == std::string_view::npos) nl = text.size();
    ++line_no;
    const std::string where = name_ + ":" + std::to_string(line_no);
    std::string line = Trim(text.substr(p, nl - p));
    p = nl + 1;
    if (line.empty() || line[0] == '#') continue;
    line = Substitute(line, settings, where);
    size_t sp = line.find(' ');
    std::string kw = line.substr(0, sp);
    std::string rest = sp == std::string::npos ? "" : Trim(line.substr(sp + 1));

    if (kw == "namespace") {
      size_t eq = rest.find('=');
      if (eq == std::string::npos) throw Error(where + ": namespace needs KEY = URI");
      m.namespaces[Trim(rest.substr(0, eq))] = Trim(rest.substr(eq + 1));
    } else if (kw == "in") {
      if (!m.namespaces.count(rest)) throw Error(where + ": unknown namespace key " + rest);
      m.current_ns = rest;
    } else if (kw == "elements") {
      m.elements_all = rest == "all";
    } else if (kw == "type" || kw == "enum") {
      size_t colon = rest.find(':');
      if (colon == std::string::npos) throw Error(where + ": missing ':' in " + kw);
      std::string header = rest.substr(0, colon);
      RawDecl d;
      d.kind = kw == "type" ? DeclKind::Type : DeclKind::Enum;
      d.where = where;
      d.ns_key = m.current_ns;
      d.tags = ParseTags(header);
      // Another module's declaration: not kept (the freight modules share
      // texts of which each takes a part, and all of them load at start-up).
      if (!Selected(d.tags, tag_)) continue;
      auto words = Words(header);
      if (words.empty()) throw Error(where + ": missing name");
      d.xml_name = words[0];
      for (size_t i = 1; i < words.size(); ++i) {
        if (words[i] == "extends" && i + 1 < words.size()) d.base_ref = words[++i];
        else if (words[i] == "element") d.element_class = true;
        else throw Error(where + ": unexpected '" + words[i] + "'");
      }
      if (d.kind == DeclKind::Type) {
        d.element_class = d.element_class || m.elements_all;
        for (const auto& e : SplitList(rest.substr(colon + 1))) d.elements.push_back(ParseElement(e, where));
      } else {
        d.values = SplitList(rest.substr(colon + 1));
      }
      if (d.ns_key.empty()) throw Error(where + ": no namespace given ('in KEY')");
      m.decls.push_back(std::move(d));
    } else if (kw == "array" || kw == "alias") {
      std::string header = rest;
      RawDecl d;
      d.kind = kw == "array" ? DeclKind::Array : DeclKind::Alias;
      d.where = where;
      d.ns_key = m.current_ns;
      d.tags = ParseTags(header);
      // Another module's declaration: not kept (the freight modules share
      // texts of which each takes a part, and all of them load at start-up).
      if (!Selected(d.tags, tag_)) continue;
      auto words = Words(header);
      if (words.empty()) throw Error(where + ": missing name");
      d.xml_name = words[0];
      for (size_t i = 1; i < words.size(); ++i) {
        if (words[i] == "of" && i + 1 < words.size()) d.item_ref = words[++i];
        else if (words[i] == "unregistered") d.unregistered = true;
        else throw Error(where + ": unexpected '" + words[i] + "'");
      }
      if (d.kind == DeclKind::Array && d.item_ref.empty()) {
        if (d.xml_name.rfind("ArrayOf", 0) != 0) throw Error(where + ": array needs 'of ITEM'");
        d.item_ref = d.xml_name.substr(7) + "(" + d.ns_key + ")";
      }
      if (d.kind == DeclKind::Alias && !XsTypeFromName(d.item_ref, d.alias_target))
        throw Error(where + ": alias of unknown simple type " + d.item_ref);
      if (d.ns_key.empty()) throw Error(where + ": no namespace given ('in KEY')");
      m.decls.push_back(std::move(d));
    } else if (kw == "interface") {
      RawInterface i;
      i.where = where;
      auto words = Words(rest);
      if (words.empty()) throw Error(where + ": interface needs a name");
      i.name = words[0];
      for (size_t w = 1; w < words.size(); ++w) {
        size_t eq = words[w].find('=');
        if (eq == std::string::npos) throw Error(where + ": expected key=value: " + words[w]);
        std::string k = words[w].substr(0, eq), v = words[w].substr(eq + 1);
        if (k == "guid") i.guid = v;
        else if (k == "ns") i.ns = v;
        else if (k == "encoding") i.encoding = v == "none" ? "" : v;
        else if (k == "action") i.action = v;
        else if (k == "style") i.document = v == "document";
        else if (k == "metadata") i.metadata = v;
        else throw Error(where + ": unknown interface key " + k);
      }
      m.interfaces.push_back(std::move(i));
    } else if (kw == "op") {
      if (m.interfaces.empty()) throw Error(where + ": op outside an interface");
      RawOp op;
      op.where = where;
      size_t open = rest.find('('), close = rest.rfind(')'), arrow = rest.find("->", close);
      if (open == std::string::npos || close == std::string::npos || arrow == std::string::npos)
        throw Error(where + ": op needs NAME(params) -> RESULT");
      op.name = Trim(rest.substr(0, open));
      op.result_ref = Trim(rest.substr(arrow + 2));
      for (std::string par : SplitList(rest.substr(open + 1, close - open - 1))) {
        RawParam rp;
        if (par.rfind("var ", 0) == 0) rp.direction = ParamDirection::Var, par = par.substr(4);
        else if (par.rfind("out ", 0) == 0) rp.direction = ParamDirection::Out, par = par.substr(4);
        size_t c = par.find(':');
        if (c == std::string::npos) throw Error(where + ": parameter without type: " + par);
        rp.name = Trim(par.substr(0, c));
        rp.type_ref = Trim(par.substr(c + 1));
        if (!rp.type_ref.empty() && rp.type_ref.back() == '?') rp.nillable = true, rp.type_ref.pop_back();
        op.params.push_back(std::move(rp));
      }
      m.interfaces.back().ops.push_back(std::move(op));
    } else if (kw == "method" || kw == "param") {
      if (m.interfaces.empty()) throw Error(where + ": " + kw + " outside an interface");
      RawMeta meta;
      meta.method = kw == "method";
      std::string attr_key = meta.method ? "returns=" : "attr=";
      size_t a = rest.find(attr_key);
      if (a != std::string::npos) {
        meta.attributes = Trim(rest.substr(a + attr_key.size()));
        ParseAttributes(meta.attributes);  // reject malformed text now
        rest = rest.substr(0, a);
      }
      auto words = Words(rest);
      size_t need = meta.method ? 2 : 3;
      if (words.size() != need || words.back().rfind("flags=0x", 0) != 0)
        throw Error(where + ": expected " + kw + (meta.method ? " OP" : " OP NAME") + " flags=0x..");
      meta.op = words[0];
      if (!meta.method) meta.param = words[1];
      meta.flags = ParseFlags(words.back().substr(8), where);
      m.interfaces.back().meta.push_back(std::move(meta));
    } else {
      throw Error(where + ": unknown declaration '" + kw + "'");
    }
  }
}

const std::string& ContractModule::NamespaceOf(std::string_view key) const {
  auto it = impl_->namespaces.find(std::string(key));
  if (it == impl_->namespaces.end()) throw Error(name_ + ": unknown namespace key " + std::string(key));
  return it->second;
}

}  // namespace soap
