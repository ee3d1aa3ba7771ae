// Attribute strings of registrations: one bracketed list of key and quoted
// value pairs, `[Namespace="urn:x", ArrayItemName="Item"]`.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace soap {

using Attributes = std::vector<std::pair<std::string, std::string>>;

/// Parses an attribute string; empty text gives no pairs. Throws soap::Error
/// on text that is not such a list.
Attributes ParseAttributes(const std::string& text);
/// Writes pairs as an attribute string ("" for none).
std::string FormatAttributes(const Attributes& attrs);
/// The value of `key` in an attribute string, or "".
std::string AttributeValue(const std::string& text, const std::string& key);

}  // namespace soap
