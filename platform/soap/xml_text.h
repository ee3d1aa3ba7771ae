// The rules of XML text that the run time applies on both sides: which
// characters a document may carry, the whitespace that simple types drop,
// and how a piece of foreign input is quoted in a message.
#pragma once

#include <string>
#include <string_view>

namespace soap {

/// Drops the XML whitespace (space, tab, line feed, carriage return) at both
/// ends: XML Schema's "collapse" for the simple types whose lexical forms
/// hold no inner whitespace.
std::string_view TrimXmlSpace(std::string_view text);
bool IsXmlSpace(char c);

/// Throws soap::Error naming `what` unless `text` is valid UTF-8 made only
/// of characters an XML 1.0 document may carry (no control characters but
/// tab, line feed and carriage return; no U+FFFE or U+FFFF).
void CheckXmlText(std::string_view text, std::string_view what);

/// `text` in single quotes for a message: at most a few dozen characters
/// (cut on a character boundary, the full length said after it), control
/// characters written as \xNN, so that no input makes a long or unreadable
/// message.
std::string Excerpt(std::string_view text);
/// The same excerpt without the quotes, for names.
std::string Shorten(std::string_view text);

}  // namespace soap
