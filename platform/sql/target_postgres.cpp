// The PostgreSQL target: Oracle's schemas are PostgreSQL schemas, names in
// PostgreSQL's lower case, binds cast to the type the statement gives them,
// Oracle's functions as native PostgreSQL where it agrees and as the
// functions of the schema `orasql` (postgres_runtime.cpp) where it does not.
#include <set>

#include "platform/sql/emitter.h"
#include "platform/sql/emitter_impl.h"
#include "platform/sql/oracle_format.h"
#include "platform/sql/target.h"

namespace orasql {
namespace {

// Keywords PostgreSQL does not take as a bare column, table or alias name.
const std::set<std::string>& PostgresKeywords() {
  static const std::set<std::string> words = {
      "all", "analyse", "analyze", "and", "any", "array", "as", "asc", "asymmetric", "authorization", "between",
      "bigint", "binary", "bit", "boolean", "both", "case", "cast", "char", "character", "check", "coalesce",
      "collate", "collation", "column", "concurrently", "constraint", "create", "cross", "current_catalog",
      "current_date", "current_role", "current_schema", "current_time", "current_timestamp", "current_user", "dec",
      "decimal", "default", "deferrable", "desc", "distinct", "do", "else", "end", "except", "exists", "extract",
      "false", "fetch", "float", "for", "foreign", "freeze", "from", "full", "grant", "greatest", "group", "grouping",
      "having", "ilike", "in", "initially", "inner", "inout", "int", "integer", "intersect", "interval", "into", "is",
      "isnull", "join", "lateral", "leading", "least", "left", "like", "limit", "localtime", "localtimestamp",
      "national", "natural", "nchar", "none", "normalize", "not", "notnull", "null", "nullif", "numeric", "offset",
      "on", "only", "or", "order", "out", "outer", "overlaps", "overlay", "placing", "position", "precision",
      "primary", "real", "references", "returning", "right", "row", "select", "session_user", "setof", "similar",
      "smallint", "some", "substring", "symmetric", "table", "tablesample", "then", "time", "timestamp", "to",
      "trailing", "treat", "trim", "true", "union", "unique", "user", "using", "values", "varchar", "variadic",
      "verbose", "when", "where", "window", "with"};
  return words;
}

std::string BindTypeName(SqlType type) {
  switch (type) {
    case SqlType::Number: return "numeric";
    case SqlType::Date: return "timestamp";
    case SqlType::Blob: return "bytea";
    default: return "text";
  }
}

bool IsIntegerLiteral(const Frag& f) {
  if (!f.is_literal || f.type != SqlType::Number || f.literal.empty()) return false;
  for (char c : f.literal)
    if (c < '0' || c > '9') return false;
  return true;
}

// An operand of a numeric function: PostgreSQL would pick the float form of
// round, trunc, floor ... for an integer or an untyped value, so every
// number is made numeric (a no-op on numeric columns) and text is read as Oracle reads it.
std::string Numeric(const Frag& f) {
  if (f.type == SqlType::Number) return "CAST(" + f.sql + " AS numeric)";
  return "orasql.to_number(" + f.sql + ")";
}

// A count of places or characters: PostgreSQL wants an integer; Oracle cuts the number towards zero.
std::string Integer(const Frag& f) {
  if (IsIntegerLiteral(f)) return f.sql;
  return "CAST(trunc(" + Numeric(f) + ") AS integer)";
}

// A format given as a literal, in PostgreSQL's words; one given by a bind goes as it is.
std::string DatePattern(const Frag& f) {
  if (f.is_literal)
    if (auto pattern = PostgresDatePattern(f.literal)) return TextLiteral(*pattern);
  return f.sql;
}

class Postgres : public Target {
 public:
  std::string Ident(const std::string& name) const override { return PostgresIdent(name); }
  std::string ResultName(const std::string& name) const override { return QuotedIdent(name); }
  std::string TableName(const TableRef& table) const override {
    std::string name = PostgresIdent(table.name.Name());
    return table.schema ? PostgresIdent(table.schema->Name()) + "." + name : name;
  }
  std::string IndexName(const CreateIndexStmt& s) const override {
    return PostgresIdent(s.name.Name());  // an index lives in its table's schema
  }
  std::string RoutineName(const std::string& qualified) const override {
    // SCHEMA.PACKAGE.FUNCTION is the function PACKAGE__FUNCTION of the schema SCHEMA.
    const std::string upper = UpperAscii(qualified);
    const size_t dot = upper.find('.');
    if (dot == std::string::npos) return PostgresIdent(upper);
    std::string rest = upper.substr(dot + 1);
    for (size_t at = rest.find('.'); at != std::string::npos; at = rest.find('.', at + 2)) rest.replace(at, 1, "__");
    return PostgresIdent(upper.substr(0, dot)) + "." + PostgresIdent(rest);
  }

