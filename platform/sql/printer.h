// Prints a syntax tree back as Oracle SQL. Parsing the output again gives the
// same tree, which makes the printer the oracle of the parser's tests.
#pragma once

#include <string>

#include "platform/sql/ast_query.h"

namespace orasql {

std::string PrintStatement(const Stmt& stmt);
std::string PrintQuery(const Query& query);
std::string PrintExpr(const Expr& expr);
/// An identifier as Oracle reads it back: quoted when it was quoted.
std::string PrintIdent(const Ident& ident);
/// A string literal with its quotes doubled.
std::string QuoteString(const std::string& text);

}  // namespace orasql
