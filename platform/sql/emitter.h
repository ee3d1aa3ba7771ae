// The SQLite emitter: a statement's syntax tree in, the statements SQLite
// runs out, with the names and types of the result columns. Names are
// resolved and types derived on the way (the analysis), so that Oracle's
// meaning is kept with native SQLite operators wherever the types allow.
#pragma once

#include "platform/db/translator.h"
#include "platform/sql/ast_query.h"
#include "platform/sql/schema.h"

namespace orasql {

/// Translates one parsed statement for SQLite. Throws dbe::DatabaseError
/// (kErrTranslation) naming the problem and its line and column.
dbe::Translation EmitSqlite(const Stmt& stmt, SchemaSource& schema);

/// An identifier as SQLite reads it: bare when it is a plain upper-case name
/// and no keyword, else in double quotes.
std::string SqliteIdent(const std::string& name);

}  // namespace orasql
