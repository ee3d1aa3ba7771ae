// The Oracle printer: one line per statement, parentheses only where the
// precedence needs them.
#include "platform/sql/printer.h"

namespace orasql {
namespace {

int Precedence(const Expr& e) {
  if (e.kind == ExprKind::Binary) {
    switch (static_cast<const BinaryExpr&>(e).op) {
      case BinaryOp::Or: return 1;
      case BinaryOp::And: return 2;
      case BinaryOp::Eq: case BinaryOp::Ne: case BinaryOp::Lt:
      case BinaryOp::Le: case BinaryOp::Gt: case BinaryOp::Ge: return 4;
      case BinaryOp::Add: case BinaryOp::Sub: case BinaryOp::Concat: return 5;
      case BinaryOp::Mul: case BinaryOp::Div: return 6;
    }
  }
  if (e.kind == ExprKind::Unary) return static_cast<const UnaryExpr&>(e).op == UnaryOp::Not ? 3 : 7;
  if (e.kind == ExprKind::In || e.kind == ExprKind::Between || e.kind == ExprKind::Like ||
      e.kind == ExprKind::IsNull)
    return 4;
  return 8;
}

class Printer {
 public:
  std::string out;

  void Ident(const orasql::Ident& id) { out += PrintIdent(id); }
  void Names(const std::vector<orasql::Ident>& parts) {
    for (size_t i = 0; i < parts.size(); ++i) {
      if (i) out += '.';
      Ident(parts[i]);
    }
  }

  // Prints `e` in a place that needs precedence `min` at least.
  void Operand(const Expr& e, int min) {
    bool parens = Precedence(e) < min;
    if (parens) out += '(';
    Expr(e);
    if (parens) out += ')';
  }

  void Expr(const orasql::Expr& e) {
    switch (e.kind) {
      case ExprKind::Literal: {
        auto& l = static_cast<const LiteralExpr&>(e);
        if (l.literal == LiteralExpr::Kind::Null) out += "NULL";
        else if (l.literal == LiteralExpr::Kind::Number) out += l.text;
        else if (l.literal == LiteralExpr::Kind::Date) out += "DATE " + QuoteString(l.text);
        else out += QuoteString(l.text);
        return;
      }
      case ExprKind::Bind: out += ':' + static_cast<const BindExpr&>(e).name; return;
      case ExprKind::Name: {
        auto& n = static_cast<const NameExpr&>(e);
        Names(n.parts);
        if (n.outer_join) out += "(+)";
        return;
      }
      case ExprKind::Pseudo:
        switch (static_cast<const PseudoExpr&>(e).pseudo) {
          case PseudoExpr::Kind::Sysdate: out += "SYSDATE"; break;
          case PseudoExpr::Kind::User: out += "USER"; break;
          case PseudoExpr::Kind::Rownum: out += "ROWNUM"; break;
          case PseudoExpr::Kind::Level: out += "LEVEL"; break;
          case PseudoExpr::Kind::IsLeaf: out += "CONNECT_BY_ISLEAF"; break;
          case PseudoExpr::Kind::IsCycle: out += "CONNECT_BY_ISCYCLE"; break;
        }
        return;
      case ExprKind::Unary: {
        auto& u = static_cast<const UnaryExpr&>(e);
        switch (u.op) {
          case UnaryOp::Not: out += "NOT "; break;
          case UnaryOp::Neg: out += '-'; break;
          case UnaryOp::Plus: out += '+'; break;
          case UnaryOp::Prior: out += "PRIOR "; break;
          case UnaryOp::ConnectByRoot: out += "CONNECT_BY_ROOT "; break;
        }
        // "- -x" must not print as "--x", which starts a comment.
        if ((u.op == UnaryOp::Neg || u.op == UnaryOp::Plus) && u.operand->kind == ExprKind::Unary) out += ' ';
        Operand(*u.operand, Precedence(u));
        return;
      }
      case ExprKind::Binary: {
        auto& b = static_cast<const BinaryExpr&>(e);
        int p = Precedence(b);
        Operand(*b.left, p);
        out += ' ';
        out += BinaryOpText(b.op);
        out += ' ';
        Operand(*b.right, p + 1);  // left-associative: an equal right operand keeps its parentheses
        return;
      }
      case ExprKind::Call: Call(static_cast<const CallExpr&>(e)); return;
      case ExprKind::Case: {
        auto& c = static_cast<const CaseExpr&>(e);
        out += "CASE";
        if (c.operand) {
          out += ' ';
          Expr(*c.operand);
        }
        for (auto& [when, then] : c.whens) {
          out += " WHEN ";
          Expr(*when);
          out += " THEN ";
          Expr(*then);
        }
        if (c.otherwise) {
          out += " ELSE ";
          Expr(*c.otherwise);
        }
        out += " END";
        return;
      }
      case ExprKind::In: {
        auto& in = static_cast<const InExpr&>(e);
        Operand(*in.operand, 5);
        out += in.negated ? " NOT IN (" : " IN (";
        if (in.subquery) {
          Query(*in.subquery);
        } else {
          for (size_t i = 0; i < in.list.size(); ++i) {
            if (i) out += ", ";
            Expr(*in.list[i]);
          }
        }
        out += ')';
        return;
      }
      case ExprKind::Exists:
        out += "EXISTS (";
        Query(*static_cast<const ExistsExpr&>(e).subquery);
        out += ')';
        return;
      case ExprKind::Between: {
        auto& b = static_cast<const BetweenExpr&>(e);
        Operand(*b.operand, 5);
        out += b.negated ? " NOT BETWEEN " : " BETWEEN ";
        Operand(*b.low, 5);
        out += " AND ";
        Operand(*b.high, 5);
        return;
      }
      case ExprKind::Like: {
        auto& l = static_cast<const LikeExpr&>(e);
        Operand(*l.operand, 5);
        out += l.negated ? " NOT LIKE " : " LIKE ";
        Operand(*l.pattern, 5);
        if (l.escape) {
          out += " ESCAPE ";
          Operand(*l.escape, 5);
        }
        return;
      }
      case ExprKind::IsNull: {
        auto& n = static_cast<const IsNullExpr&>(e);
        Operand(*n.operand, 5);
        out += n.negated ? " IS NOT NULL" : " IS NULL";
        return;
      }
      case ExprKind::Subquery:
        out += '(';
        Query(*static_cast<const SubqueryExpr&>(e).query);
        out += ')';
        return;
    }
  }

