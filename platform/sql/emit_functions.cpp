// Emitting function calls: Oracle's built-in functions (native functions where
// the meaning is the same, registered run-time functions where it is not),
// aggregates and window functions, and routines of the catalogue.
#include <cstdlib>
#include <set>

#include "platform/sql/emitter_impl.h"
#include "platform/sql/letter_case.h"
#include "platform/sql/oracle_format.h"

namespace orasql {
namespace {

Frag Atom(std::string sql, SqlType type) {
  Frag f;
  f.sql = std::move(sql);
  f.type = type;
  return f;
}

bool PositiveInteger(const Frag& f) {
  if (!f.is_literal || f.type != SqlType::Number) return false;
  for (char c : f.literal)
    if (c < '0' || c > '9') return false;
  return std::atoll(f.literal.c_str()) >= 1;
}

// The aggregates Call writes inline. LISTAGG and other catalogue aggregates such as MEDIAN take
// their own paths.
bool IsAggregate(const std::string& n) {
  return n == "SUM" || n == "COUNT" || n == "AVG" || n == "MIN" || n == "MAX";
}

// Call accepts these names only with an OVER clause, and rejects them without one.
bool IsWindowOnly(const std::string& n) {
  return n == "ROW_NUMBER" || n == "RANK" || n == "DENSE_RANK" || n == "LAG" || n == "LEAD" ||
         n == "FIRST_VALUE" || n == "LAST_VALUE" || n == "NTILE" || n == "PERCENT_RANK" || n == "CUME_DIST";
}

}  // namespace

// Counts as a plain aggregate only when the name is a single unquoted part from the set and there
// is no OVER clause. A windowed SUM or a quoted "COUNT" gives false.
bool IsAggregateCall(const Expr& e) {
  static const std::set<std::string> kAggregates = {"COUNT",  "SUM",      "MIN",     "MAX",   "AVG",
                                                    "STDDEV", "VARIANCE", "LISTAGG", "MEDIAN"};
  if (e.kind != ExprKind::Call) return false;
  auto& c = static_cast<const CallExpr&>(e);
  return !c.over && c.name.size() == 1 && !c.name[0].quoted && kAggregates.count(c.name[0].Name());
}

// Only a literal format can be checked while emitting. A bind or any other expression passes here
// unchecked.
void CheckDateFormat(const Frag& format, Position pos) {
  if (!format.is_literal) return;
  if (auto problem = DateFormatProblem(format.literal)) Fail(*problem, pos);
}

void CheckNumberFormat(const Frag& format, Position pos) {
  if (!format.is_literal) return;
  if (auto problem = NumberFormatProblem(format.literal)) Fail(*problem, pos);
}

// Names are resolved in this order: inline aggregates and window functions, then LISTAGG, then
// Oracle built-ins, all for a single unquoted name. Anything else, including every qualified or
// quoted name, is looked up in the catalogue by its dotted name, so parts pkg and fn are looked up
// as "pkg.fn".
Frag Emitter::Call(const CallExpr& e, Scope& scope) {
  std::vector<std::string> parts;
  std::string joined;
  for (auto& p : e.name) {
    parts.push_back(p.Name());
    joined += (joined.empty() ? "" : ".") + p.Name();
  }
  // Quoting a name, as in "UPPER", skips the built-ins, so a catalogue routine with the same
  // spelling can be reached.
  if (parts.size() == 1 && !e.name[0].quoted) {
    const std::string& n = parts[0];
    if (IsAggregate(n) || IsWindowOnly(n)) {
      if (IsWindowOnly(n) && !e.over) Fail(n + " needs an OVER clause", e.pos);
      std::vector<Frag> args;
      for (auto& a : e.args) args.push_back(Expr(*a, scope));
      // The result is a number unless the function passes its first argument through. So MAX over
      // a date column is a date, while COUNT, RANK and NTILE stay numbers.
      SqlType type = SqlType::Number;
      if ((n == "MIN" || n == "MAX" || n == "LAG" || n == "LEAD" || n == "FIRST_VALUE" || n == "LAST_VALUE") &&
          !args.empty())
        type = args[0].type;
      if (n == "SUM" || n == "AVG")
        for (auto& a : args) a = Convert(std::move(a), SqlType::Number);
      // SUM and AVG of NUMBER in decimal where the engine's numbers are doubles.
      std::string sql = n == "COUNT" ? "count(" : (n == "SUM" || n == "AVG") && !target_.NativeDecimal() ? "ORASQL_" + n + "(" : n + "(";
      // The star comes before DISTINCT, so COUNT(*) gives count(*) and COUNT(DISTINCT x) gives
      // count(DISTINCT x).
      if (e.star) sql += "*";
      if (e.distinct) sql += "DISTINCT ";
      sql += JoinArgs(args) + ")";
      if (e.over) sql += " OVER (" + Window(*e.over, scope) + ")";
      Frag f = Atom(sql, type);
      // COUNT and the three ranking functions never yield NULL, so their fragments are marked
      // not-null. SUM, MIN, LAG and the others may yield NULL and are not marked.
      f.not_null = n == "COUNT" || n == "ROW_NUMBER" || n == "RANK" || n == "DENSE_RANK";
      return f;
    }
    if (n == "LISTAGG") return ListAgg(e, scope);
    // Past this point the name is neither an aggregate nor a window function, so OVER, a star or
    // DISTINCT is an error.
    if (e.over) Fail(n + " is no window function", e.pos);
    if (e.star || e.distinct) Fail("'*' or DISTINCT in the arguments of " + n, e.pos);
    Frag builtin = Builtin(e, n, scope);
    // An empty SQL text from Builtin signals that the name is no built-in, and control falls
    // through to the catalogue.
    if (!builtin.sql.empty()) return builtin;
  }
  // Catalogue routines take no OVER, star or DISTINCT.
  if (e.over || e.star || e.distinct) Fail("unknown function " + joined, e.pos);
  auto routine = Catalogue::Instance().Find(joined);
  if (!routine) Fail("unknown function " + joined, e.pos);
  std::vector<Frag> args;
  for (auto& a : e.args) args.push_back(Expr(*a, scope));
  return RoutineCall(routine->name, args, e.pos);
}

// Looks the routine up again by its qualified name and checks the argument count. A negative
// max_args means no upper bound, so min 1 and max -1 accept one argument or more.
Frag Emitter::RoutineCall(const std::string& qualified, const std::vector<Frag>& args, Position pos) {
  auto routine = Catalogue::Instance().Find(qualified);
  if (!routine) Fail("unknown function " + qualified, pos);
  int count = static_cast<int>(args.size());
  if (count < routine->min_args || (routine->max_args >= 0 && count > routine->max_args))
    Fail("wrong number of arguments to " + routine->name, pos);
  // The routine's own parameters type a bind the statement gives no type.
  std::vector<Frag> typed = args;
  for (Frag& a : typed)
    if (a.is_bind && a.type == SqlType::Unknown) a.sql = target_.ContextTypedBind(a.bind_written);
  // The fragment's type is the return type the catalogue records for the routine.
  return Atom(target_.RoutineName(routine->name) + "(" + JoinArgs(typed) + ")", routine->returns);
}

// Builds the text that goes inside OVER (...). Partition expressions come first, then order terms,
// separated by one blank, as in "PARTITION BY a ORDER BY b DESC". The result is empty when both
// lists are empty.
std::string Emitter::Window(const WindowSpec& w, Scope& scope) {
  std::string sql;
  if (!w.partition_by.empty()) {
    sql += "PARTITION BY ";
    for (size_t i = 0; i < w.partition_by.size(); ++i) {
      if (i) sql += ", ";
      sql += Expr(*w.partition_by[i], scope).sql;
    }
  }
  if (!w.order_by.empty()) {
    if (!sql.empty()) sql += " ";
    sql += "ORDER BY ";
    for (size_t i = 0; i < w.order_by.size(); ++i) {
      if (i) sql += ", ";
      sql += OrderTerm(Expr(*w.order_by[i].expr, scope), w.order_by[i]);
    }
  }
  return sql;
}

// LISTAGG(x[, separator]) WITHIN GROUP (ORDER BY ...): NULLs left out, the
// values joined in the order asked (NULL keys last going up, first going down).
Frag Emitter::ListAgg(const CallExpr& e, Scope& scope) {
  if (e.over) Fail("unsupported construct LISTAGG ... OVER", e.pos);
  if (e.within_group.empty()) Fail("LISTAGG needs WITHIN GROUP (ORDER BY ...)", e.pos);
  if (e.star || e.distinct || e.args.empty() || e.args.size() > 2) Fail("wrong number of arguments to LISTAGG", e.pos);
  std::vector<Frag> args;
  args.push_back(Convert(Expr(*e.args[0], scope), SqlType::Text));
  // Without a second argument the separator is an empty fragment, which the next step turns into
  // ''.
  Frag separator = e.args.size() == 2 ? Convert(Expr(*e.args[1], scope), SqlType::Text) : Frag{};
  // A NULL separator is allowed and behaves as if no separator were given.
  if (e.args.size() == 2 && !separator.is_literal && !separator.is_null)
    Fail("LISTAGG separator must be a literal", e.pos);
  if (separator.sql.empty() || separator.is_null) {
    separator = Frag{};
    separator.sql = "''";
    separator.is_literal = true;
  }
  args.push_back(separator);
  std::string order;
  std::vector<Frag> keys;
  for (const OrderItem& item : e.within_group) {
    // Unless NULLS FIRST or NULLS LAST is written, NULL placement follows the direction: last
    // going up, first going down.
    const bool nulls_first = item.nulls == OrderItem::Nulls::Default ? item.descending : item.nulls == OrderItem::Nulls::First;
    // Each key adds a direction letter and a NULL-position letter, so ORDER BY a, b DESC NULLS
    // LAST gives "ALDL".
    order += std::string(item.descending ? "D" : "A") + (nulls_first ? "F" : "L");
    keys.push_back(Expr(*item.expr, scope));
  }
  Frag spec;
  spec.sql = TextLiteral(order);
  spec.is_literal = true;
  spec.literal = order;
  args.push_back(spec);
  // The run-time LISTAGG receives the value, the separator, the order string, then one key for
  // each letter pair, in that order.
  for (Frag& k : keys) args.push_back(std::move(k));
  return Spell("LISTAGG", args, SqlType::Text);
}

// EXTRACT(field FROM date): Oracle's DATE has no HOUR, MINUTE or SECOND to extract (ORA-30076).
Frag Emitter::Extract(const CallExpr& e, Frag date) {
  // The field is checked before the NULL test, so EXTRACT(HOUR FROM NULL) still fails.
  if (e.keyword != "YEAR" && e.keyword != "MONTH" && e.keyword != "DAY")
    Fail("ORA-30076: invalid extract field " + e.keyword + " for extract source DATE", e.pos);
  if (date.is_null) return Atom("NULL", SqlType::Number);
  return Spell("EXTRACT_" + e.keyword, {Convert(std::move(date), SqlType::Date)}, SqlType::Number);
}

// CAST(x AS type): numbers rounded to the type's scale and checked against its
// precision (ORA-01438), text checked against its length (ORA-25137), dates as TO_DATE reads them.
Frag Emitter::Cast(const CallExpr& e, Frag value) {
  const std::string& t = e.cast_type;
  auto integer_literal = [](int n) {
    Frag f;
    f.sql = std::to_string(n);
    f.type = SqlType::Number;
    f.is_literal = true;
    f.literal = f.sql;
    f.not_null = true;
    return f;
  };
  const bool numeric = t == "NUMBER" || t == "NUMERIC" || t == "DECIMAL" || t == "INTEGER" || t == "INT" || t == "SMALLINT";
  const bool text = t == "VARCHAR2" || t == "VARCHAR" || t == "NVARCHAR2" || t == "CHAR" || t == "NCHAR";
  // A NULL literal only takes the target type, with no run-time call. CAST(NULL AS NUMBER(5))
  // therefore skips the precision and scale checks.
  if (value.is_null && (numeric || text || t == "FLOAT" || t == "DATE")) {
    value.type = numeric || t == "FLOAT" ? SqlType::Number : text ? SqlType::Text : SqlType::Date;
    return value;  // NULL of the type
  }
  if (numeric) {
    value = Convert(std::move(value), SqlType::Number);
    const bool integer = t == "INTEGER" || t == "INT" || t == "SMALLINT";
    // A plain NUMBER only converts. INTEGER, INT and SMALLINT without arguments still go through
    // CAST_NUMBER, with precision 38 and scale 0.
    if (e.cast_args.empty() && !integer) return value;
    // NUMBER(5,2) gives precision 5 and scale 2, NUMBER(5) gives scale 0, and INT(10) keeps scale
    // 0 even if a second argument is present.
    const int precision = e.cast_args.empty() ? 38 : e.cast_args[0];
    const int scale = integer ? 0 : e.cast_args.size() > 1 ? e.cast_args[1] : 0;
    // Only precision 1 to 38 and scale -84 to 127 are accepted.
    if (precision < 1 || precision > 38 || scale < -84 || scale > 127) Fail("invalid type in CAST: " + t, e.pos);
    return Spell("CAST_NUMBER", {value, integer_literal(precision), integer_literal(scale)}, SqlType::Number);
  }
  if (t == "FLOAT") return Convert(std::move(value), SqlType::Number);
  if (text) {
    // CHAR is blank-padded to its length; a value longer than the type is an error.
    value = Convert(std::move(value), SqlType::Text);
    const bool padded = t == "CHAR" || t == "NCHAR";
    // CHAR and NCHAR default to length 1; VARCHAR2, VARCHAR and NVARCHAR2 need an explicit length.
    if (e.cast_args.empty() && !padded) Fail("missing length in CAST AS " + t, e.pos);
    const int length = e.cast_args.empty() ? 1 : e.cast_args[0];
    if (length < 1 || length > 32767) Fail("invalid type in CAST: " + t, e.pos);
    // The third argument is 1 for blank padding, so CAST(x AS CHAR(4)) passes 4 and 1, and
    // VARCHAR2(4) passes 4 and 0.
    return Spell("CAST_TEXT", {value, integer_literal(length), integer_literal(padded ? 1 : 0)}, SqlType::Text);
  }
  if (t == "DATE") return Convert(std::move(value), SqlType::Date);
  Fail("unsupported construct CAST AS " + t, e.pos);
}

// All arguments are emitted once up front. Each branch checks the count with arity, converts what
// it needs in place, and writes either native SQL through Atom or a registered run-time function
// through Spell. An empty fragment at the end means no built-in matched.
Frag Emitter::Builtin(const CallExpr& e, const std::string& n, Scope& scope) {
  std::vector<Frag> args;
  for (auto& a : e.args) args.push_back(Expr(*a, scope));
  const size_t count = args.size();
  auto arity = [&](size_t min, size_t max) {
    if (count < min || count > max) Fail("wrong number of arguments to " + n, e.pos);
  };
  // The lambda captures args by reference, so conversions a branch makes before calling it are
  // what gets emitted.
  auto runtime = [&](const std::string& what, SqlType type) { return Spell(what, args, type); };
  if (n == "EXTRACT" && !e.keyword.empty()) return Extract(e, args[0]);
  if (n == "CAST" && !e.cast_type.empty()) return Cast(e, args[0]);
  if (n == "TRIM" && e.trim_from) {
    // TRIM([LEADING|TRAILING|BOTH] [c] FROM x): one character, a blank when none is given.
    for (auto& a : args) a = Convert(std::move(a), SqlType::Text);
    // A NULL trim character makes the whole result NULL.
    if (args.size() == 2 && args[0].is_null) return Atom("NULL", SqlType::Text);
    if (args.size() == 2 && !args[0].is_literal) Fail("TRIM character must be a literal", e.pos);
    // The count is in characters, not bytes, so a single multibyte character is accepted.
    if (args.size() == 2 && (args[0].literal.empty() || Characters(args[0].literal).size() != 1))
      Fail("ORA-30001: trim set should have only one character", e.pos);
    const std::string set = args.size() == 2 ? args[0].sql : "' '";
    const std::string fn = e.keyword == "LEADING" ? "ltrim" : e.keyword == "TRAILING" ? "rtrim" : "trim";
    // NULLIF turns an empty result into NULL, as Oracle does, so TRIM(' ' FROM '   ') yields NULL.
    return Atom("NULLIF(" + fn + "(" + args.back().sql + ", " + set + "), '')", SqlType::Text);
  }

  if (n == "NVL") {
    arity(2, 2);
    // The type comes from the first argument, or from the second when the first is untyped. Both
    // arguments are converted to that type.
    SqlType type = args[0].type != SqlType::Unknown ? args[0].type : args[1].type;
    Frag f = Atom("COALESCE(" + Convert(args[0], type).sql + ", " + Convert(args[1], type).sql + ")", type);
    // COALESCE cannot be NULL when either input is known not-null.
    f.not_null = args[0].not_null || args[1].not_null;
    return f;
  }
  if (n == "NVL2") {
    arity(3, 3);
    SqlType type = args[1].type != SqlType::Unknown ? args[1].type : args[2].type;
    // The first argument is only tested for NULL, so it keeps its own type.
    return Atom("CASE WHEN " + args[0].Operand() + " IS NOT NULL THEN " + Convert(args[1], type).Operand() +
                    " ELSE " + Convert(args[2], type).Operand() + " END",
                type);
  }
  if (n == "COALESCE") {
    arity(2, 255);
    SqlType type = SqlType::Unknown;
    // The first argument that is not a NULL literal sets the type, and every argument is converted
    // to it. In COALESCE(NULL, d, e), d's type wins.
    for (auto& a : args)
      if (type == SqlType::Unknown && !a.is_null) type = a.type;
    for (auto& a : args) a = Convert(std::move(a), type);
    return Atom("COALESCE(" + JoinArgs(args) + ")", type);
  }
  if (n == "NULLIF") {
    arity(2, 2);
    // Coerce brings both sides to a common type first, and the result takes the first side's type
    // after coercion.
    Coerce(args[0], args[1]);
    return Atom("NULLIF(" + JoinArgs(args) + ")", args[0].type);
  }
  if (n == "DECODE") {
    arity(3, 255);
    return Decode(e, std::move(args));
  }
  if (n == "GREATEST" || n == "LEAST") {
    arity(1, 255);
    // The first argument's type rules all the others.
    SqlType type = args[0].type;
    for (auto& a : args) a = Convert(std::move(a), type);
    return runtime(n, type);
  }
  if (n == "TRUNC") {
    arity(1, 2);
    // A date is truncated by TRUNC_DATE, with a literal format checked first. A single number uses
    // TRUNC_NUMBER and keeps its not-null mark. Anything else goes to the general TRUNC.
    if (args[0].type == SqlType::Date) {
      if (count == 2) CheckDateFormat(args[1], e.pos);
      return runtime("TRUNC_DATE", SqlType::Date);
    }
    if (count == 1 && args[0].type == SqlType::Number) {
      Frag f = runtime("TRUNC_NUMBER", SqlType::Number);
      f.not_null = args[0].not_null;
      return f;
    }
    return runtime("TRUNC", SqlType::Number);
  }
  if (n == "ROUND") {
    arity(1, 2);
    if (args[0].type == SqlType::Date) Fail("unsupported construct ROUND of a date", e.pos);
    return runtime("ROUND", SqlType::Number);
  }
  if (n == "TO_CHAR") {
    arity(1, 2);
    if (count == 2 && !args[1].is_literal && !args[1].is_null && !args[1].is_bind)
      Fail("TO_CHAR format must be a literal or a bind variable", e.pos);
    // Text is returned as it is, and any format argument is dropped.
    if (args[0].type == SqlType::Text || args[0].type == SqlType::Clob) return args[0];
    if (args[0].type == SqlType::Date) {
      if (count == 2 && args[1].is_literal) {
        CheckDateFormat(args[1], e.pos);
        // An empty string from NativeDateFormat means the target cannot express this format, so
        // the run-time DATE_TO_CHAR is used instead.
        std::string native = target_.NativeDateFormat(args[0].sql, args[1].literal);
        if (!native.empty()) return Atom(native, SqlType::Text);
      }
      return runtime("DATE_TO_CHAR", SqlType::Text);
    }
    if (count == 2 && args[1].is_literal) CheckNumberFormat(args[1], e.pos);
    if (args[0].type == SqlType::Number) return runtime("NUM_TO_CHAR", SqlType::Text);
    return runtime("TO_CHAR", SqlType::Text);
  }
  if (n == "TO_NUMBER") {
    arity(1, 2);
    if (count == 2) {
      CheckNumberFormat(args[1], e.pos);
      // With a format, the input is made text and parsed by the run-time TO_NUMBER.
      args[0] = Convert(std::move(args[0]), SqlType::Text);
      return runtime("TO_NUMBER", SqlType::Number);
    }
    Frag number = Convert(args[0], SqlType::Number);
    // When Convert cannot produce a number, the original argument goes to the run-time TO_NUMBER.
    if (number.type != SqlType::Number) number = Spell("TO_NUMBER", {args[0]}, SqlType::Number);
    return number;
  }
  if (n == "TO_DATE") {
    arity(1, 2);
    if (count == 2) CheckDateFormat(args[1], e.pos);
    return runtime("TO_DATE", SqlType::Date);
  }
  if (n == "SUBSTR") {
    arity(2, 3);
    args[0] = Convert(std::move(args[0]), SqlType::Text);
    // The engines' substr agrees with Oracle's for a positive start and length;
    // Oracle's empty result is NULL.
    if (PositiveInteger(args[1]) && (count == 2 || PositiveInteger(args[2]))) return runtime("SUBSTR_NATIVE", SqlType::Text);
    return runtime("SUBSTR", SqlType::Text);
  }
  if (n == "UPPER" || n == "LOWER" || n == "INITCAP") {
    arity(1, 1);
    args[0] = Convert(std::move(args[0]), SqlType::Text);
    return runtime(n, SqlType::Text);
  }
  if (n == "LENGTH") {
    arity(1, 1);
    args[0] = Convert(std::move(args[0]), SqlType::Text);
    return Atom("length(" + args[0].sql + ")", SqlType::Number);
  }
  if (n == "INSTR") {
    arity(2, 4);
    // The first two arguments are made text; a start position and an occurrence, when given, are
    // made numbers.
    for (size_t i = 0; i < 2; ++i) args[i] = Convert(std::move(args[i]), SqlType::Text);
    for (size_t i = 2; i < count; ++i) args[i] = Convert(std::move(args[i]), SqlType::Number);
    // The engines' own INSTR is Oracle's from the first character, first occurrence.
    return runtime(count == 2 ? "INSTR" : "INSTR_AT", SqlType::Number);
  }
  if (n == "REPLACE") {
    // A NULL search string leaves the text as it is; a NULL replacement removes what is found.
    arity(2, 3);
    for (auto& a : args) a = Convert(std::move(a), SqlType::Text);
    // Without a third argument, or with a NULL literal there, the replacement is '', which removes
    // every match. A NULL at run time is made '' by COALESCE.
    std::string with = count == 3 && !args[2].is_null ? "COALESCE(" + args[2].sql + ", '')" : "''";
    // A NULL search returns the text, already converted, unchanged.
    if (args[1].is_null) return args[0];
    return Atom("NULLIF(replace(" + args[0].sql + ", " + args[1].sql + ", " + with + "), '')", SqlType::Text);
  }
  if (n == "TRANSLATE") {
    arity(3, 3);
    for (auto& a : args) a = Convert(std::move(a), SqlType::Text);
    return runtime("TRANSLATE", SqlType::Text);
  }
  if (n == "CHR") {
    arity(1, 1);
    args[0] = Convert(std::move(args[0]), SqlType::Number);
    return runtime("CHR", SqlType::Text);
  }
  if (n == "ASCII") {
    arity(1, 1);
    args[0] = Convert(std::move(args[0]), SqlType::Text);
    return runtime("ASCII", SqlType::Number);
  }
  if (n == "NEXT_DAY") {
    arity(2, 2);
    args[0] = Convert(std::move(args[0]), SqlType::Date);
    args[1] = Convert(std::move(args[1]), SqlType::Text);
    return runtime("NEXT_DAY", SqlType::Date);
  }
  if (n == "TRIM" || n == "LTRIM" || n == "RTRIM") {
    // TRIM ... FROM was handled earlier, so plain TRIM takes one argument here. LTRIM and RTRIM
    // accept an optional set as the second argument.
    arity(1, n == "TRIM" ? 1 : 2);
    for (auto& a : args) a = Convert(std::move(a), SqlType::Text);
    std::string fn = n == "TRIM" ? "trim" : n == "LTRIM" ? "ltrim" : "rtrim";
    return Atom("NULLIF(" + fn + "(" + JoinArgs(args) + "), '')", SqlType::Text);
  }
  if (n == "LPAD" || n == "RPAD") {
    arity(2, 3);
    // Only the text is converted; the length and pad arguments pass as they are.
    args[0] = Convert(std::move(args[0]), SqlType::Text);
    return runtime(n, SqlType::Text);
  }
  if (n == "ABS") {
    arity(1, 1);
    return Atom("abs(" + Convert(args[0], SqlType::Number).sql + ")", SqlType::Number);
  }
  if (n == "MOD" || n == "FLOOR" || n == "CEIL" || n == "SIGN" || n == "POWER" || n == "SQRT") {
    // MOD and POWER take two arguments; FLOOR, CEIL, SIGN and SQRT take one.
    arity(n == "MOD" || n == "POWER" ? 2 : 1, n == "MOD" || n == "POWER" ? 2 : 1);
    for (auto& a : args) a = Convert(std::move(a), SqlType::Number);
    return runtime(n, SqlType::Number);
  }
  if (n == "ADD_MONTHS" || n == "LAST_DAY" || n == "MONTHS_BETWEEN") {
    arity(n == "LAST_DAY" ? 1 : 2, n == "LAST_DAY" ? 1 : 2);
    args[0] = Convert(std::move(args[0]), SqlType::Date);
    if (n == "MONTHS_BETWEEN") args[1] = Convert(std::move(args[1]), SqlType::Date);
    else if (count == 2) args[1] = Convert(std::move(args[1]), SqlType::Number);
    return runtime(n, n == "MONTHS_BETWEEN" ? SqlType::Number : SqlType::Date);
  }
  return Frag{};  // not a built-in: the catalogue is asked next
}

// DECODE(x, s1, r1, ..., [default]): x and the search values compare in the
// type of the first search value, NULL matching NULL; the result takes the
// type of the first result (text when that is NULL).
Frag Emitter::Decode(const CallExpr& e, std::vector<Frag> args) {
  Frag subject = args[0];
  // DECODE(x, 1, 'a', 2, 'b', 'z') has six arguments: pairs is (6-1)/2 = 2, and since 5 is odd
  // there is a default.
  const size_t pairs = (args.size() - 1) / 2;
  const bool has_default = (args.size() - 1) % 2 == 1;
  // A NULL literal as the first search value makes the comparison type text.
  SqlType compare = args[1].is_null ? SqlType::Text : args[1].type;
  SqlType result = args[2].is_null ? SqlType::Text : args[2].type;
  if (result == SqlType::Unknown) result = SqlType::Unknown;
  subject = Convert(std::move(subject), compare);
  bool all_literal = true;
  for (size_t i = 0; i < pairs; ++i) all_literal = all_literal && args[1 + 2 * i].is_literal;
  std::string sql = "CASE";
  // With only non-NULL literals to compare, the subject is written once.
  if (all_literal) sql += " " + subject.Operand();
  for (size_t i = 0; i < pairs; ++i) {
    Frag search = Convert(args[1 + 2 * i], compare);
    Frag value = Convert(args[2 + 2 * i], result);
    if (all_literal) sql += " WHEN " + search.Operand();
    else sql += " WHEN " + target_.NullSafeEquals(subject.Operand(), search.Operand());
    sql += " THEN " + value.Operand();
  }
  // The default is converted to the result type; without a default the CASE yields NULL when
  // nothing matches.
  if (has_default) sql += " ELSE " + Convert(args.back(), result).Operand();
  sql += " END";
  (void)e;
  return Atom(sql, result);
}

}  // namespace orasql
