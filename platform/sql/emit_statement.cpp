// Emitting statements: queries with their result columns, DML (DELETE
// without FROM included), anonymous blocks as atomic lists of statements,
// SET ROLE through a hook with the password as a hidden bind, and the DDL.
#include <set>

#include "platform/sql/emitter_impl.h"

namespace orasql {
namespace {

const std::set<std::string>& SqliteKeywords() {
  static const std::set<std::string> words = {
      "ABORT", "ACTION", "ADD", "AFTER", "ALL", "ALTER", "ALWAYS", "ANALYZE", "AND", "AS", "ASC", "ATTACH",
      "AUTOINCREMENT", "BEFORE", "BEGIN", "BETWEEN", "BY", "CASCADE", "CASE", "CAST", "CHECK", "COLLATE",
      "COLUMN", "COMMIT", "CONFLICT", "CONSTRAINT", "CREATE", "CROSS", "CURRENT", "CURRENT_DATE",
      "CURRENT_TIME", "CURRENT_TIMESTAMP", "DATABASE", "DEFAULT", "DEFERRABLE", "DEFERRED", "DELETE", "DESC",
      "DETACH", "DISTINCT", "DO", "DROP", "EACH", "ELSE", "END", "ESCAPE", "EXCEPT", "EXCLUDE", "EXCLUSIVE",
      "EXISTS", "EXPLAIN", "FAIL", "FILTER", "FIRST", "FOLLOWING", "FOR", "FOREIGN", "FROM", "FULL",
      "GENERATED", "GLOB", "GROUP", "GROUPS", "HAVING", "IF", "IGNORE", "IMMEDIATE", "IN", "INDEX", "INDEXED",
      "INITIALLY", "INNER", "INSERT", "INSTEAD", "INTERSECT", "INTO", "IS", "ISNULL", "JOIN", "KEY", "LAST",
      "LEFT", "LIKE", "LIMIT", "MATCH", "MATERIALIZED", "NATURAL", "NO", "NOT", "NOTHING", "NOTNULL", "NULL",
      "NULLS", "OF", "OFFSET", "ON", "OR", "ORDER", "OTHERS", "OUTER", "OVER", "PARTITION", "PLAN", "PRAGMA",
      "PRECEDING", "PRIMARY", "QUERY", "RAISE", "RANGE", "RECURSIVE", "REFERENCES", "REGEXP", "REINDEX",
      "RELEASE", "RENAME", "REPLACE", "RESTRICT", "RETURNING", "RIGHT", "ROLLBACK", "ROW", "ROWS", "ROWID",
      "SAVEPOINT", "SELECT", "SET", "TABLE", "TEMP", "TEMPORARY", "THEN", "TIES", "TO", "TRANSACTION",
      "TRIGGER", "UNBOUNDED", "UNION", "UNIQUE", "UPDATE", "USING", "VACUUM", "VALUES", "VIEW", "VIRTUAL",
      "WHEN", "WHERE", "WINDOW", "WITH", "WITHOUT", "OID", "_ROWID_"};
  return words;
}

std::string ColumnList(const std::vector<Ident>& columns) {
  std::string out;
  for (auto& c : columns) out += (out.empty() ? "" : ", ") + SqliteIdent(c.Name());
  return out;
}

}  // namespace

std::string SqliteIdent(const std::string& name) {
  bool plain = !name.empty() && !(name[0] >= '0' && name[0] <= '9');
  for (char c : name) plain = plain && ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_');
  if (plain && !SqliteKeywords().count(name)) return name;
  std::string out = "\"";
  for (char c : name) {
    out += c;
    if (c == '"') out += '"';
  }
  return out + "\"";
}

dbe::Translation EmitSqlite(const Stmt& stmt, SchemaSource& schema) {
  SqliteEmitter emitter(schema);
  return emitter.Statement(stmt);
}

dbe::Translation SqliteEmitter::Statement(const Stmt& stmt) {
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
      // The password travels as a hidden bind, never in the statement's text.
      out.statements.push_back("SELECT ORASQL_SET_ROLE(" + TextLiteral(role.role.Name()) + ", :__secret1)");
      out.hidden_binds.emplace_back("__secret1", dbe::Value(role.password.text));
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
      out.statements.push_back(what + SqliteIdent(TargetTableName(drop.target)));
      return out;
    }
  }
  return out;
}

void SqliteEmitter::Dml(const Stmt& stmt, dbe::Translation& out) {
  switch (stmt.kind) {
    case StmtKind::Insert: out.statements.push_back(Insert(static_cast<const InsertStmt&>(stmt))); break;
    case StmtKind::Update: out.statements.push_back(Update(static_cast<const UpdateStmt&>(stmt))); break;
    case StmtKind::Delete: out.statements.push_back(Delete(static_cast<const DeleteStmt&>(stmt))); break;
    case StmtKind::Call: out.statements.push_back(ProcedureCall(static_cast<const CallStmt&>(stmt))); break;
    case StmtKind::Block: Block(static_cast<const BlockStmt&>(stmt), out); break;
    default: Fail("statement not allowed in a block", stmt.pos);
  }
}

