// Queries and statements of the syntax tree: SELECT with its FROM items,
// set operations, DML, DDL, anonymous blocks and SET ROLE.
#pragma once

#include "platform/sql/ast_expr.h"

namespace orasql {

/// A column of a FROM item or of a query's result, as the analysis finds it.
struct ColumnDef {
  std::string name;  ///< Oracle's name (upper case unless quoted)
  SqlType type = SqlType::Unknown;
  std::string bind;  ///< a bare bind variable: the type the statement gives it names the column's
  bool not_null = false;  ///< never NULL (declared NOT NULL or a key, and not on the outer side of a join)
};

enum class FromKind { Table, Subquery, Join };

struct FromItem {
  FromItem(FromKind k, Position p) : kind(k), pos(p) {}
  virtual ~FromItem() = default;
  FromKind kind;
  Position pos;
  std::optional<Ident> alias;
  std::vector<ColumnDef> columns;  ///< set by the analysis
  /// The name other parts of the statement use for it (alias, else table name).
  std::string RangeName() const;
};
using FromPtr = std::unique_ptr<FromItem>;

/// [schema.]table [alias]; DUAL included.
struct TableRef : FromItem {
  explicit TableRef(Position p) : FromItem(FromKind::Table, p) {}
  std::optional<Ident> schema;
  Ident name;
  std::string target_name;  ///< set by the analysis: SCHEMA__TABLE
  bool is_dual = false;
};

/// (SELECT ...) alias.
struct SubqueryRef : FromItem {
  SubqueryRef(std::unique_ptr<Query> q, Position p);
  ~SubqueryRef() override;
  std::unique_ptr<Query> query;
};

enum class JoinKind { Inner, Left, Right, Full, Cross };
const char* JoinKindText(JoinKind kind);

/// left [INNER|LEFT|RIGHT|FULL|CROSS] JOIN right [ON cond | USING (cols)].
struct JoinRef : FromItem {
  explicit JoinRef(Position p) : FromItem(FromKind::Join, p) {}
  JoinKind join = JoinKind::Inner;
  FromPtr left, right;
  ExprPtr on;
  std::vector<Ident> using_columns;
};

/// expr [AS] alias, *, or t.*.
struct SelectItem {
  enum class Kind { Expr, Star, TableStar } kind = Kind::Expr;
  ExprPtr expr;
  std::vector<Ident> star_qualifier;  ///< for t.* and s.t.*
  std::optional<Ident> alias;
  std::string source_text;            ///< the expression as written (names the column without alias)
};

enum class QueryKind { Select, SetOp };

struct Query;

/// name AS (query): one named subquery of a WITH clause.
struct WithItem {
  Ident name;
  std::unique_ptr<Query> query;
  Position pos;
};

/// A query: a SELECT or a set operation, each with an optional ORDER BY.
struct Query {
  Query(QueryKind k, Position p) : kind(k), pos(p) {}
  virtual ~Query() = default;
  QueryKind kind;
  Position pos;
  std::vector<WithItem> with;   ///< WITH name AS (...), ... in front of the query
  std::vector<OrderItem> order_by;
  bool order_siblings = false;  ///< ORDER SIBLINGS BY (hierarchical queries)
  std::vector<ColumnDef> result;  ///< set by the analysis
};
using QueryPtr = std::unique_ptr<Query>;

/// One step of the join order the analysis makes of old-style (+) joins.
struct JoinStep {
  const FromItem* item = nullptr;
  bool outer = false;
  std::vector<const Expr*> on;
};

struct Select : Query {
  explicit Select(Position p) : Query(QueryKind::Select, p) {}
  bool distinct = false;
  std::vector<SelectItem> items;
  std::vector<FromPtr> from;
  ExprPtr where;
  ExprPtr start_with;   ///< START WITH condition of a hierarchical query
  ExprPtr connect_by;   ///< CONNECT BY condition; set for a hierarchical query
  bool nocycle = false; ///< CONNECT BY NOCYCLE
  std::vector<ExprPtr> group_by;
  ExprPtr having;
  /// Set by the analysis when the WHERE holds (+): FROM items in join order
  /// and the WHERE conditions that are no join condition.
  std::vector<JoinStep> join_plan;
  std::vector<const Expr*> plan_where;
  bool has_plan = false;
};

enum class SetOpKind { Union, UnionAll, Intersect, Minus };
const char* SetOpText(SetOpKind kind);

struct SetOp : Query {
  explicit SetOp(SetOpKind o, Position p) : Query(QueryKind::SetOp, p), op(o) {}
  SetOpKind op;
  QueryPtr left, right;
};

// ---- statements ----

enum class StmtKind { Query, Insert, Update, Delete, Call, Block, SetRole, CreateTable, CreateIndex, CreateView, Drop };

struct Stmt {
  Stmt(StmtKind k, Position p) : kind(k), pos(p) {}
  virtual ~Stmt() = default;
  StmtKind kind;
  Position pos;
};
using StmtPtr = std::unique_ptr<Stmt>;

struct QueryStmt : Stmt {
  explicit QueryStmt(QueryPtr q, Position p) : Stmt(StmtKind::Query, p), query(std::move(q)) {}
  QueryPtr query;
};

struct InsertStmt : Stmt {
  explicit InsertStmt(Position p) : Stmt(StmtKind::Insert, p), table(p) {}
  TableRef table;
  std::vector<Ident> columns;
  std::vector<ExprPtr> values;  ///< VALUES (...) or
  QueryPtr query;               ///< a query
};

struct UpdateStmt : Stmt {
  explicit UpdateStmt(Position p) : Stmt(StmtKind::Update, p), table(p) {}
  TableRef table;
  std::vector<std::pair<Ident, ExprPtr>> assignments;
  ExprPtr where;
};

struct DeleteStmt : Stmt {
  explicit DeleteStmt(Position p) : Stmt(StmtKind::Delete, p), table(p) {}
  TableRef table;
  bool from_keyword = false;  ///< DELETE FROM t or DELETE t
  ExprPtr where;
};

/// A procedure call inside a block: name or name(args).
struct CallStmt : Stmt {
  CallStmt(std::unique_ptr<Expr> c, Position p) : Stmt(StmtKind::Call, p), call(std::move(c)) {}
  std::unique_ptr<Expr> call;  ///< a CallExpr, or a NameExpr for a call without parentheses
};

/// BEGIN stmt; stmt; END;
struct BlockStmt : Stmt {
  explicit BlockStmt(Position p) : Stmt(StmtKind::Block, p) {}
  std::vector<StmtPtr> body;
};

/// SET ROLE role IDENTIFIED BY password.
struct SetRoleStmt : Stmt {
  explicit SetRoleStmt(Position p) : Stmt(StmtKind::SetRole, p) {}
  Ident role;
  Ident password;
};

struct TypeSpec {
  std::string name;         ///< upper case: VARCHAR2, NUMBER, DATE, ...
  std::vector<int> args;    ///< (40), (12,2)
};

struct ColumnSpec {
  Ident name;
  TypeSpec type;
  bool not_null = false;
  bool primary_key = false;
  bool unique = false;
  ExprPtr default_value;
};

struct TableConstraint {
  std::optional<Ident> name;
  bool primary_key = true;  ///< else UNIQUE
  std::vector<Ident> columns;
};

struct CreateTableStmt : Stmt {
  explicit CreateTableStmt(Position p) : Stmt(StmtKind::CreateTable, p), table(p) {}
  TableRef table;
  std::vector<ColumnSpec> columns;
  std::vector<TableConstraint> constraints;
};

struct CreateIndexStmt : Stmt {
  explicit CreateIndexStmt(Position p) : Stmt(StmtKind::CreateIndex, p), table(p) {}
  bool unique = false;
  std::optional<Ident> schema;
  Ident name;
  TableRef table;
  std::vector<OrderItem> items;
};

struct CreateViewStmt : Stmt {
  explicit CreateViewStmt(Position p) : Stmt(StmtKind::CreateView, p), view(p) {}
  bool or_replace = false;
  TableRef view;
  std::vector<Ident> columns;
  QueryPtr query;
};

struct DropStmt : Stmt {
  enum class Object { Table, View, Index };
  explicit DropStmt(Position p) : Stmt(StmtKind::Drop, p), target(p) {}
  Object object = Object::Table;
  TableRef target;
};

}  // namespace orasql
