// Attribute strings: parsing and writing.
#include "platform/soap/attribute_string.h"

#include "platform/soap/soap_error.h"

namespace soap {

Attributes ParseAttributes(const std::string& text) {
  Attributes out;
  if (text.empty()) return out;
  auto bad = [&] { return Error("malformed attribute string: " + text); };
  if (text.front() != '[' || text.back() != ']') throw bad();
  size_t p = 1, end = text.size() - 1;
  while (p < end) {
    while (p < end && (text[p] == ' ' || text[p] == ',')) ++p;
    if (p >= end) break;
    size_t eq = text.find('=', p);
    if (eq == std::string::npos || eq >= end || eq + 1 >= end || text[eq + 1] != '"') throw bad();
    size_t close = text.find('"', eq + 2);
    if (close == std::string::npos || close >= end + 1) throw bad();
    out.emplace_back(text.substr(p, eq - p), text.substr(eq + 2, close - eq - 2));
    p = close + 1;
    if (p < end && text[p] != ',') throw bad();
  }
  return out;
}

std::string FormatAttributes(const Attributes& attrs) {
  if (attrs.empty()) return {};
  std::string out = "[";
  for (size_t i = 0; i < attrs.size(); ++i) {
    if (i) out += ", ";
    out += attrs[i].first + "=\"" + attrs[i].second + "\"";
  }
  return out + "]";
}

std::string AttributeValue(const std::string& text, const std::string& key) {
  for (const auto& [k, v] : ParseAttributes(text))
    if (k == key) return v;
  return {};
}

}  // namespace soap