  void Call(const CallExpr& c) {
    Names(c.name);
    out += '(';
    if (!c.keyword.empty() && !c.trim_from) {  // EXTRACT(field FROM x)
      out += c.keyword + " FROM ";
      Expr(*c.args[0]);
      out += ')';
      return;
    }
    if (c.trim_from) {  // TRIM([side] [set] FROM x)
      if (!c.keyword.empty()) out += c.keyword + ' ';
      if (c.args.size() == 2) {
        Expr(*c.args[0]);
        out += ' ';
      }
      out += "FROM ";
      Expr(*c.args.back());
      out += ')';
      return;
    }
    if (!c.cast_type.empty()) {  // CAST(x AS type)
      Expr(*c.args[0]);
      out += " AS " + c.cast_type;
      for (size_t i = 0; i < c.cast_args.size(); ++i) out += (i ? "," : "(") + std::to_string(c.cast_args[i]);
      out += c.cast_args.empty() ? ")" : "))";
      return;
    }
    if (c.star) out += '*';
    if (c.distinct) out += "DISTINCT ";
    for (size_t i = 0; i < c.args.size(); ++i) {
      if (i) out += ", ";
      Expr(*c.args[i]);
    }
    out += ')';
    if (!c.within_group.empty()) {
      out += " WITHIN GROUP (";
      OrderBy(c.within_group);
      out += ')';
    }
    if (c.over) {
      out += " OVER (";
      bool space = false;
      if (!c.over->partition_by.empty()) {
        out += "PARTITION BY ";
        for (size_t i = 0; i < c.over->partition_by.size(); ++i) {
          if (i) out += ", ";
          Expr(*c.over->partition_by[i]);
        }
        space = true;
      }
      if (!c.over->order_by.empty()) {
        if (space) out += ' ';
        OrderBy(c.over->order_by);
      }
      out += ')';
    }
  }

  void OrderBy(const std::vector<OrderItem>& items) {
    out += "ORDER BY ";
    OrderItems(items);
  }
  void OrderItems(const std::vector<OrderItem>& items) {
    for (size_t i = 0; i < items.size(); ++i) {
      if (i) out += ", ";
      Expr(*items[i].expr);
      if (items[i].descending) out += " DESC";
      if (items[i].nulls == OrderItem::Nulls::First) out += " NULLS FIRST";
      if (items[i].nulls == OrderItem::Nulls::Last) out += " NULLS LAST";
    }
  }

  void Query(const orasql::Query& q) {
    for (size_t i = 0; i < q.with.size(); ++i) {
      out += i ? ", " : "WITH ";
      Ident(q.with[i].name);
      out += " AS (";
      Query(*q.with[i].query);
      out += ')';
    }
    if (!q.with.empty()) out += ' ';
    if (q.kind == QueryKind::SetOp) {
      auto& s = static_cast<const SetOp&>(q);
      Branch(*s.left);
      out += ' ';
      out += SetOpText(s.op);
      out += ' ';
      // Set operations associate to the left; a right branch that is itself one keeps its parentheses.
      if (s.right->kind == QueryKind::SetOp) {
        out += '(';
        Query(*s.right);
        out += ')';
      } else {
        Branch(*s.right);
      }
    } else {
      Select(static_cast<const orasql::Select&>(q));
    }
    if (!q.order_by.empty()) {
      out += q.order_siblings ? " ORDER SIBLINGS BY " : " ORDER BY ";
      OrderItems(q.order_by);
    }
  }

