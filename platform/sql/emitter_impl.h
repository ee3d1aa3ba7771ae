// The emitter's state: scopes of FROM items, typed fragments of SQL, and the
// helpers shared by the files that emit expressions, queries and statements.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/sql/catalogue.h"
#include "platform/sql/emitter.h"
#include "platform/sql/errors.h"
#include "platform/sql/target.h"

namespace orasql {

/// One FROM item as the names of a query see it.
struct Source {
  const FromItem* item = nullptr;
  std::string range_name;          ///< alias or table name (Oracle's)
  std::string schema_name;         ///< schema of an unaliased table (for s.t.c)
  std::string qualifier;           ///< how the output names it ("" for DUAL left out)
  std::vector<ColumnDef> columns;
  bool is_table = false;
  bool is_dual = false;
  bool derived = false;            ///< an inline view (or DUAL): its columns carry the names the emitter gave them
  bool nullable = false;           ///< on the outer side of a join: its columns may all be NULL
  /// The engine's names of the columns when the source is read through the
  /// numbered rows of a block with ROWNUM (empty: the usual names).
  std::vector<std::string> renamed;
};

struct Scope {
  Scope* parent = nullptr;
  std::vector<Source> sources;
  bool marks_allowed = false;      ///< (+) may stand here (a WHERE of old-style joins)
  std::string rownum;              ///< ROWNUM of this query block ("": it has none)
  std::string level;               ///< LEVEL of this query block ("": not hierarchical)
  Scope* prior = nullptr;          ///< the parent row's scope, inside CONNECT BY
  std::string hierarchy_order;     ///< the depth-first order key of a hierarchical block
  std::vector<const orasql::Expr*> hierarchy_columns;  ///< its CONNECT_BY_ROOT and SYS_CONNECT_BY_PATH
};

/// A named subquery of a WITH clause, as the names of the statement see it.
struct CommonTable {
  std::string name;                ///< Oracle's name
  std::string sql_name;            ///< the engine's name
  std::vector<ColumnDef> columns;
};

/// What a name resolved to.
struct Resolved {
  const Source* source = nullptr;
  int column = -1;                 ///< index into source->columns; -1 for ROWID
  std::string routine;             ///< set when the name is a routine
};

/// The analysis and emission of one statement for one target: names
/// resolved, types derived, Oracle's rules decided here; the target spells them.
class Emitter {
 public:
  /// `bind_types`: the types of the statement's binds, when a first pass found them (typed targets).
  Emitter(const Target& target, SchemaSource& schema, std::map<std::string, SqlType> bind_types = {})
      : target_(target), schema_(schema), known_binds_(std::move(bind_types)) {}

  dbe::Translation Statement(const Stmt& stmt);

  // queries (emit_query.cpp)
  struct QueryOut {
    std::string sql;
    std::vector<ColumnDef> columns;
  };
  QueryOut Query(const orasql::Query& query, Scope* outer);

  // expressions (emit_expr.cpp)
  Frag Expr(const orasql::Expr& e, Scope& scope);
  Frag Condition(const orasql::Expr& e, Scope& scope) { return Expr(e, scope); }
  /// Converts a fragment to `type` as Oracle's implicit conversion would.
  Frag Convert(Frag f, SqlType type);
  /// Brings two operands of a comparison to one type (text to number, text to date).
  void Coerce(Frag& a, Frag& b);

  SqlType BindType(const std::string& name) const;
  const std::map<std::string, SqlType>& BindTypes() const { return bind_types_; }

 private:
  // queries
  QueryOut Select(const orasql::Select& s, Scope* outer);
  QueryOut SetOperation(const SetOp& set, Scope* outer);
  std::string FromItemSql(const FromItem& item, Scope& scope, Scope* outer);
  Source TableSource(const TableRef& table, std::string& sql);
  std::string OldStyleJoins(const orasql::Select& s, const std::vector<const orasql::Expr*>& conjuncts, Scope& scope,
                            Scope* outer, std::string& where_sql);
  std::string OrderBy(const std::vector<OrderItem>& items, Scope* scope, const std::vector<ColumnDef>& output);
  std::string OrderTerm(const Frag& term, const OrderItem& item);
  std::string WithClause(const std::vector<WithItem>& with, Scope* outer);
  const CommonTable* FindCommonTable(const std::string& name) const;
  // ROWNUM (emit_rownum.cpp)
  /// Numbers the rows of the block's FROM and WHERE (before GROUP BY and ORDER BY): `from_sql` becomes
  /// the numbered rows, the sources are read through them; `where_sql` keeps Oracle's ROWNUM conditions.
  void NumberRows(const std::vector<const orasql::Expr*>& rownum_conditions, Scope& scope, std::string& from_sql,
                  std::string& where_sql);
  /// A condition of WHERE on ROWNUM as Oracle counts it, over the numbered rows.
  std::string RownumCondition(const orasql::Expr& condition, Scope& scope);
  // hierarchical queries (emit_hierarchy.cpp)
  /// The single FROM item expanded as Oracle's hierarchy (a recursive WITH); the scope gets its source.
  std::string Hierarchy(const orasql::Select& s, Scope& scope, Scope* outer);
  /// The depth-first order of the hierarchy of `s`, as an ORDER BY key.
  std::string HierarchyOrder(const orasql::Select& s, const Scope& scope) const;
  /// CONNECT_BY_ROOT x or SYS_CONNECT_BY_PATH(x, sep) of a hierarchical query: the column the hierarchy made of it.
  Frag HierarchyColumn(const orasql::Expr& e, const char* construct) const;

