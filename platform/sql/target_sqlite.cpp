// The SQLite target: one database file for all schemas (SCHEMA.TABLE is the
// table SCHEMA__TABLE), Oracle's functions as the ORASQL_* functions that
// runtime.cpp registers on every connection, native SQLite where it agrees.
#include <set>

#include "platform/sql/emitter.h"
#include "platform/sql/emitter_impl.h"
#include "platform/sql/oracle_format.h"
#include "platform/sql/target.h"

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

class Sqlite : public Target {
 public:
  std::string Ident(const std::string& name) const override { return SqliteIdent(name); }
  std::string ResultName(const std::string& name) const override { return SqliteIdent(name); }
  std::string TableName(const TableRef& table) const override { return SqliteIdent(TargetTableName(table)); }
  std::string IndexName(const CreateIndexStmt& s) const override {
    return SqliteIdent(s.schema ? s.schema->Name() + "__" + s.name.Name() : s.name.Name());
  }
  std::string RoutineName(const std::string& qualified) const override { return Catalogue::TargetName(qualified); }

  std::string DateLiteral(const std::string& iso) const override { return TextLiteral(iso); }
  std::string Bind(const std::string& name, SqlType) const override { return ":" + name; }
  bool TypedBinds() const override { return false; }
  std::string NullSafeEquals(const std::string& a, const std::string& b) const override { return a + " IS " + b; }
  std::string NoLikeEscape() const override { return {}; }
  // SQLite puts NULLs first going up: every nullable sort key says where they go.
  bool OraclesNullOrder() const override { return false; }
  std::string PreservedTableSeparator() const override { return ", "; }
  std::string DerivedTableAlias(int) const override { return {}; }
  bool NamesEveryColumn() const override { return false; }
  std::string EmptyStatement() const override { return "SELECT NULL WHERE 0"; }

  bool NativeDecimal() const override { return false; }
  bool BareColumnsInGroups() const override { return true; }

  std::string Function(const std::string& what, const std::vector<Frag>& args) const override {
    const std::string list = JoinArgs(args);
    if (what == "INSTR_AT") return "ORASQL_INSTR(" + list + ")";
    if (what == "EXTRACT_YEAR") return "CAST(strftime('%Y', " + list + ") AS INTEGER)";
    if (what == "EXTRACT_MONTH") return "CAST(strftime('%m', " + list + ") AS INTEGER)";
    if (what == "EXTRACT_DAY") return "CAST(strftime('%d', " + list + ") AS INTEGER)";
    if (what == "TRUNC_NUMBER") return "CAST(" + list + " AS INTEGER)";  // the cast truncates towards zero
    if (what == "SUBSTR_NATIVE") return "NULLIF(substr(" + list + "), '')";
    if (what == "INSTR") return "instr(" + list + ")";
    if (what == "ROWID") return args[0].sql + ".rowid";
    // The depth-first order of a hierarchy: sibling ranks from the root, ten digits each.
    if (what == "SORT_PATH") return "printf('%010d', " + list + ")";
    if (what == "SORT_PATH_APPEND") return args[0].sql + " || printf('%010d', " + args[1].sql + ")";
    if (what == "GREATEST") return "max(" + list + ")";  // SQLite's max of several is NULL when one is
    if (what == "LEAST") return "min(" + list + ")";
    return "ORASQL_" + what + "(" + list + ")";
  }
  std::string NativeDateFormat(const std::string& date, const std::string& format) const override {
    if (auto native = StrftimePattern(format)) return "strftime(" + TextLiteral(*native) + ", " + date + ")";
    return {};
  }

  std::string ColumnType(const TypeSpec& type) const override {
    // Oracle's names give SQLite the right affinity and the engine the field type (DATE is a date-time).
    std::string out = type.name;
    if (!type.args.empty()) {
      out += "(";
      for (size_t k = 0; k < type.args.size(); ++k) out += (k ? "," : "") + std::to_string(type.args[k]);
      out += ")";
    }
    return out;
  }
  std::vector<std::string> BeforeCreateIn(const orasql::Ident&) const override { return {}; }
};

}  // namespace

std::string SqliteIdent(const std::string& name) {
  bool plain = !name.empty() && !(name[0] >= '0' && name[0] <= '9');
  for (char c : name) plain = plain && ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_');
  return plain && !SqliteKeywords().count(name) ? name : QuotedIdent(name);
}


std::string JoinArgs(const std::vector<Frag>& args, size_t from) {
  std::string out;
  for (size_t i = from; i < args.size(); ++i) {
    if (i > from) out += ", ";
    out += args[i].sql;
  }
  return out;
}

const Target& SqliteTarget() {
  static const Sqlite target;
  return target;
}

dbe::Translation EmitSqlite(const Stmt& stmt, SchemaSource& schema) {
  Emitter emitter(SqliteTarget(), schema);
  return emitter.Statement(stmt);
}

}  // namespace orasql
