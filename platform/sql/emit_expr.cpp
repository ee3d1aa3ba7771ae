// Emitting expressions: names resolved through the scopes, Oracle's
// implicit conversions made explicit, NULL rules of '' and ||, decimal
// division. Native operators wherever the types allow them.
#include <cmath>
#include <cstdlib>

#include "platform/db/date_time.h"
#include "platform/sql/emitter_impl.h"
#include "platform/sql/oracle_format.h"

namespace orasql {
namespace {

// is_null lets Convert pass the fragment through untouched and lets Concat drop it; the type
// records what the NULL stands for, as Text for Oracle's ''.
Frag Null(SqlType type = SqlType::Unknown) {
  Frag f;
  f.sql = "NULL";
  f.is_null = true;
  f.type = type;
  return f;
}

// Marked not atomic, unlike Atom, for fragments built from operators that callers embed through
// Operand().
Frag Compound(std::string sql, SqlType type) {
  Frag f;
  f.sql = std::move(sql);
  f.type = type;
  f.atomic = false;
  return f;
}

Frag Atom(std::string sql, SqlType type) {
  Frag f;
  f.sql = std::move(sql);
  f.type = type;
  return f;
}

// An Oracle number in text, as TO_NUMBER reads it ("007", " 1.5 ", "-2e3"); nullopt when it is none.
std::optional<std::string> AsNumberText(const std::string& text) {
  // Only spaces and tabs are trimmed; text that is blank or all blanks gives nullopt.
  size_t b = text.find_first_not_of(" \t");
  if (b == std::string::npos) return std::nullopt;
  size_t e = text.find_last_not_of(" \t");
  std::string t = text.substr(b, e - b + 1);
  char* end = nullptr;
  // strtod must consume the whole trimmed text, and the character check then rejects forms strtod
  // also accepts, such as INF, NAN or hexadecimal.
  std::strtod(t.c_str(), &end);
  if (end != t.c_str() + t.size()) return std::nullopt;
  for (char c : t)
    if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
      return std::nullopt;
  // Leading zeros would make SQLite read an octal-looking literal as decimal anyway; strip them for clarity.
  std::string sign;
  if (t[0] == '-' || t[0] == '+') {
    if (t[0] == '-') sign = "-";
    t = t.substr(1);
  }
  // Strips leading zeros but keeps one before a non-digit: "007" gives "7", "000.5" gives "0.5"; a
  // leading '+' is dropped, "-007" gives "-7".
  size_t z = 0;
  while (z + 1 < t.size() && t[z] == '0' && std::isdigit(static_cast<unsigned char>(t[z + 1]))) ++z;
  return sign + NumberLiteral(t.substr(z));
}

// True only for 1 to 15 plain digits: "12" qualifies, "1.5", "1e3" and "-3" do not.
bool IsWholeLiteral(const Frag& f) {
  if (!f.is_literal || f.type != SqlType::Number || f.literal.empty() || f.literal.size() > 15) return false;
  for (char c : f.literal)
    if (c < '0' || c > '9') return false;
  return true;
}

bool IsComparison(BinaryOp op) {
  return op == BinaryOp::Eq || op == BinaryOp::Ne || op == BinaryOp::Lt || op == BinaryOp::Le ||
         op == BinaryOp::Gt || op == BinaryOp::Ge;
}


}  // namespace

std::string UpperAscii(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

std::string LowerAscii(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// Completes a bare decimal point for the target: ".5" becomes "0.5", "5." becomes "5.0".
std::string NumberLiteral(const std::string& text) {
  std::string t = text;
  if (!t.empty() && t.front() == '.') t = "0" + t;
  if (!t.empty() && t.back() == '.') t += "0";
  return t;
}

// Doubles each embedded double quote: a"b becomes "a""b".
std::string QuotedIdent(const std::string& name) {
  std::string out = "\"";
  for (char c : name) {
    out += c;
    if (c == '"') out += '"';
  }
  return out + "\"";
}

// Doubles each embedded single quote: O'Brien becomes 'O''Brien'.
std::string TextLiteral(const std::string& text) {
  std::string out = "'";
  for (char c : text) {
    out += c;
    if (c == '\'') out += '\'';
  }
  return out + "'";
}

// Visits direct children only and does not recurse; subqueries of IN, EXISTS and scalar subqueries
// are not visited, and leaf kinds have no children.
void ForEachChild(const Expr& e, const std::function<void(const Expr&)>& fn) {
  switch (e.kind) {
    case ExprKind::Unary: fn(*static_cast<const UnaryExpr&>(e).operand); break;
    case ExprKind::Binary:
      fn(*static_cast<const BinaryExpr&>(e).left);
      fn(*static_cast<const BinaryExpr&>(e).right);
      break;
    case ExprKind::Call: {
      auto& c = static_cast<const CallExpr&>(e);
      for (auto& a : c.args) fn(*a);
      for (auto& o : c.within_group) fn(*o.expr);
      if (c.over) {
        for (auto& p : c.over->partition_by) fn(*p);
        for (auto& o : c.over->order_by) fn(*o.expr);
      }
      break;
    }
    case ExprKind::Case: {
      auto& c = static_cast<const CaseExpr&>(e);
      if (c.operand) fn(*c.operand);
      for (auto& [w, t] : c.whens) {
        fn(*w);
        fn(*t);
      }
      if (c.otherwise) fn(*c.otherwise);
      break;
    }
    case ExprKind::In: {
      auto& in = static_cast<const InExpr&>(e);
      fn(*in.operand);
      for (auto& x : in.list) fn(*x);
      break;
    }
    case ExprKind::Between: {
      auto& b = static_cast<const BetweenExpr&>(e);
      fn(*b.operand);
      fn(*b.low);
      fn(*b.high);
      break;
    }
    case ExprKind::Like: {
      auto& l = static_cast<const LikeExpr&>(e);
      fn(*l.operand);
      fn(*l.pattern);
      if (l.escape) fn(*l.escape);
      break;
    }
    case ExprKind::IsNull: fn(*static_cast<const IsNullExpr&>(e).operand); break;
    default: break;
  }
}

Frag Emitter::Spell(const std::string& what, const std::vector<Frag>& args, SqlType type) const {
  return Atom(target_.Function(what, args), type);
}

SqlType Emitter::BindType(const std::string& name) const {
  auto it = bind_types_.find(UpperAscii(name));
  return it == bind_types_.end() ? SqlType::Unknown : it->second;
}

void Emitter::NoteBind(const Frag& f, SqlType type) {
  // emplace keeps the first type recorded for a bind; Unknown and Boolean are never recorded.
  if (f.is_bind && type != SqlType::Unknown && type != SqlType::Boolean) bind_types_.emplace(f.bind, type);
}

// NoteBind runs before any conversion, so a bind records the type the context asks for rather than
// its own.
Frag Emitter::Convert(Frag f, SqlType type) {
  if (f.is_null || type == SqlType::Unknown || f.type == type) return f;
  NoteBind(f, type);
  switch (type) {
    case SqlType::Number:
      // A text literal that reads as a number folds at emit time: '007' becomes 7; a negative
      // result is marked not atomic so it is embedded through Operand().
      if (f.is_literal && f.type == SqlType::Text) {
        if (auto number = AsNumberText(f.literal)) {
          Frag n = Atom(*number, SqlType::Number);
          n.is_literal = true;
          n.literal = *number;
          n.atomic = (*number)[0] != '-';
          return n;
        }
      }
      // Text, Unknown and Clob go through TO_NUMBER at run time; any other type is returned
      // unchanged.
      if (f.type == SqlType::Text || f.type == SqlType::Unknown || f.type == SqlType::Clob)
        return Spell("TO_NUMBER", {f}, SqlType::Number);
      return f;
    case SqlType::Date:
      if (f.is_literal && f.type == SqlType::Text) {
        // A text literal FromIso accepts becomes a date literal; other text and Unknown go through
        // TO_DATE.
        if (auto date = dbe::DateTime::FromIso(f.literal)) return Atom(target_.DateLiteral(date->ToIso()), SqlType::Date);
      }
      if (f.type == SqlType::Text || f.type == SqlType::Unknown) return Spell("TO_DATE", {f}, SqlType::Date);
      return f;
    case SqlType::Text:
      if (f.type == SqlType::Number) {
        if (f.is_literal) {
          // A numeric literal is turned into text here, through strtod and NumberToText, rather
          // than by a run-time call.
          Frag t = Atom(TextLiteral(NumberToText(std::strtod(f.literal.c_str(), nullptr))), SqlType::Text);
          t.is_literal = true;
          return t;
        }
        return Spell("NUM_TO_CHAR", {f}, SqlType::Text);
      }
      if (f.type == SqlType::Date) return Spell("DATE_TO_CHAR", {f}, SqlType::Text);
      // Clob is relabelled Text without a call.
      if (f.type == SqlType::Clob) f.type = SqlType::Text;
      return f;
    default:
      return f;
  }
}

// Number is tried before Date, and only one side is converted: 5 = '5' converts the text, a date
// against text converts the text to a date.
void Emitter::Coerce(Frag& a, Frag& b) {
  // Oracle converts text to number, and text to date, when it compares them.
  for (SqlType target : {SqlType::Number, SqlType::Date}) {
    if (a.type == target && b.type != target) {
      b = Convert(std::move(b), target);
      return;
    }
    if (b.type == target && a.type != target) {
      a = Convert(std::move(a), target);
      return;
    }
  }
  // Reached only when no conversion happened; a bind compared with text is then noted as Text.
  if (a.type == SqlType::Text) NoteBind(b, SqlType::Text);
  if (b.type == SqlType::Text) NoteBind(a, SqlType::Text);
}

Frag Emitter::Expr(const orasql::Expr& e, Scope& scope) {
  switch (e.kind) {
    case ExprKind::Literal: {
      auto& l = static_cast<const LiteralExpr&>(e);
      switch (l.literal) {
        case LiteralExpr::Kind::Null: return Null();
        case LiteralExpr::Kind::Number: {
          Frag f = Atom(NumberLiteral(l.text), SqlType::Number);
          f.is_literal = true;
          f.not_null = true;
          f.literal = l.text;
          return f;
        }
        case LiteralExpr::Kind::Date: {
          auto date = dbe::DateTime::FromIso(l.text);
          // A DATE literal must be exactly ten characters and parse through FromIso.
          if (!date || l.text.size() != 10) Fail("invalid DATE literal", l.pos);
          return Atom(target_.DateLiteral(date->ToIso()), SqlType::Date);
        }
        case LiteralExpr::Kind::String: {
          if (l.text.empty()) return Null(SqlType::Text);  // Oracle's '' is NULL
          Frag f = Atom(TextLiteral(l.text), SqlType::Text);
          f.is_literal = true;
          f.not_null = true;
          f.literal = l.text;
          return f;
        }
      }
      return Null();
    }
    case ExprKind::Bind: {
      auto& b = static_cast<const BindExpr&>(e);
      // A typed target writes each bind in the type a first pass of the statement gave it.
      const std::string bind = UpperAscii(b.name);
      // known_binds_ holds the types of a first pass by upper-case name; bind_written keeps the
      // spelling the statement used.
      auto known = known_binds_.find(bind);
      const SqlType type = known == known_binds_.end() ? SqlType::Unknown : known->second;
      Frag f = Atom(target_.Bind(b.name, type), type);
      f.is_bind = true;
      f.bind = bind;
      f.bind_written = b.name;
      return f;
    }
    case ExprKind::Name: return Name(static_cast<const NameExpr&>(e), scope);
    case ExprKind::Pseudo:
      switch (static_cast<const PseudoExpr&>(e).pseudo) {
        case PseudoExpr::Kind::Sysdate: return Spell("SYSDATE", {}, SqlType::Date);
        case PseudoExpr::Kind::User: return Spell("USER", {}, SqlType::Text);
        case PseudoExpr::Kind::Rownum: {
          // ROWNUM and LEVEL need the expression the enclosing query put in the scope; without it
          // the construct fails.
          if (scope.rownum.empty()) Fail("unsupported construct ROWNUM outside a query", e.pos);
          Frag f = Atom(scope.rownum, SqlType::Number);
          f.not_null = true;
          return f;
        }
        case PseudoExpr::Kind::Level: {
          if (scope.level.empty()) Fail("ORA-01788: CONNECT BY clause required in this query block", e.pos);
          Frag f = Atom(scope.level, SqlType::Number);
          f.not_null = true;
          return f;
        }
        case PseudoExpr::Kind::IsLeaf: return HierarchyColumn(e, "CONNECT_BY_ISLEAF");
        case PseudoExpr::Kind::IsCycle: return HierarchyColumn(e, "CONNECT_BY_ISCYCLE");
      }
      return Null();
    case ExprKind::Unary: {
      auto& u = static_cast<const UnaryExpr&>(e);
      // With a prior scope, PRIOR evaluates its operand against the parent row's names; otherwise
      // it becomes a hierarchy column.
      if (u.op == UnaryOp::Prior) return scope.prior ? Expr(*u.operand, *scope.prior) : HierarchyColumn(e, "PRIOR");
      if (u.op == UnaryOp::ConnectByRoot) return HierarchyColumn(e, "CONNECT_BY_ROOT");
      Frag operand = Expr(*u.operand, scope);
      // NOT takes its operand as it is; unary plus and minus first convert it to Number, and plus
      // then returns it bare.
      if (u.op == UnaryOp::Not) return Compound("NOT " + operand.Operand(), SqlType::Boolean);
      operand = Convert(std::move(operand), SqlType::Number);
      if (u.op == UnaryOp::Plus) return operand;
      return Compound("-" + operand.Operand(), SqlType::Number);
    }
    case ExprKind::Binary: return Binary(static_cast<const BinaryExpr&>(e), scope);
    case ExprKind::Call:
      if (IsConnectByPath(static_cast<const CallExpr&>(e))) return HierarchyColumn(e, "SYS_CONNECT_BY_PATH");
      return Call(static_cast<const CallExpr&>(e), scope);
    case ExprKind::Case: return Case(static_cast<const CaseExpr&>(e), scope);
    case ExprKind::In: {
      auto& in = static_cast<const InExpr&>(e);
      Frag operand = Expr(*in.operand, scope);
      std::string list;
      if (in.subquery) {
        list = Query(*in.subquery, &scope).sql;
      } else {
        std::vector<Frag> items;
        for (auto& item : in.list) items.push_back(Expr(*item, scope));
        // For a text or untyped operand the comparison type is taken from the items, the last
        // Number or Date item winning: x IN ('a', 1) with x text compares as Number.
        SqlType target = operand.type;
        if (target == SqlType::Unknown || target == SqlType::Text) {
          for (auto& item : items)
            if (item.type == SqlType::Number || item.type == SqlType::Date) target = item.type;
          if (target != operand.type) operand = Convert(std::move(operand), target);
        }
        for (auto& item : items) {
          if (target == SqlType::Number || target == SqlType::Date) item = Convert(std::move(item), target);
          else NoteBind(item, operand.type);
          if (!list.empty()) list += ", ";
          list += item.sql;
        }
      }
      return Compound(operand.Operand() + (in.negated ? " NOT IN (" : " IN (") + list + ")", SqlType::Boolean);
    }
    case ExprKind::Exists:
      return Compound("EXISTS (" + Query(*static_cast<const ExistsExpr&>(e).subquery, &scope).sql + ")",
                      SqlType::Boolean);
    case ExprKind::Between: {
      auto& b = static_cast<const BetweenExpr&>(e);
      Frag operand = Expr(*b.operand, scope);
      Frag low = Expr(*b.low, scope);
      Frag high = Expr(*b.high, scope);
      // Three pairwise coercions so operand and both bounds end in one type; a text operand with a
      // number low bound is converted by the first.
      Coerce(operand, low);
      Coerce(operand, high);
      Coerce(low, high);
      return Compound(operand.Operand() + (b.negated ? " NOT BETWEEN " : " BETWEEN ") + low.Operand() + " AND " +
                          high.Operand(),
                      SqlType::Boolean);
    }
    case ExprKind::Like: {
      auto& l = static_cast<const LikeExpr&>(e);
      // Both sides become text for LIKE; without ESCAPE the target adds its own NoLikeEscape()
      // clause.
      Frag operand = Convert(Expr(*l.operand, scope), SqlType::Text);
      Frag pattern = Convert(Expr(*l.pattern, scope), SqlType::Text);
      NoteBind(pattern, SqlType::Text);
      NoteBind(operand, SqlType::Text);
      std::string sql = operand.Operand() + (l.negated ? " NOT LIKE " : " LIKE ") + pattern.Operand();
      if (l.escape) sql += " ESCAPE " + Convert(Expr(*l.escape, scope), SqlType::Text).Operand();
      else sql += target_.NoLikeEscape();
      return Compound(sql, SqlType::Boolean);
    }
    case ExprKind::IsNull: {
      auto& n = static_cast<const IsNullExpr&>(e);
      Frag operand = Expr(*n.operand, scope);
      return Compound(operand.Operand() + (n.negated ? " IS NOT NULL" : " IS NULL"), SqlType::Boolean);
    }
    case ExprKind::Subquery: {
      QueryOut q = Query(*static_cast<const SubqueryExpr&>(e).query, &scope);
      // A scalar subquery must yield exactly one column, whose type becomes the fragment's.
      if (q.columns.size() != 1) Fail("subquery used as a value returns more than one column", e.pos);
      return Atom("(" + q.sql + ")", q.columns[0].type);
    }
  }
  return Null();
}

Frag Emitter::Binary(const BinaryExpr& e, Scope& scope) {
  // Concat is checked before the operands are evaluated, since it evaluates and flattens the whole
  // chain itself.
  if (e.op == BinaryOp::Concat) return Concat(e, scope);
  Frag a = Expr(*e.left, scope);
  Frag b = Expr(*e.right, scope);
  if (e.op == BinaryOp::And || e.op == BinaryOp::Or)
    return Compound(a.Operand() + (e.op == BinaryOp::And ? " AND " : " OR ") + b.Operand(), SqlType::Boolean);
  if (IsComparison(e.op)) {
    Coerce(a, b);
    return Compound(a.Operand() + " " + BinaryOpText(e.op) + " " + b.Operand(), SqlType::Boolean);
  }
  // Date arithmetic: date ± days, date − date in days.
  if (e.op == BinaryOp::Add || e.op == BinaryOp::Sub) {
    // date − date gives days through DATE_DIFF; date ± n and n + date go through DATE_ADD. n −
    // date matches neither and falls through to number arithmetic.
    if (a.type == SqlType::Date && b.type == SqlType::Date && e.op == BinaryOp::Sub)
      return Spell("DATE_DIFF", {a, b}, SqlType::Number);
    if (a.type == SqlType::Date || (b.type == SqlType::Date && e.op == BinaryOp::Add)) {
      Frag& date = a.type == SqlType::Date ? a : b;
      Frag days = Convert(a.type == SqlType::Date ? b : a, SqlType::Number);
      // Subtraction negates the days: d − 3 becomes DATE_ADD(d, -3).
      if (e.op == BinaryOp::Sub) days = Compound("-" + days.Operand(), SqlType::Number);
      return Spell("DATE_ADD", {date, days}, SqlType::Date);
    }
  }
  a = Convert(std::move(a), SqlType::Number);
  b = Convert(std::move(b), SqlType::Number);
  if (e.op == BinaryOp::Div) {
    // Oracle divides in decimal and refuses a zero divisor; SQLite divides
    // integers as integers and gives NULL for zero. On an engine of decimal
    // numbers a literal divisor other than zero needs only to be made a real number.
    if (b.is_literal && std::strtod(b.literal.c_str(), nullptr) != 0 && target_.NativeDecimal()) {
      std::string divisor = b.sql;
      if (divisor.find_first_of(".eE") == std::string::npos) divisor += ".0";
      return Compound(a.Operand() + " / " + divisor, SqlType::Number);
    }
    return Spell("DIV", {a, b}, SqlType::Number);
  }
  // NUMBER arithmetic is decimal: on an engine of doubles through the run
  // time, but for whole literals, which the engine adds and multiplies exactly.
  if (!target_.NativeDecimal() && !(IsWholeLiteral(a) && IsWholeLiteral(b))) {
    Frag f = Spell(e.op == BinaryOp::Add ? "ADD" : e.op == BinaryOp::Sub ? "SUB" : "MUL", {a, b}, SqlType::Number);
    // The result is known non-NULL only when both operands are.
    f.not_null = a.not_null && b.not_null;
    return f;
  }
  Frag f = Compound(a.Operand() + " " + BinaryOpText(e.op) + " " + b.Operand(), SqlType::Number);
  f.not_null = a.not_null && b.not_null;
  return f;
}

Frag Emitter::Concat(const BinaryExpr& e, Scope& scope) {
  // Flatten the chain: a || b || c.
  std::vector<const orasql::Expr*> operands;
  // Recurses through nested || on both sides, so (a || b) || c gives the operands a, b, c in
  // order.
  std::function<void(const orasql::Expr&)> collect = [&](const orasql::Expr& x) {
    if (x.kind == ExprKind::Binary && static_cast<const BinaryExpr&>(x).op == BinaryOp::Concat) {
      collect(*static_cast<const BinaryExpr&>(x).left);
      collect(*static_cast<const BinaryExpr&>(x).right);
    } else {
      operands.push_back(&x);
    }
  };
  collect(e);
  // Oracle's || skips NULL operands, and an empty result is NULL again.
  std::string sql;
  bool never_empty = false;
  for (const orasql::Expr* x : operands) {
    Frag f = Expr(*x, scope);
    // A NULL operand is left out entirely; a non-literal one is wrapped in COALESCE so its NULL
    // adds nothing.
    if (f.is_null) continue;
    NoteBind(f, SqlType::Text);
    f = Convert(std::move(f), SqlType::Text);
    if (!sql.empty()) sql += " || ";
    if (f.is_literal) {
      sql += f.sql;
      never_empty = true;
    } else {
      // Example: a || NULL || 'x' becomes "COALESCE(a, '') || 'x'", non-NULL because of the
      // literal.
      sql += "COALESCE(" + f.sql + ", '')";
    }
  }
  // Every operand NULL gives a text NULL; without a literal part NULLIF makes an empty result NULL
  // again.
  if (sql.empty()) return Null(SqlType::Text);
  if (never_empty) {
    Frag f = Compound(sql, SqlType::Text);
    f.not_null = true;  // a literal part makes it never empty, so never NULL
    return f;
  }
  return Atom("NULLIF(" + sql + ", '')", SqlType::Text);
}

Frag Emitter::Case(const CaseExpr& e, Scope& scope) {
  std::string head = "CASE";
  std::vector<std::string> conditions;
  std::vector<Frag> results;
  if (e.operand) {
    Frag operand = Expr(*e.operand, scope);
    std::vector<Frag> values;
    // Simple CASE: the comparison type starts as the operand's and, if that is text or unknown,
    // the last Number or Date WHEN value raises it; operand and values are all converted to it.
    SqlType compare = operand.type;
    for (auto& w : e.whens) {
      values.push_back(Expr(*w.first, scope));
      if (compare == SqlType::Unknown || compare == SqlType::Text)
        if (values.back().type == SqlType::Number || values.back().type == SqlType::Date) compare = values.back().type;
    }
    operand = Convert(std::move(operand), compare);
    head += " " + operand.Operand();
    for (auto& v : values) conditions.push_back(Convert(std::move(v), compare).Operand());
  } else {
    // Searched CASE: each WHEN condition is emitted as it stands.
    for (auto& w : e.whens) conditions.push_back(Expr(*w.first, scope).Operand());
  }
  // WHEN results come first and ELSE last, so results[i] pairs with conditions[i] and back() is
  // the ELSE.
  for (auto& w : e.whens) results.push_back(Expr(*w.second, scope));
  if (e.otherwise) results.push_back(Expr(*e.otherwise, scope));
  // Oracle demands one type of all results: the first that has one.
  SqlType type = SqlType::Unknown;
  // If no result has a known type, type stays Unknown and Convert returns each result unchanged.
  for (auto& r : results)
    if (!r.is_null && r.type != SqlType::Unknown) {
      type = r.type;
      break;
    }
  std::string sql = head;
  for (size_t i = 0; i < conditions.size(); ++i)
    sql += " WHEN " + conditions[i] + " THEN " + Convert(results[i], type).Operand();
  if (e.otherwise) sql += " ELSE " + Convert(results.back(), type).Operand();
  sql += " END";
  return Atom(sql, type);
}

}  // namespace orasql