  std::string DateLiteral(const std::string& iso) const override { return "TIMESTAMP " + TextLiteral(iso); }
  std::string Bind(const std::string& name, SqlType type) const override {
    return "CAST(:" + name + " AS " + BindTypeName(type) + ")";
  }
  bool TypedBinds() const override { return true; }
  std::string NullSafeEquals(const std::string& a, const std::string& b) const override {
    return a + " IS NOT DISTINCT FROM " + b;
  }
  // PostgreSQL's LIKE takes the backslash as escape character unless told otherwise.
  std::string NoLikeEscape() const override { return " ESCAPE ''"; }
  bool OraclesNullOrder() const override { return true; }
  // In PostgreSQL a comma binds looser than JOIN: "a, b LEFT JOIN c ON a.x = c.x" cannot see a.
  std::string PreservedTableSeparator() const override { return " CROSS JOIN "; }
  std::string DerivedTableAlias(int n) const override { return " AS " + QuotedIdent("orasql_view" + std::to_string(n)); }
  bool NamesEveryColumn() const override { return true; }
  std::string EmptyStatement() const override { return "SELECT NULL WHERE false"; }

  bool NativeDecimal() const override { return true; }
  bool BareColumnsInGroups() const override { return false; }

  std::string Function(const std::string& what, const std::vector<Frag>& args) const override {
    const size_t n = args.size();
    auto call = [&](const std::string& fn, std::vector<std::string> list) {
      std::string out = fn + "(";
      for (size_t i = 0; i < list.size(); ++i) out += (i ? ", " : "") + list[i];
      return out + ")";
    };
    auto runtime = [&](const std::string& fn) { return "orasql." + fn + "(" + JoinArgs(args) + ")"; };
    if (what == "SYSDATE") return "orasql.sysdate()";
    if (what == "USER") return "orasql.username()";
    if (what == "SET_ROLE" || what == "DATE_ADD" || what == "DATE_DIFF" || what == "LAST_DAY" ||
        what == "MONTHS_BETWEEN" || what == "UPPER" || what == "LOWER" || what == "INITCAP")
      return runtime(LowerAscii(what));
    if (what == "TO_NUMBER") return n == 1 ? "orasql.to_number(" + args[0].sql + ")" : runtime("to_number");
    if (what == "TO_DATE") {
      if (n == 1) return "orasql.to_date(" + args[0].sql + ")";
      // Month and day names of the session's language are read as PostgreSQL reads English ones.
      const bool names = !args[1].is_literal || DateFormatHasNames(args[1].literal);
      return call("orasql.to_date", {names ? "orasql.english_names(" + args[0].sql + ")" : args[0].sql, DatePattern(args[1])});
    }
    if (what == "NUM_TO_CHAR") {
      if (n == 1) return call("orasql.num_to_char", {Numeric(args[0])});
      // A literal picture: PostgreSQL's to_char follows it as Oracle does, but
      // for a number too large, which is tested here, inline (no function call a row).
      if (args[1].is_literal)
        if (auto picture = ReadNumberPicture(args[1].literal)) {
          const std::string x = Numeric(args[0]);
          // G and D give ',' and '.' (lc_numeric is C): the session's characters replace them.
          std::string text = "to_char(" + x + ", " + args[1].sql + ")";
          if (NumberFormatUsesNls(args[1].literal)) text = "translate(" + text + ", ',.', orasql.nls_group_decimal())";
          return "CASE WHEN abs(round(" + x + ", " + std::to_string(picture->decimals) + ")) >= 1e" +
                 std::to_string(picture->integer_places) + " THEN " + TextLiteral(picture->overflow) +
                 " ELSE " + text + " END";
        }
      return call("orasql.num_to_char", {Numeric(args[0]), args[1].sql});
    }
    if (what == "DATE_TO_CHAR")
      return n == 1 ? runtime("date_to_char") : call("orasql.date_to_char", {args[0].sql, DatePattern(args[1])});
    if (what == "TO_CHAR") {
      std::vector<std::string> list{"CAST(" + args[0].sql + " AS text)"};
      if (n == 2) list.push_back(args[1].sql);
      return call("orasql.to_char", list);
    }
    if (what == "DIV") return call("orasql.div", {args[0].sql, args[1].sql});
    if (what == "MOD") return call("orasql.mod", {Numeric(args[0]), Numeric(args[1])});
    if (what == "TRUNC_DATE")
      return n == 1 ? "date_trunc('day', " + args[0].sql + ")" : call("orasql.trunc_date", {args[0].sql, args[1].sql});
    if (what == "TRUNC_NUMBER") return call("trunc", {Numeric(args[0])});
    if (what == "TRUNC" || what == "ROUND") {
      // numeric's round is half away from zero, on the decimal value: Oracle's rule.
      std::vector<std::string> list{Numeric(args[0])};
      if (n == 2) list.push_back(Integer(args[1]));
      return call(what == "TRUNC" ? "trunc" : "round", list);
    }
    if (what == "FLOOR" || what == "CEIL" || what == "SIGN" || what == "SQRT")
      return call(LowerAscii(what), {Numeric(args[0])});
    if (what == "POWER") return call("power", {Numeric(args[0]), Numeric(args[1])});
    if (what == "ADD_MONTHS") return call("orasql.add_months", {args[0].sql, Numeric(args[1])});
    if (what == "SUBSTR_NATIVE") return "NULLIF(substr(" + JoinArgs(args) + "), '')";
    if (what == "SUBSTR") {
      std::vector<std::string> list{args[0].sql, Numeric(args[1])};
      if (n == 3) list.push_back(Numeric(args[2]));
      return call("orasql.substr", list);
    }
    if (what == "LPAD" || what == "RPAD") {
      std::vector<std::string> list{args[0].sql, Numeric(args[1])};
      if (n == 3) list.push_back(args[2].sql);
      return call(what == "LPAD" ? "orasql.lpad" : "orasql.rpad", list);
    }
    if (what == "INSTR") return call("strpos", {args[0].sql, args[1].sql});
    if (what == "INSTR_AT") {
      std::vector<std::string> list{args[0].sql, args[1].sql};
      for (size_t i = 2; i < n; ++i) list.push_back(Numeric(args[i]));
      return call("orasql.instr", list);
    }
    if (what == "CHR") return call("orasql.chr", {Numeric(args[0])});
    if (what == "ASCII" || what == "NEXT_DAY") return runtime(LowerAscii(what));
    if (what == "TRANSLATE") return "NULLIF(translate(" + JoinArgs(args) + "), '')";
    if (what == "EXTRACT_YEAR" || what == "EXTRACT_MONTH" || what == "EXTRACT_DAY")
      return "EXTRACT(" + what.substr(8) + " FROM " + args[0].sql + ")";
    if (what == "CAST_NUMBER") return call("orasql.cast_number", {Numeric(args[0]), args[1].sql, args[2].sql});
    if (what == "CAST_TEXT") return call("orasql.cast_text", {args[0].sql, args[1].sql, args[2].sql});
    if (what == "LISTAGG") {
      // LISTAGG(x, sep, 'AL..', keys...): string_agg in the order asked, NULL for nothing.
      std::string order;
      for (size_t k = 3; k < n; ++k) {
        const std::string& spec = args[2].literal;
        const size_t at = 2 * (k - 3);
        order += std::string(k > 3 ? ", " : "") + args[k].sql + (spec[at] == 'D' ? " DESC" : " ASC") +
                 (spec[at + 1] == 'F' ? " NULLS FIRST" : " NULLS LAST");
      }
      return "NULLIF(string_agg(" + args[0].sql + ", " + args[1].sql + " ORDER BY " + order + "), '')";
    }
    if (what == "GREATEST" || what == "LEAST") {
      // PostgreSQL's GREATEST and LEAST skip NULLs; Oracle's give NULL when any argument is NULL.
      std::string any_null;
      for (const Frag& a : args)
        if (!a.not_null) any_null += (any_null.empty() ? "" : " OR ") + a.Operand() + " IS NULL";
      std::string native = what + "(" + JoinArgs(args) + ")";
      return any_null.empty() ? native : "CASE WHEN " + any_null + " THEN NULL ELSE " + native + " END";
    }
    if (what == "ROWID") return "CAST(" + args[0].sql + ".ctid AS text)";
    if (what == "RAISE") return call("orasql.raise", {args[0].sql});
    // The depth-first order of a hierarchy: the array of sibling ranks from the root.
    if (what == "SORT_PATH") return "ARRAY[" + args[0].sql + "]";
    if (what == "SORT_PATH_APPEND") return args[0].sql + " || " + args[1].sql;
    Fail("no PostgreSQL form of " + what, Position{});
  }
  std::string NativeDateFormat(const std::string& date, const std::string& format) const override {
    if (DateFormatHasNames(format)) {
      // Names in the session's language from orasql.date_name, the rest from to_char.
      std::string out;
      for (const DateFormatPiece& piece : SplitDateFormatAtNames(format)) {
        if (!out.empty()) out += " || ";
        if (piece.name)
          out += "orasql.date_name(" + date + ", " + TextLiteral(piece.format) + ", " + (piece.fill ? "true" : "false") + ")";
        else if (auto pattern = PostgresDatePattern(piece.format))
          out += "to_char(" + date + ", " + TextLiteral(*pattern) + ")";
        else
          return {};
      }
      return "NULLIF(" + out + ", '')";
    }
    if (auto pattern = PostgresDatePattern(format)) return "to_char(" + date + ", " + TextLiteral(*pattern) + ")";
    return {};
  }

