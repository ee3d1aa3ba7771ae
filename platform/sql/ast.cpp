// Out-of-line parts of the syntax tree: names, operator texts, the
// destructors of nodes that hold queries, and the type helpers.
#include "platform/sql/ast_query.h"

namespace orasql {

// Folds only ASCII a to z; bytes outside that range, such as UTF-8 letters, stay as written.
std::string Ident::Name() const {
  if (quoted) return text;
  std::string out = text;
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

std::string FromItem::RangeName() const {
  // An alias wins; an unaliased table gives its own name, and any other unaliased item, such as a
  // subquery, gives an empty name.
  if (alias) return alias->Name();
  // The cast relies on kind Table being set only on TableRef objects.
  if (kind == FromKind::Table) return static_cast<const TableRef*>(this)->name.Name();
  return {};
}

// These constructors and destructors are defined here, where Query is complete through
// ast_query.h, because a std::unique_ptr<Query> member can only be destroyed where Query's
// definition is visible; ast_expr.h only declares it.
InExpr::InExpr(ExprPtr e, bool n, Position p) : Expr(ExprKind::In, p), operand(std::move(e)), negated(n) {}
InExpr::~InExpr() = default;
ExistsExpr::ExistsExpr(std::unique_ptr<Query> q, Position p) : Expr(ExprKind::Exists, p), subquery(std::move(q)) {}
ExistsExpr::~ExistsExpr() = default;
SubqueryExpr::SubqueryExpr(std::unique_ptr<Query> q, Position p) : Expr(ExprKind::Subquery, p), query(std::move(q)) {}
SubqueryExpr::~SubqueryExpr() = default;
SubqueryRef::SubqueryRef(std::unique_ptr<Query> q, Position p) : FromItem(FromKind::Subquery, p), query(std::move(q)) {}
SubqueryRef::~SubqueryRef() = default;

const char* BinaryOpText(BinaryOp op) {
  switch (op) {
    case BinaryOp::Add: return "+";
    case BinaryOp::Sub: return "-";
    case BinaryOp::Mul: return "*";
    case BinaryOp::Div: return "/";
    case BinaryOp::Concat: return "||";
    case BinaryOp::Eq: return "=";
    case BinaryOp::Ne: return "<>";
    case BinaryOp::Lt: return "<";
    case BinaryOp::Le: return "<=";
    case BinaryOp::Gt: return ">";
    case BinaryOp::Ge: return ">=";
    case BinaryOp::And: return "AND";
    case BinaryOp::Or: return "OR";
  }
  // Reached only by a value outside the enumerators, e.g. one made by a cast.
  return "?";
}

const char* JoinKindText(JoinKind kind) {
  switch (kind) {
    case JoinKind::Inner: return "JOIN";
    case JoinKind::Left: return "LEFT JOIN";
    case JoinKind::Right: return "RIGHT JOIN";
    case JoinKind::Full: return "FULL JOIN";
    case JoinKind::Cross: return "CROSS JOIN";
  }
  return "JOIN";
}

const char* SetOpText(SetOpKind kind) {
  switch (kind) {
    case SetOpKind::Union: return "UNION";
    case SetOpKind::UnionAll: return "UNION ALL";
    case SetOpKind::Intersect: return "INTERSECT";
    case SetOpKind::Minus: return "MINUS";
  }
  return "UNION";
}

const char* SqlTypeName(SqlType type) {
  switch (type) {
    case SqlType::Unknown: return "unknown";
    case SqlType::Text: return "text";
    case SqlType::Number: return "number";
    case SqlType::Date: return "date";
    case SqlType::Blob: return "blob";
    case SqlType::Clob: return "clob";
    case SqlType::Boolean: return "boolean";
  }
  return "unknown";
}

// Number and Boolean both map to Float, and Clob maps to Memo.
dbe::FieldType ToFieldType(SqlType type) {
  switch (type) {
    case SqlType::Text: return dbe::FieldType::String;
    case SqlType::Number: return dbe::FieldType::Float;
    case SqlType::Date: return dbe::FieldType::DateTime;
    case SqlType::Blob: return dbe::FieldType::Blob;
    case SqlType::Clob: return dbe::FieldType::Memo;
    case SqlType::Boolean: return dbe::FieldType::Float;
    case SqlType::Unknown: return dbe::FieldType::Unknown;
  }
  return dbe::FieldType::Unknown;
}

// Everything from the first '(' on is ignored and spaces are dropped before matching, so "varchar2
// (30)" gives VARCHAR2 and NUMBER(10,2) gives NUMBER, while "DOUBLE PRECISION" becomes
// DOUBLEPRECISION and falls to Unknown.
SqlType FromDeclaredType(const std::string& declared) {
  std::string upper;
  for (char c : declared) {
    if (c == '(') break;
    if (c != ' ') upper.push_back(static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c));
  }
  // "TIMESTAMP(6)" matches as TIMESTAMP, but "TIMESTAMP WITH TIME ZONE" collapses to one word and
  // is Unknown.
  if (upper == "DATE" || upper == "DATETIME" || upper == "TIMESTAMP") return SqlType::Date;
  if (upper == "BLOB") return SqlType::Blob;
  if (upper == "CLOB" || upper == "NCLOB") return SqlType::Clob;
  // Any name containing CHAR counts as text: CHAR, VARCHAR2, NCHAR and NVARCHAR2 alike.
  if (upper.find("CHAR") != std::string::npos || upper == "TEXT") return SqlType::Text;
  if (upper == "NUMBER" || upper == "INTEGER" || upper == "INT" || upper == "SMALLINT" || upper == "FLOAT" ||
      upper == "REAL" || upper == "NUMERIC" || upper == "DOUBLE" || upper == "DECIMAL")
    return SqlType::Number;
  return SqlType::Unknown;
}

}  // namespace orasql