  // A branch of a set operation: a SELECT with an ORDER BY of its own needs parentheses.
  void Branch(const orasql::Query& q) {
    bool parens = !q.order_by.empty() || !q.with.empty();
    if (parens) out += '(';
    Query(q);
    if (parens) out += ')';
  }

  void Select(const orasql::Select& s) {
    out += "SELECT ";
    if (s.distinct) out += "DISTINCT ";
    for (size_t i = 0; i < s.items.size(); ++i) {
      if (i) out += ", ";
      const SelectItem& item = s.items[i];
      if (item.kind == SelectItem::Kind::Star) {
        out += '*';
      } else if (item.kind == SelectItem::Kind::TableStar) {
        Names(item.star_qualifier);
        out += ".*";
      } else {
        Expr(*item.expr);
        if (item.alias) {
          out += ' ';
          Ident(*item.alias);
        }
      }
    }
    out += " FROM ";
    for (size_t i = 0; i < s.from.size(); ++i) {
      if (i) out += ", ";
      From(*s.from[i]);
    }
    if (s.where) {
      out += " WHERE ";
      Expr(*s.where);
    }
    if (s.start_with) {
      out += " START WITH ";
      Expr(*s.start_with);
    }
    if (s.connect_by) {
      out += s.nocycle ? " CONNECT BY NOCYCLE " : " CONNECT BY ";
      Expr(*s.connect_by);
    }
    if (!s.group_by.empty()) {
      out += " GROUP BY ";
      for (size_t i = 0; i < s.group_by.size(); ++i) {
        if (i) out += ", ";
        Expr(*s.group_by[i]);
      }
    }
    if (s.having) {
      out += " HAVING ";
      Expr(*s.having);
    }
  }

  void TableName(const TableRef& t) {
    if (t.schema) {
      Ident(*t.schema);
      out += '.';
    }
    Ident(t.name);
  }

  void From(const FromItem& f) {
    switch (f.kind) {
      case FromKind::Table:
        TableName(static_cast<const TableRef&>(f));
        break;
      case FromKind::Subquery:
        out += '(';
        Query(*static_cast<const SubqueryRef&>(f).query);
        out += ')';
        break;
      case FromKind::Join: {
        auto& j = static_cast<const JoinRef&>(f);
        From(*j.left);
        out += ' ';
        out += JoinKindText(j.join);
        out += ' ';
        bool parens = j.right->kind == FromKind::Join;
        if (parens) out += '(';
        From(*j.right);
        if (parens) out += ')';
        if (j.on) {
          out += " ON ";
          Expr(*j.on);
        } else if (!j.using_columns.empty()) {
          out += " USING (";
          for (size_t i = 0; i < j.using_columns.size(); ++i) {
            if (i) out += ", ";
            Ident(j.using_columns[i]);
          }
          out += ')';
        }
        return;
      }
    }
    if (f.alias) {
      out += ' ';
      Ident(*f.alias);
    }
  }