void SqliteEmitter::Block(const BlockStmt& s, dbe::Translation& out) {
  for (auto& inner : s.body) Dml(*inner, out);
  if (out.statements.empty()) out.statements.push_back("SELECT NULL WHERE 0");
}

std::string SqliteEmitter::ProcedureCall(const CallStmt& s) {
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

Scope SqliteEmitter::DmlScope(const TableRef& table, std::string& sql) {
  Scope scope;
  Source source = TableSource(table, sql);
  if (source.is_dual) Fail("DML on DUAL", table.pos);
  scope.sources.push_back(std::move(source));
  return scope;
}

std::string SqliteEmitter::Insert(const InsertStmt& s) {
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
  std::string sql = "INSERT INTO " + SqliteIdent(TargetTableName(s.table)) + " (";
  for (size_t i = 0; i < columns.size(); ++i) sql += (i ? ", " : "") + SqliteIdent(columns[i].name);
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

std::string SqliteEmitter::Update(const UpdateStmt& s) {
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
    sql += (i ? ", " : "") + SqliteIdent(it->name) + " = " + value.sql;
  }
  if (s.where) sql += " WHERE " + Expr(*s.where, scope).sql;
  return sql;
}

std::string SqliteEmitter::Delete(const DeleteStmt& s) {
  std::string target;
  Scope scope = DmlScope(s.table, target);
  std::string sql = "DELETE FROM " + target;
  if (s.where) sql += " WHERE " + Expr(*s.where, scope).sql;
  return sql;
}

void SqliteEmitter::CreateTable(const CreateTableStmt& s, dbe::Translation& out) {
  std::string sql = "CREATE TABLE " + SqliteIdent(TargetTableName(s.table)) + " (";
  Scope empty;
  for (size_t i = 0; i < s.columns.size(); ++i) {
    const ColumnSpec& c = s.columns[i];
    // The declared type keeps Oracle's name, which gives SQLite the right
    // affinity and the engine the field type (DATE is a date-time).
    std::string type = c.type.name;
    if (!c.type.args.empty()) {
      type += "(";
      for (size_t k = 0; k < c.type.args.size(); ++k) type += (k ? "," : "") + std::to_string(c.type.args[k]);
      type += ")";
    }
    sql += (i ? ", " : "") + SqliteIdent(c.name.Name()) + " " + type;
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
    sql += std::string(", ") + (k.primary_key ? "PRIMARY KEY (" : "UNIQUE (") + ColumnList(k.columns) + ")";
  out.statements.push_back(sql + ")");
}

void SqliteEmitter::CreateIndex(const CreateIndexStmt& s, dbe::Translation& out) {
  std::string table;
  Scope scope = DmlScope(s.table, table);
  std::string name = s.schema ? s.schema->Name() + "__" + s.name.Name() : s.name.Name();
  std::string sql = std::string(s.unique ? "CREATE UNIQUE INDEX " : "CREATE INDEX ") + SqliteIdent(name) + " ON " +
                    SqliteIdent(TargetTableName(s.table)) + " (";
  for (size_t i = 0; i < s.items.size(); ++i) {
    const orasql::Expr& e = *s.items[i].expr;
    if (e.kind != ExprKind::Name || static_cast<const NameExpr&>(e).parts.size() != 1)
      Fail("unsupported construct function-based index", e.pos);
    Resolve(static_cast<const NameExpr&>(e), scope);  // the column must exist
    sql += (i ? ", " : "") + SqliteIdent(static_cast<const NameExpr&>(e).parts[0].Name());
    if (s.items[i].descending) sql += " DESC";
  }
  out.statements.push_back(sql + ")");
}

void SqliteEmitter::CreateView(const CreateViewStmt& s, dbe::Translation& out) {
  const std::string name = SqliteIdent(TargetTableName(s.view));
  QueryOut q = Query(*s.query, nullptr);
  if (!s.columns.empty() && s.columns.size() != q.columns.size())
    Fail("the view names " + std::to_string(s.columns.size()) + " columns for " + std::to_string(q.columns.size()),
         s.pos);
  std::string columns;
  for (size_t i = 0; i < q.columns.size(); ++i)
    columns += (i ? ", " : "") + SqliteIdent(s.columns.empty() ? q.columns[i].name : s.columns[i].Name());
  if (s.or_replace) {
    out.statements.push_back("DROP VIEW IF EXISTS " + name);
    out.atomic = true;
  }
  out.statements.push_back("CREATE VIEW " + name + " (" + columns + ") AS " + q.sql);
}

}  // namespace orasql
