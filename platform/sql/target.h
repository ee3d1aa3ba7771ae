// What differs between the engines the front end emits for: how names,
// literals, binds and Oracle's functions are spelled. The analysis (scopes,
// types, Oracle's conversions and NULL rules, join order) is shared by every
// target and decides *what* is emitted; a Target decides only *how it is
// written* for its engine.
#pragma once

#include <string>
#include <vector>

#include "platform/sql/ast_query.h"
#include "platform/sql/sql_type.h"

namespace orasql {

/// A piece of emitted SQL with what the analysis knows of it.
struct Frag {
  std::string sql;
  SqlType type = SqlType::Unknown;
  bool atomic = true;         ///< needs no parentheses as an operand
  bool is_null = false;       ///< NULL, or Oracle's '' (which is NULL)
  bool is_bind = false;
  std::string bind;           ///< upper-case bind name
  std::string bind_written;   ///< the bind's name as the statement writes it
  bool is_literal = false;    ///< a string or number literal (not NULL)
  bool not_null = false;      ///< never NULL, as far as the analysis can tell
  std::string literal;        ///< its value
  /// As an operand: in parentheses unless atomic.
  std::string Operand() const { return atomic ? sql : "(" + sql + ")"; }
};

class Target {
 public:
  virtual ~Target() = default;

  // ---- names ----
  /// A table or column of the database, by its Oracle name.
  virtual std::string Ident(const std::string& name) const = 0;
  /// A result column the emitted statement names itself (select-list
  /// aliases, columns of inline views): Oracle's name as the caller sees it.
  virtual std::string ResultName(const std::string& name) const = 0;
  /// The table SCHEMA.TABLE (or TABLE) as the engine names it.
  virtual std::string TableName(const TableRef& table) const = 0;
  /// The name CREATE INDEX gives the index.
  virtual std::string IndexName(const CreateIndexStmt& index) const = 0;
  /// The SQL function a routine of the catalogue is called as.
  virtual std::string RoutineName(const std::string& qualified) const = 0;

  // ---- literals, binds, clauses ----
  virtual std::string DateLiteral(const std::string& iso) const = 0;
  /// A bind variable of the type the statement gives it (Unknown: none).
  virtual std::string Bind(const std::string& name, SqlType type) const = 0;
  /// A bind where the engine takes its type from the context (an argument of a stored routine).
  std::string ContextTypedBind(const std::string& name) const { return ":" + name; }
  /// Binds are written typed (Bind's type matters), which needs the types of
  /// the whole statement first: the statement is analysed twice.
  virtual bool TypedBinds() const = 0;
  /// `a` equal to `b`, NULL equal to NULL.
  virtual std::string NullSafeEquals(const std::string& a, const std::string& b) const = 0;
  /// Appended to LIKE without ESCAPE: Oracle's LIKE has no escape character.
  virtual std::string NoLikeEscape() const = 0;
  /// The engine sorts NULLs as Oracle does (last going up, first going down).
  virtual bool OraclesNullOrder() const = 0;
  /// What joins the tables an old-style outer join keeps ("a, b" or "a CROSS JOIN b"),
  /// so that the LEFT JOINs after them may refer to any of them.
  virtual std::string PreservedTableSeparator() const = 0;
  /// An inline view must be named: the name given to the n-th unnamed one ("" when not needed).
  virtual std::string DerivedTableAlias(int n) const = 0;
  /// The engine's own names of columns are not Oracle's (it folds them), so
  /// every result column is named by an alias and `*` is written out.
  virtual bool NamesEveryColumn() const = 0;
  /// A statement that does nothing (an empty block).
  virtual std::string EmptyStatement() const = 0;

  // ---- functions ----
  /// The engine's numbers are decimal (NUMBER arithmetic and SUM are exact
  /// natively); else they go through the run time's decimal ADD, SUB, MUL, SUM, AVG.
  virtual bool NativeDecimal() const = 0;
  /// A grouped query may read a column outside its GROUP BY, and gets the
  /// value of one row of the group (SQLite); else every column read must be grouped.
  virtual bool BareColumnsInGroups() const = 0;
  /// One of Oracle's functions or conversions as the analysis settled it:
  /// `what` names the meaning (TO_NUMBER, DATE_ADD, TRUNC_NUMBER, ROUND,
  /// NUM_TO_CHAR, SUBSTR, ...), `args` are converted to the types that
  /// meaning takes. See the targets for the full list.
  virtual std::string Function(const std::string& what, const std::vector<Frag>& args) const = 0;
  /// TO_CHAR of a date with a literal format the front end accepted; empty
  /// when the run-time function (DATE_TO_CHAR) must do it.
  virtual std::string NativeDateFormat(const std::string& date, const std::string& format) const = 0;

  // ---- DDL ----
  /// A declared Oracle type (VARCHAR2(40), NUMBER(12,2), DATE, ...) in the engine's words.
  virtual std::string ColumnType(const TypeSpec& type) const = 0;
  /// Statements that must run before CREATE TABLE in a schema (none, or CREATE SCHEMA).
  virtual std::vector<std::string> BeforeCreateIn(const orasql::Ident& schema) const = 0;
};

const Target& SqliteTarget();
const Target& PostgresTarget();

/// Joins the fragments' SQL with ", ".
std::string JoinArgs(const std::vector<Frag>& args, size_t from = 0);

}  // namespace orasql