  void Statement(const Stmt& s);
  const Stmt* top = nullptr;
};

}  // namespace

std::string PrintIdent(const Ident& ident) {
  if (!ident.quoted) return ident.text;
  std::string out = "\"";
  out += ident.text;
  out += '"';
  return out;
}

std::string QuoteString(const std::string& text) {
  std::string out = "'";
  for (char c : text) {
    out += c;
    if (c == '\'') out += '\'';
  }
  out += '\'';
  return out;
}

std::string PrintExpr(const Expr& expr) {
  Printer p;
  p.Expr(expr);
  return p.out;
}

std::string PrintQuery(const Query& query) {
  Printer p;
  p.Query(query);
  return p.out;
}

void Printer::Statement(const Stmt& s) {
  switch (s.kind) {
    case StmtKind::Query: Query(*static_cast<const QueryStmt&>(s).query); return;
    case StmtKind::Insert: {
      auto& i = static_cast<const InsertStmt&>(s);
      out += "INSERT INTO ";
      TableName(i.table);
      if (i.table.alias) {
        out += ' ';
        Ident(*i.table.alias);
      }
      if (!i.columns.empty()) {
        out += " (";
        for (size_t k = 0; k < i.columns.size(); ++k) {
          if (k) out += ", ";
          Ident(i.columns[k]);
        }
        out += ')';
      }
      if (i.query) {
        out += ' ';
        Query(*i.query);
      } else {
        out += " VALUES (";
        for (size_t k = 0; k < i.values.size(); ++k) {
          if (k) out += ", ";
          Expr(*i.values[k]);
        }
        out += ')';
      }
      return;
    }
    case StmtKind::Update: {
      auto& u = static_cast<const UpdateStmt&>(s);
      out += "UPDATE ";
      TableName(u.table);
      if (u.table.alias) {
        out += ' ';
        Ident(*u.table.alias);
      }
      out += " SET ";
      for (size_t k = 0; k < u.assignments.size(); ++k) {
        if (k) out += ", ";
        Ident(u.assignments[k].first);
        out += " = ";
        Expr(*u.assignments[k].second);
      }
      if (u.where) {
        out += " WHERE ";
        Expr(*u.where);
      }
      return;
    }
    case StmtKind::Delete: {
      auto& d = static_cast<const DeleteStmt&>(s);
      out += d.from_keyword ? "DELETE FROM " : "DELETE ";
      TableName(d.table);
      if (d.table.alias) {
        out += ' ';
        Ident(*d.table.alias);
      }
      if (d.where) {
        out += " WHERE ";
        Expr(*d.where);
      }
      return;
    }
    case StmtKind::Call: Expr(*static_cast<const CallStmt&>(s).call); return;
    case StmtKind::Block: {
      out += "BEGIN";
      const auto& body = static_cast<const BlockStmt&>(s).body;
      if (body.empty()) out += " NULL;";
      for (auto& inner : body) {
        out += ' ';
        Statement(*inner);
        out += ';';
      }
      out += " END";
      if (&s == top) out += ';';
      return;
    }
    case StmtKind::SetRole: {
      auto& r = static_cast<const SetRoleStmt&>(s);
      out += "SET ROLE ";
      Ident(r.role);
      out += " IDENTIFIED BY ";
      Ident(r.password);
      return;
    }
    case StmtKind::CreateTable: {
      auto& c = static_cast<const CreateTableStmt&>(s);
      out += "CREATE TABLE ";
      TableName(c.table);
      out += " (";
      bool first = true;
      for (auto& col : c.columns) {
        if (!first) out += ", ";
        first = false;
        Ident(col.name);
        out += ' ' + col.type.name;
        if (!col.type.args.empty()) {
          out += '(';
          for (size_t k = 0; k < col.type.args.size(); ++k) {
            if (k) out += ',';
            out += std::to_string(col.type.args[k]);
          }
          out += ')';
        }
        if (col.default_value) {
          out += " DEFAULT ";
          Operand(*col.default_value, 5);
        }
        if (col.not_null) out += " NOT NULL";
        if (col.primary_key) out += " PRIMARY KEY";
        if (col.unique) out += " UNIQUE";
      }
      for (auto& k : c.constraints) {
        if (!first) out += ", ";
        first = false;
        if (k.name) {
          out += "CONSTRAINT ";
          Ident(*k.name);
          out += ' ';
        }
        out += k.primary_key ? "PRIMARY KEY (" : "UNIQUE (";
        for (size_t i = 0; i < k.columns.size(); ++i) {
          if (i) out += ", ";
          Ident(k.columns[i]);
        }
        out += ')';
      }
      out += ')';
      return;
    }
    case StmtKind::CreateIndex: {
      auto& c = static_cast<const CreateIndexStmt&>(s);
      out += c.unique ? "CREATE UNIQUE INDEX " : "CREATE INDEX ";
      if (c.schema) {
        Ident(*c.schema);
        out += '.';
      }
      Ident(c.name);
      out += " ON ";
      TableName(c.table);
      out += " (";
      OrderItems(c.items);
      out += ')';
      return;
    }
    case StmtKind::CreateView: {
      auto& c = static_cast<const CreateViewStmt&>(s);
      out += c.or_replace ? "CREATE OR REPLACE VIEW " : "CREATE VIEW ";
      TableName(c.view);
      if (!c.columns.empty()) {
        out += " (";
        for (size_t k = 0; k < c.columns.size(); ++k) {
          if (k) out += ", ";
          Ident(c.columns[k]);
        }
        out += ')';
      }
      out += " AS ";
      Query(*c.query);
      return;
    }
    case StmtKind::Drop: {
      auto& d = static_cast<const DropStmt&>(s);
      out += d.object == DropStmt::Object::Table ? "DROP TABLE " : d.object == DropStmt::Object::View
                                                                       ? "DROP VIEW "
                                                                       : "DROP INDEX ";
      TableName(d.target);
      return;
    }
  }
}

std::string PrintStatement(const Stmt& stmt) {
  Printer p;
  p.top = &stmt;
  p.Statement(stmt);
  return p.out;
}

}  // namespace orasql