  std::string ColumnType(const TypeSpec& type) const override {
    const std::string& t = type.name;
    auto args = [&]() {
      std::string out = "(";
      for (size_t k = 0; k < type.args.size(); ++k) out += (k ? "," : "") + std::to_string(type.args[k]);
      return out + ")";
    };
    // CHAR is not blank-padded, as on SQLite: the same rows on both engines.
    if (t == "VARCHAR2" || t == "NVARCHAR2" || t == "VARCHAR" || t == "CHAR" || t == "NCHAR")
      return type.args.empty() ? "text" : "varchar" + args();
    if (t == "NUMBER" || t == "NUMERIC" || t == "DECIMAL") return type.args.empty() ? "numeric" : "numeric" + args();
    if (t == "INTEGER" || t == "INT" || t == "SMALLINT") return "numeric(38,0)";
    if (t == "FLOAT" || t == "REAL" || t == "DOUBLE") return "numeric";
    if (t == "DATE") return "timestamp(0)";
    if (t == "BLOB" || t == "RAW") return "bytea";
    if (t == "CLOB" || t == "NCLOB" || t == "LONG") return "text";
    return t + (type.args.empty() ? "" : args());
  }
  std::vector<std::string> BeforeCreateIn(const orasql::Ident& schema) const override {
    // An Oracle schema is a user that exists before its tables; here the schema is made with the first table.
    return {"CREATE SCHEMA IF NOT EXISTS " + PostgresIdent(schema.Name())};
  }
};

}  // namespace

std::string PostgresIdent(const std::string& name) {
  bool plain = !name.empty() && !(name[0] >= '0' && name[0] <= '9');
  for (char c : name) plain = plain && ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_');
  if (!plain) return QuotedIdent(name);
  std::string lower = LowerAscii(name);
  return PostgresKeywords().count(lower) ? QuotedIdent(lower) : lower;
}

const Target& PostgresTarget() {
  static const Postgres target;
  return target;
}

dbe::Translation EmitPostgres(const Stmt& stmt, SchemaSource& schema) {
  // PostgreSQL must know each bind's type when it prepares the statement:
  // a first pass finds the types the statement gives its binds, the second
  // writes each bind cast to its type.
  Emitter first(PostgresTarget(), schema);
  first.Statement(stmt);
  Emitter second(PostgresTarget(), schema, first.BindTypes());
  return second.Statement(stmt);
}

}  // namespace orasql
