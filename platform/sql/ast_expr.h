// The expressions of the syntax tree: one node type per construct, each with
// its position; the analysis fills in the type and what a name refers to.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/sql/sql_type.h"
#include "platform/sql/token.h"

namespace orasql {

/// A name as written: unquoted names fold to upper case, quoted ones keep theirs.
struct Ident {
  std::string text;
  bool quoted = false;
  /// The name Oracle sees: upper-cased unless quoted.
  std::string Name() const;
  friend bool operator==(const Ident&, const Ident&) = default;
};

struct Query;
struct Expr;
using ExprPtr = std::unique_ptr<Expr>;

enum class ExprKind {
  Literal, Bind, Name, Pseudo, Unary, Binary, Call, Case, In, Exists, Between, Like, IsNull, Subquery,
};

struct Expr {
  explicit Expr(ExprKind k, Position p) : kind(k), pos(p) {}
  virtual ~Expr() = default;
  ExprKind kind;
  Position pos;
  SqlType type = SqlType::Unknown;  ///< set by the analysis
};

/// 'text', 12.5, NULL, DATE '2024-01-31'.
struct LiteralExpr : Expr {
  enum class Kind { String, Number, Null, Date };
  LiteralExpr(Kind k, std::string t, Position p) : Expr(ExprKind::Literal, p), literal(k), text(std::move(t)) {}
  Kind literal;
  std::string text;
};

/// :name or :1.
struct BindExpr : Expr {
  BindExpr(std::string n, Position p) : Expr(ExprKind::Bind, p), name(std::move(n)) {}
  std::string name;
};

/// What a dotted name turned out to be.
struct NameBinding {
  enum class Kind { Unresolved, Column, RowId, Routine } kind = Kind::Unresolved;
  const struct TableRef* table = nullptr;      ///< for columns of base tables
  const struct FromItem* source = nullptr;     ///< the FROM item that holds the column
  std::string column;                          ///< the column's name in its source
  std::string routine;                         ///< qualified routine name
};

/// a, t.a, s.t.a, and also s.pkg.fn written without parentheses; (+) marks an outer join.
struct NameExpr : Expr {
  NameExpr(std::vector<Ident> ps, Position p) : Expr(ExprKind::Name, p), parts(std::move(ps)) {}
  std::vector<Ident> parts;
  bool outer_join = false;
  NameBinding binding;
};

/// SYSDATE, USER; ROWNUM (a row's number in its query block); LEVEL, CONNECT_BY_ISLEAF and
/// CONNECT_BY_ISCYCLE (a row's depth in a hierarchy, whether it has no children, whether a child loops).
struct PseudoExpr : Expr {
  enum class Kind { Sysdate, User, Rownum, Level, IsLeaf, IsCycle };
  PseudoExpr(Kind k, Position p) : Expr(ExprKind::Pseudo, p), pseudo(k) {}
  Kind pseudo;
};

/// Prior and ConnectByRoot are the hierarchical operators: the parent's value, the root's value.
enum class UnaryOp { Neg, Plus, Not, Prior, ConnectByRoot };
struct UnaryExpr : Expr {
  UnaryExpr(UnaryOp o, ExprPtr e, Position p) : Expr(ExprKind::Unary, p), op(o), operand(std::move(e)) {}
  UnaryOp op;
  ExprPtr operand;
};

enum class BinaryOp { Add, Sub, Mul, Div, Concat, Eq, Ne, Lt, Le, Gt, Ge, And, Or };
const char* BinaryOpText(BinaryOp op);
struct BinaryExpr : Expr {
  BinaryExpr(BinaryOp o, ExprPtr l, ExprPtr r, Position p)
      : Expr(ExprKind::Binary, p), op(o), left(std::move(l)), right(std::move(r)) {}
  BinaryOp op;
  ExprPtr left, right;
};

struct OrderItem {
  ExprPtr expr;
  bool descending = false;
  enum class Nulls { Default, First, Last } nulls = Nulls::Default;
};

/// OVER (PARTITION BY ... ORDER BY ...).
struct WindowSpec {
  std::vector<ExprPtr> partition_by;
  std::vector<OrderItem> order_by;
};

/// f(args), s.f(args), s.pkg.f(args), COUNT(*), COUNT(DISTINCT x), with an optional window.
struct CallExpr : Expr {
  CallExpr(std::vector<Ident> n, Position p) : Expr(ExprKind::Call, p), name(std::move(n)) {}
  std::vector<Ident> name;
  std::vector<ExprPtr> args;
  bool star = false;      ///< COUNT(*)
  bool distinct = false;  ///< COUNT(DISTINCT x)
  std::unique_ptr<WindowSpec> over;
  std::string routine;    ///< set by the analysis for catalogue routines
  // The calls Oracle writes with keywords inside the parentheses:
  std::vector<OrderItem> within_group;  ///< LISTAGG(x, sep) WITHIN GROUP (ORDER BY ...)
  std::string keyword;    ///< EXTRACT(keyword FROM x); TRIM(keyword [set] FROM x): LEADING, TRAILING, BOTH or empty
  bool trim_from = false; ///< TRIM([keyword] [set] FROM x): args are (x) or (set, x)
  std::string cast_type;  ///< CAST(x AS cast_type(cast_args)): upper case
  std::vector<int> cast_args;
};

/// CASE [operand] WHEN ... THEN ... [ELSE ...] END.
struct CaseExpr : Expr {
  explicit CaseExpr(Position p) : Expr(ExprKind::Case, p) {}
  ExprPtr operand;
  std::vector<std::pair<ExprPtr, ExprPtr>> whens;
  ExprPtr otherwise;
};

/// x [NOT] IN (list) or x [NOT] IN (subquery).
struct InExpr : Expr {
  InExpr(ExprPtr e, bool n, Position p);
  ~InExpr() override;
  ExprPtr operand;
  bool negated;
  std::vector<ExprPtr> list;
  std::unique_ptr<Query> subquery;
};

struct ExistsExpr : Expr {
  ExistsExpr(std::unique_ptr<Query> q, Position p);
  ~ExistsExpr() override;
  std::unique_ptr<Query> subquery;
};

struct BetweenExpr : Expr {
  BetweenExpr(ExprPtr e, bool n, ExprPtr lo, ExprPtr hi, Position p)
      : Expr(ExprKind::Between, p), operand(std::move(e)), negated(n), low(std::move(lo)), high(std::move(hi)) {}
  ExprPtr operand;
  bool negated;
  ExprPtr low, high;
};

struct LikeExpr : Expr {
  LikeExpr(ExprPtr e, bool n, ExprPtr pat, Position p)
      : Expr(ExprKind::Like, p), operand(std::move(e)), negated(n), pattern(std::move(pat)) {}
  ExprPtr operand;
  bool negated;
  ExprPtr pattern;
  ExprPtr escape;
};

struct IsNullExpr : Expr {
  IsNullExpr(ExprPtr e, bool n, Position p) : Expr(ExprKind::IsNull, p), operand(std::move(e)), negated(n) {}
  ExprPtr operand;
  bool negated;
};

/// (SELECT ...) as a value.
struct SubqueryExpr : Expr {
  SubqueryExpr(std::unique_ptr<Query> q, Position p);
  ~SubqueryExpr() override;
  std::unique_ptr<Query> query;
};

}  // namespace orasql
