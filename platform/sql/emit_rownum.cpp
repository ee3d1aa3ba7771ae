// ROWNUM: Oracle numbers the rows of a query block as FROM and WHERE give
// them, before GROUP BY, DISTINCT and ORDER BY. The block reads its sources
// through those rows numbered (ROW_NUMBER() OVER () in an inline view), so
// ROWNUM in the select list, GROUP BY or ORDER BY is the row's number, and
// the WHERE's conditions on ROWNUM become conditions on the numbers with
// Oracle's counting: a row the condition refuses does not use up its
// number, so `ROWNUM > 1` and `ROWNUM = 2` let no row through.
#include <cmath>
#include <cstdlib>

#include "platform/sql/emitter_impl.h"
#include "platform/sql/oracle_format.h"

namespace orasql {
namespace {

bool IsRownum(const Expr& e) {
  return e.kind == ExprKind::Pseudo && static_cast<const PseudoExpr&>(e).pseudo == PseudoExpr::Kind::Rownum;
}

// A value the same for every row of the block: numbers, binds, NULL and arithmetic on them.
bool IsRowIndependent(const Expr& e) {
  switch (e.kind) {
    case ExprKind::Literal:
    case ExprKind::Bind: return true;
    case ExprKind::Unary: {
      auto& u = static_cast<const UnaryExpr&>(e);
      return (u.op == UnaryOp::Neg || u.op == UnaryOp::Plus) && IsRowIndependent(*u.operand);
    }
    case ExprKind::Binary: {
      auto& b = static_cast<const BinaryExpr&>(e);
      return (b.op == BinaryOp::Add || b.op == BinaryOp::Sub || b.op == BinaryOp::Mul || b.op == BinaryOp::Div) &&
             IsRowIndependent(*b.left) && IsRowIndependent(*b.right);
    }
    default: return false;
  }
}

// The value of a number literal, or of a signed one.
std::optional<double> LiteralNumber(const Expr& e) {
  if (e.kind == ExprKind::Literal && static_cast<const LiteralExpr&>(e).literal == LiteralExpr::Kind::Number)
    return std::strtod(static_cast<const LiteralExpr&>(e).text.c_str(), nullptr);
  if (e.kind == ExprKind::Unary) {
    auto& u = static_cast<const UnaryExpr&>(e);
    if (u.op == UnaryOp::Neg || u.op == UnaryOp::Plus)
      if (auto n = LiteralNumber(*u.operand)) return u.op == UnaryOp::Neg ? -*n : *n;
  }
  return std::nullopt;
}

// `x op ROWNUM` read as `ROWNUM op' x`.
BinaryOp Mirrored(BinaryOp op) {
  switch (op) {
    case BinaryOp::Lt: return BinaryOp::Gt;
    case BinaryOp::Le: return BinaryOp::Ge;
    case BinaryOp::Gt: return BinaryOp::Lt;
    case BinaryOp::Ge: return BinaryOp::Le;
    default: return op;
  }
}

}  // namespace

const Expr* FindRownum(const Expr& e) {
  if (IsRownum(e)) return &e;
  const Expr* found = nullptr;
  ForEachChild(e, [&](const Expr& child) {
    if (!found) found = FindRownum(child);
  });
  return found;
}

bool MentionsRownum(const Expr& e) { return FindRownum(e) != nullptr; }

bool UsesRownum(const Select& s) {
  auto in = [](const ExprPtr& e) { return e && MentionsRownum(*e); };
  for (const SelectItem& item : s.items)
    if (in(item.expr)) return true;
  for (const ExprPtr& e : s.group_by)
    if (in(e)) return true;
  for (const OrderItem& o : s.order_by)
    if (in(o.expr)) return true;
  return in(s.where) || in(s.having) || in(s.start_with) || in(s.connect_by);
}

void Emitter::NumberRows(const std::vector<const orasql::Expr*>& rownum_conditions, Scope& scope,
                         std::string& from_sql, std::string& where_sql) {
  const std::string rows = target_.Ident("ORASQL_ROWS" + std::to_string(++generated_names_));
  const std::string number = target_.Ident("ORASQL_ROWNUM");
  std::string columns;
  for (size_t k = 0; k < scope.sources.size(); ++k) {
    Source& source = scope.sources[k];
    if (source.is_dual && source.qualifier.empty()) continue;  // SELECT ... FROM DUAL: its column is a literal
    std::vector<std::string> renamed;
    for (size_t i = 0; i < source.columns.size(); ++i) {
      renamed.push_back(target_.Ident("ORASQL_" + std::to_string(k + 1) + "_" + std::to_string(i + 1)));
      columns += (source.qualifier.empty() ? "" : source.qualifier + ".") + ColumnName(source, source.columns[i].name) +
                 " AS " + renamed.back() + ", ";
    }
    source.qualifier = rows;
    source.renamed = std::move(renamed);
  }
  // A hierarchy's rows are numbered in its depth-first order, and carry its own columns on.
  std::string order;
  if (!scope.level.empty()) {
    order = "ORDER BY " + scope.hierarchy_order;
    auto carry = [&](std::string& sql, const std::string& name) {
      columns += sql + " AS " + target_.Ident(name) + ", ";
      sql = rows + "." + target_.Ident(name);
    };
    carry(scope.level, "ORASQL_LEVEL");
    carry(scope.hierarchy_order, "ORASQL_ORDER");
    for (size_t k = 0; k < scope.hierarchy_columns.size(); ++k)
      carry(hierarchy_columns_[scope.hierarchy_columns[k]].sql, "ORASQL_COLUMN" + std::to_string(k + 1));
  }
  std::string numbered = "SELECT " + columns + "ROW_NUMBER() OVER (" + order + ") AS " + number;
  if (!from_sql.empty()) numbered += " FROM " + from_sql;
  if (!where_sql.empty()) numbered += " WHERE " + where_sql;
  from_sql = "(" + numbered + ") AS " + rows;
  scope.rownum = rows + "." + number;
  where_sql.clear();
  for (const orasql::Expr* c : rownum_conditions)
    where_sql += (where_sql.empty() ? "" : " AND ") + RownumCondition(*c, scope);
}

std::string Emitter::RownumCondition(const orasql::Expr& condition, Scope& scope) {
  auto refuse = [&] {
    Fail("unsupported construct ROWNUM in this condition (ROWNUM compared with a number or a bind only)",
         FindRownum(condition)->pos);
  };
  // ROWNUM BETWEEN a AND b is ROWNUM >= a AND ROWNUM <= b.
  std::vector<std::pair<BinaryOp, const orasql::Expr*>> comparisons;
  if (condition.kind == ExprKind::Between) {
    auto& b = static_cast<const BetweenExpr&>(condition);
    if (b.negated || !IsRownum(*b.operand)) refuse();
    comparisons = {{BinaryOp::Ge, b.low.get()}, {BinaryOp::Le, b.high.get()}};
  } else if (condition.kind == ExprKind::Binary) {
    auto& b = static_cast<const BinaryExpr&>(condition);
    if (b.op == BinaryOp::Eq || b.op == BinaryOp::Ne || b.op == BinaryOp::Lt || b.op == BinaryOp::Le ||
        b.op == BinaryOp::Gt || b.op == BinaryOp::Ge) {
      if (IsRownum(*b.left)) comparisons = {{b.op, b.right.get()}};
      else if (IsRownum(*b.right)) comparisons = {{Mirrored(b.op), b.left.get()}};
    }
  }
  if (comparisons.empty()) refuse();
  const std::string number = scope.rownum;
  std::string sql;
  for (auto [op, value] : comparisons) {
    if (!IsRowIndependent(*value)) refuse();
    // Numbers are given 1, 2, 3... to the rows the condition accepts: the rows let through are the first
    // k, where k + 1 is the first number the condition refuses.
    std::string term;
    const std::optional<double> n = LiteralNumber(*value);
    if (op == BinaryOp::Ne && !n) refuse();
    if (n) {
      const double x = *n;
      switch (op) {
        case BinaryOp::Lt: term = x > 1 ? number + " < " + NumberLiteral(NumberToText(x)) : "1 = 0"; break;
        case BinaryOp::Le: term = x >= 1 ? number + " <= " + NumberLiteral(NumberToText(x)) : "1 = 0"; break;
        case BinaryOp::Eq: term = x == 1 ? number + " = 1" : "1 = 0"; break;
        case BinaryOp::Ge: term = x <= 1 ? "" : "1 = 0"; break;
        case BinaryOp::Gt: term = x < 1 ? "" : "1 = 0"; break;
        case BinaryOp::Ne: term = x >= 1 && x == std::floor(x) ? number + " < " + NumberLiteral(NumberToText(x)) : ""; break;
        default: refuse();
      }
    } else {
      const std::string v = Convert(Expr(*value, scope), SqlType::Number).Operand();
      switch (op) {
        case BinaryOp::Lt: term = number + " < " + v; break;
        case BinaryOp::Le: term = number + " <= " + v; break;
        case BinaryOp::Eq: term = number + " = 1 AND " + v + " = 1"; break;
        case BinaryOp::Ge: term = v + " <= 1"; break;
        case BinaryOp::Gt: term = v + " < 1"; break;
        default: refuse();
      }
    }
    if (!term.empty()) sql += (sql.empty() ? "" : " AND ") + term;
  }
  return sql.empty() ? "1 = 1" : sql;
}

}  // namespace orasql
