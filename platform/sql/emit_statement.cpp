// Emitting statements: queries with their result columns, DML (DELETE
// without FROM included), anonymous blocks as atomic lists of statements,
// SET ROLE carried out by the front end (its password proved, never sent), and the DDL.
#include "platform/sql/emitter_impl.h"
#include "platform/sql/role_proof.h"

namespace orasql {
namespace {

std::string ColumnList(const Target& target, const std::vector<Ident>& columns) {
  std::string out;
  for (auto& c : columns) out += (out.empty() ? "" : ", ") + target.Ident(c.Name());
  return out;
}

}  // namespace

dbe::Translation Emitter::Statement(const Stmt& stmt) {
  dbe::Translation out;
  out.empty_text_is_null = true;
  switch (stmt.kind) {
    case StmtKind::Query: {
      QueryOut q = Query(*static_cast<const QueryStmt&>(stmt).query, nullptr);
      out.statements.push_back(q.sql);
      out.returns_rows = true;
      for (const ColumnDef& c : q.columns) {
        SqlType type = c.type;
        if (type == SqlType::Unknown && !c.bind.empty()) type = BindType(c.bind);
        out.columns.push_back(dbe::ResultColumn{c.name, ToFieldType(type)});
      }
      return out;
    }
    case StmtKind::Insert:
    case StmtKind::Update:
    case StmtKind::Delete:
    case StmtKind::Call:
      Dml(stmt, out);
      return out;
    case StmtKind::Block:
      Block(static_cast<const BlockStmt&>(stmt), out);
      out.atomic = true;
      return out;
    case StmtKind::SetRole: {
      auto& role = static_cast<const SetRoleStmt&>(stmt);
      // The password goes into no statement and no bound value: the front
      // end proves it to the database in an exchange of its own.
      out.run_itself = [name = role.role.Name(), password = role.password.text](dbe::Connection& connection) {
        EnableRole(connection, name, password);
      };
      out.carries_secret = true;
      return out;
    }
    case StmtKind::CreateTable: CreateTable(static_cast<const CreateTableStmt&>(stmt), out); return out;
    case StmtKind::CreateIndex: CreateIndex(static_cast<const CreateIndexStmt&>(stmt), out); return out;
    case StmtKind::CreateView: CreateView(static_cast<const CreateViewStmt&>(stmt), out); return out;
    case StmtKind::Drop: {
      auto& drop = static_cast<const DropStmt&>(stmt);
      const char* what = drop.object == DropStmt::Object::Table  ? "DROP TABLE "
                         : drop.object == DropStmt::Object::View ? "DROP VIEW "
                                                                 : "DROP INDEX ";
      out.statements.push_back(what + target_.TableName(drop.target));
      return out;
    }
  }
  return out;
}

void Emitter::Dml(const Stmt& stmt, dbe::Translation& out) {
  switch (stmt.kind) {
    case StmtKind::Insert: out.statements.push_back(Insert(static_cast<const InsertStmt&>(stmt))); break;
    case StmtKind::Update: out.statements.push_back(Update(static_cast<const UpdateStmt&>(stmt))); break;
    case StmtKind::Delete: out.statements.push_back(Delete(static_cast<const DeleteStmt&>(stmt))); break;
    case StmtKind::Call: out.statements.push_back(ProcedureCall(static_cast<const CallStmt&>(stmt))); break;
    case StmtKind::Block: Block(static_cast<const BlockStmt&>(stmt), out); break;
    default: Fail("statement not allowed in a block", stmt.pos);
  }
}

void Emitter::Block(const BlockStmt& s, dbe::Translation& out) {
  for (auto& inner : s.body) Dml(*inner, out);
  if (out.statements.empty()) out.statements.push_back(target_.EmptyStatement());
}

std::string Emitter::ProcedureCall(const CallStmt& s) {
  // A procedure runs as a function called for its effect.
  Scope none;
  if (s.call->kind == ExprKind::Name) {
    auto& name = static_cast<const NameExpr&>(*s.call);
    std::string joined;
    for (auto& p : name.parts) joined += (joined.empty() ? "" : ".") + p.Name();
    if (!Catalogue::Instance().Find(joined)) Fail("unknown procedure " + joined, s.pos);
    return "SELECT " + RoutineCall(joined, {}, s.pos).sql;
  }
  auto& call = static_cast<const CallExpr&>(*s.call);
  std::string joined;
  for (auto& p : call.name) joined += (joined.empty() ? "" : ".") + p.Name();
  if (!Catalogue::Instance().Find(joined)) Fail("unknown procedure " + joined, s.pos);
  std::vector<Frag> args;
  for (auto& a : call.args) args.push_back(Expr(*a, none));
  return "SELECT " + RoutineCall(joined, args, s.pos).sql;
}

Scope Emitter::DmlScope(const TableRef& table, std::string& sql) {
  Scope scope;
  Source source = TableSource(table, sql);
  if (source.is_dual) Fail("DML on DUAL", table.pos);
  scope.sources.push_back(std::move(source));
  return scope;
}

std::string Emitter::Insert(const InsertStmt& s) {
  std::string target;
  Scope scope = DmlScope(s.table, target);
  const Source& source = scope.sources[0];
  std::vector<ColumnDef> columns;
  if (s.columns.empty()) {
    columns = source.columns;
  } else {
    for (auto& c : s.columns) {
      auto it = std::find_if(source.columns.begin(), source.columns.end(),
                             [&](const ColumnDef& d) { return UpperAscii(d.name) == UpperAscii(c.Name()); });
      if (it == source.columns.end()) Fail("invalid identifier " + c.Name(), s.pos);
      columns.push_back(*it);
    }
  }
  // SQLite's INSERT takes no alias before the column list in every version; the table name alone is enough.
  std::string sql = "INSERT INTO " + target_.TableName(s.table) + " (";
  for (size_t i = 0; i < columns.size(); ++i) sql += (i ? ", " : "") + target_.Ident(columns[i].name);
  sql += ") ";
  if (s.query) {
    QueryOut q = Query(*s.query, nullptr);
    if (q.columns.size() != columns.size()) Fail("the query gives " + std::to_string(q.columns.size()) +
                                                     " values for " + std::to_string(columns.size()) + " columns",
                                                 s.pos);
    return sql + q.sql;
  }
  if (s.values.size() != columns.size())
    Fail(s.values.size() < columns.size() ? "not enough values" : "too many values", s.pos);
  Scope empty;
  sql += "VALUES (";
  for (size_t i = 0; i < s.values.size(); ++i) {
    // Values take the column's type as Oracle converts them: '7' into a number, text into a date.
    Frag value = Expr(*s.values[i], empty);
    if (columns[i].type == SqlType::Number || columns[i].type == SqlType::Date) value = Convert(std::move(value), columns[i].type);
    sql += (i ? ", " : "") + value.sql;
  }
  return sql + ")";
}

std::string Emitter::Update(const UpdateStmt& s) {
  std::string target;
  Scope scope = DmlScope(s.table, target);
  std::string sql = "UPDATE " + target + " SET ";
  for (size_t i = 0; i < s.assignments.size(); ++i) {
    const std::string name = s.assignments[i].first.Name();
    const Source& source = scope.sources[0];
    auto it = std::find_if(source.columns.begin(), source.columns.end(),
                           [&](const ColumnDef& d) { return UpperAscii(d.name) == UpperAscii(name); });
    if (it == source.columns.end()) Fail("invalid identifier " + name, s.pos);
    Frag value = Expr(*s.assignments[i].second, scope);
    if (it->type == SqlType::Number || it->type == SqlType::Date) value = Convert(std::move(value), it->type);
    sql += (i ? ", " : "") + target_.Ident(it->name) + " = " + value.sql;
  }
  if (s.where) sql += " WHERE " + Expr(*s.where, scope).sql;
  return sql;
}

std::string Emitter::Delete(const DeleteStmt& s) {
  std::string target;
  Scope scope = DmlScope(s.table, target);
  std::string sql = "DELETE FROM " + target;
  if (s.where) sql += " WHERE " + Expr(*s.where, scope).sql;
  return sql;
}

void Emitter::CreateTable(const CreateTableStmt& s, dbe::Translation& out) {
  if (s.table.schema)
    for (std::string& before : target_.BeforeCreateIn(*s.table.schema)) out.statements.push_back(std::move(before));
  std::string sql = "CREATE TABLE " + target_.TableName(s.table) + " (";
  Scope empty;
  for (size_t i = 0; i < s.columns.size(); ++i) {
    const ColumnSpec& c = s.columns[i];
    sql += (i ? ", " : "") + target_.Ident(c.name.Name()) + " " + target_.ColumnType(c.type);
    bool key = c.primary_key;
    for (const TableConstraint& k : s.constraints)
      for (const Ident& column : k.columns) key = key || (k.primary_key && column.Name() == c.name.Name());
    // An Oracle key is never NULL; SQLite would let NULL into a key that is no INTEGER PRIMARY KEY.
    if (c.not_null || key) sql += " NOT NULL";
    if (c.primary_key) sql += " PRIMARY KEY";
    if (c.unique) sql += " UNIQUE";
    if (c.default_value) {
      Frag value = Expr(*c.default_value, empty);
      if (!value.is_literal && !value.is_null && value.sql.find('(') == std::string::npos && value.sql[0] != '-')
        Fail("DEFAULT must be a constant", c.default_value->pos);
      sql += " DEFAULT " + (value.atomic && value.sql.find('(') == std::string::npos ? value.sql : "(" + value.sql + ")");
    }
  }
  for (const TableConstraint& k : s.constraints)
    sql += std::string(", ") + (k.primary_key ? "PRIMARY KEY (" : "UNIQUE (") + ColumnList(target_, k.columns) + ")";
  out.statements.push_back(sql + ")");
}

void Emitter::CreateIndex(const CreateIndexStmt& s, dbe::Translation& out) {
  std::string table;
  Scope scope = DmlScope(s.table, table);
  std::string sql = std::string(s.unique ? "CREATE UNIQUE INDEX " : "CREATE INDEX ") + target_.IndexName(s) + " ON " +
                    target_.TableName(s.table) + " (";
  for (size_t i = 0; i < s.items.size(); ++i) {
    const orasql::Expr& e = *s.items[i].expr;
    if (e.kind != ExprKind::Name || static_cast<const NameExpr&>(e).parts.size() != 1)
      Fail("unsupported construct function-based index", e.pos);
    Resolve(static_cast<const NameExpr&>(e), scope);  // the column must exist
    sql += (i ? ", " : "") + target_.Ident(static_cast<const NameExpr&>(e).parts[0].Name());
    if (s.items[i].descending) sql += " DESC";
  }
  out.statements.push_back(sql + ")");
}

void Emitter::CreateView(const CreateViewStmt& s, dbe::Translation& out) {
  const std::string name = target_.TableName(s.view);
  QueryOut q = Query(*s.query, nullptr);
  if (!s.columns.empty() && s.columns.size() != q.columns.size())
    Fail("the view names " + std::to_string(s.columns.size()) + " columns for " + std::to_string(q.columns.size()),
         s.pos);
  std::string columns;
  for (size_t i = 0; i < q.columns.size(); ++i)
    columns += (i ? ", " : "") + target_.Ident(s.columns.empty() ? q.columns[i].name : s.columns[i].Name());
  if (s.or_replace) {
    out.statements.push_back("DROP VIEW IF EXISTS " + name);
    out.atomic = true;
  }
  out.statements.push_back("CREATE VIEW " + name + " (" + columns + ") AS " + q.sql);
}

}  // namespace orasql