  // expressions
  Frag Name(const NameExpr& e, Scope& scope);
  Frag Binary(const BinaryExpr& e, Scope& scope);
  Frag Concat(const BinaryExpr& e, Scope& scope);
  Frag Call(const CallExpr& e, Scope& scope);
  Frag Builtin(const CallExpr& e, const std::string& name, Scope& scope);
  Frag Decode(const CallExpr& e, std::vector<Frag> args);
  Frag ListAgg(const CallExpr& e, Scope& scope);
  Frag Extract(const CallExpr& e, Frag date);
  Frag Cast(const CallExpr& e, Frag value);
  Frag RoutineCall(const std::string& qualified, const std::vector<Frag>& args, Position pos);
  Frag Case(const CaseExpr& e, Scope& scope);
  std::string Window(const WindowSpec& w, Scope& scope);
  Resolved Resolve(const NameExpr& e, Scope& scope);
  void NoteBind(const Frag& f, SqlType type);

  // statements (emit_statement.cpp)
  void Dml(const Stmt& stmt, dbe::Translation& out);
  std::string Insert(const InsertStmt& s);
  std::string Update(const UpdateStmt& s);
  std::string Delete(const DeleteStmt& s);
  std::string ProcedureCall(const CallStmt& s);
  void Block(const BlockStmt& s, dbe::Translation& out);
  void CreateTable(const CreateTableStmt& s, dbe::Translation& out);
  void CreateIndex(const CreateIndexStmt& s, dbe::Translation& out);
  void CreateView(const CreateViewStmt& s, dbe::Translation& out);
  /// A DML target table as a scope of one source; `sql` gets "NAME AS ALIAS".
  Scope DmlScope(const TableRef& table, std::string& sql);

  /// A function of the target as a fragment of `type`.
  Frag Spell(const std::string& what, const std::vector<Frag>& args, SqlType type) const;
  /// The engine's name for a column of `source`.
  std::string ColumnName(const Source& source, const std::string& name) const {
    for (size_t i = 0; i < source.renamed.size() && i < source.columns.size(); ++i)
      if (source.columns[i].name == name) return source.renamed[i];
    return source.derived ? target_.ResultName(name) : target_.Ident(name);
  }

  const Target& target_;
  SchemaSource& schema_;
  std::map<std::string, SqlType> bind_types_;
  std::map<std::string, SqlType> known_binds_;  ///< from the first pass of a typed target
  int derived_tables_ = 0;
  int generated_names_ = 0;                        ///< numbers the names of numbered blocks and hierarchies
  std::vector<CommonTable> common_tables_;         ///< WITH subqueries in scope, innermost last
  std::map<const orasql::Expr*, Frag> hierarchy_columns_;  ///< CONNECT_BY_ROOT and SYS_CONNECT_BY_PATH: their columns
  std::vector<QueryPtr> reshaped_blocks_;          ///< grouped blocks reshaped for speed (reshape.h)
};

/// Calls `fn` on each direct child expression of `e` (not into subqueries).
void ForEachChild(const Expr& e, const std::function<void(const Expr&)>& fn);
/// `e` holds ROWNUM of its own query block (not of a subquery's).
bool MentionsRownum(const Expr& e);
/// The first ROWNUM of `e`'s own query block, or null.
const Expr* FindRownum(const Expr& e);
/// The select list, WHERE, GROUP BY, HAVING or ORDER BY of `s` holds ROWNUM.
bool UsesRownum(const Select& s);
/// A call of an aggregate function (COUNT, SUM, ..., LISTAGG) without OVER.
bool IsAggregateCall(const Expr& e);
/// SYS_CONNECT_BY_PATH(x, sep).
bool IsConnectByPath(const CallExpr& call);
/// The name Oracle gives an unaliased select-list expression: its text with
/// blanks dropped and letters outside quotes in upper case.
std::string ExpressionName(const std::string& text);
/// An Oracle number literal as the engines read it.
std::string NumberLiteral(const std::string& text);
/// A string literal (standard SQL: quotes doubled).
std::string TextLiteral(const std::string& text);
std::string UpperAscii(std::string s);
std::string LowerAscii(std::string s);
/// Refuse a literal format that TO_CHAR or TO_DATE would not understand.
void CheckDateFormat(const Frag& format, Position pos);
void CheckNumberFormat(const Frag& format, Position pos);

}  // namespace orasql
