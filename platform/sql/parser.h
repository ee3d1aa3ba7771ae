// The parser of the Oracle dialect: hand-written recursive descent from the
// lexer's tokens to one statement's syntax tree.
#pragma once

#include <string_view>

#include "platform/sql/ast_query.h"

namespace orasql {

/// Parses one statement (a trailing ';' is allowed; a block ends with "END;").
/// Throws dbe::DatabaseError (kErrTranslation) naming the problem and its
/// line and column. Inside SET ROLE the messages never quote a token.
StmtPtr Parse(std::string_view text);

}  // namespace orasql
