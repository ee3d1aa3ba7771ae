// The lexer of the Oracle dialect: statement text in, tokens with positions
// out. Comments and white space are dropped.
#pragma once

#include <string_view>
#include <vector>

#include "platform/sql/token.h"

namespace orasql {

/// Splits `text` into tokens; the last one is End. Throws dbe::DatabaseError
/// (kErrTranslation) on an unterminated literal, quoted name or comment and on
/// a character that starts no token, naming the line and column. Messages
/// never quote the text of a literal, so a secret in one is never shown.
std::vector<Token> Tokenize(std::string_view text);

}  // namespace orasql
