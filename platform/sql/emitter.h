// The emitters: a statement's syntax tree in, the statements the target
// engine runs out, with the names and types of the result columns. One
// analysis (names, scopes, types, Oracle's rules) serves every target; each
// target only spells the result (target.h).
#pragma once

#include "platform/db/translator.h"
#include "platform/sql/ast_query.h"
#include "platform/sql/schema.h"

namespace orasql {

/// Translates one parsed statement for SQLite. Throws dbe::DatabaseError
/// (kErrTranslation) naming the problem and its line and column.
dbe::Translation EmitSqlite(const Stmt& stmt, SchemaSource& schema);

/// The same for PostgreSQL; the statements rely on the run-time schema of
/// postgres_runtime.h.
dbe::Translation EmitPostgres(const Stmt& stmt, SchemaSource& schema);

/// A name in double quotes, a quote inside it doubled: the quoted identifier
/// both engines read as the name exactly as it stands.
std::string QuotedIdent(const std::string& name);

/// An identifier as SQLite reads it: bare when it is a plain upper-case name
/// and no keyword, else in double quotes.
std::string SqliteIdent(const std::string& name);

/// An Oracle name as PostgreSQL's name of the same object: a plain upper-case
/// name becomes its lower-case form (what PostgreSQL folds unquoted names
/// to), quoted when it is a keyword; any other name is quoted as it stands.
std::string PostgresIdent(const std::string& name);

}  // namespace orasql
