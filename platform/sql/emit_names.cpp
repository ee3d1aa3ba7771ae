// Name resolution: a dotted name looked up through the scopes of the
// statement (columns, ROWID, SCHEMA.TABLE.COLUMN) and then the routine
// catalogue, as Oracle resolves it.
#include "platform/sql/emitter_impl.h"

namespace orasql {
namespace {

Frag Atom(std::string sql, SqlType type) {
  Frag f;
  f.sql = std::move(sql);
  f.type = type;
  return f;
}

// Looks for an exact match first and falls back to comparing the ASCII-uppercased forms, so
// "Total" and "TOTAL" count as the same name.
bool SameName(const std::string& a, const std::string& b) { return a == b || UpperAscii(a) == UpperAscii(b); }

}  // namespace

// Returns the source and column index of the name. A column of -1 means the ROWID of a table
// source. A null source with column -2 means a routine from the catalogue, whose name the result
// carries.
Resolved Emitter::Resolve(const NameExpr& e, Scope& scope) {
  std::vector<std::string> parts;
  for (auto& p : e.parts) parts.push_back(p.Name());
  // Only an unquoted last part spelled ROWID asks for the row id; a quoted "ROWID" is looked up as
  // an ordinary column.
  const bool rowid = !e.parts.back().quoted && parts.back() == "ROWID";
  // Looks for an exact match before a case-insensitive one, so a source that has both "a" and A
  // picks the one spelled as written. Returns -2 when neither is found.
  auto column_of = [&](const Source& s, const std::string& name) -> int {
    for (size_t i = 0; i < s.columns.size(); ++i)
      if (s.columns[i].name == name) return static_cast<int>(i);
    for (size_t i = 0; i < s.columns.size(); ++i)
      if (SameName(s.columns[i].name, name)) return static_cast<int>(i);
    return -2;
  };
  std::string joined;
  for (auto& p : parts) joined += (joined.empty() ? "" : ".") + p;
  if (parts.size() == 1) {
    // Scopes are searched from the innermost outward, and the first scope that has the column
    // wins. Only two sources of the same scope holding it make the name ambiguous.
    for (Scope* s = &scope; s; s = s->parent) {
      const Source* found = nullptr;
      int column = -2;
      for (const Source& source : s->sources) {
        int c = column_of(source, parts[0]);
        if (c < 0) continue;
        if (found) Fail("column ambiguously defined: " + joined, e.pos);
        found = &source;
        column = c;
      }
      if (found) return Resolved{found, column, {}};
      // An unqualified ROWID resolves only when the scope holds exactly one table source;
      // otherwise the search moves on to the enclosing scope.
      if (rowid) {
        const Source* table = nullptr;
        int tables = 0;
        for (const Source& source : s->sources)
          if (source.is_table) {
            table = &source;
            ++tables;
          }
        if (tables == 1) return Resolved{table, -1, {}};
      }
    }
  } else {
    for (Scope* s = &scope; s; s = s->parent) {
      for (const Source& source : s->sources) {
        // Two parts match the range name (alias or table name). Three parts also need the schema
        // name, which a source carries only when it has no alias.
        bool match = parts.size() == 2 ? source.range_name == parts[0]
                                       : (!source.schema_name.empty() && source.schema_name == parts[0] &&
                                          source.range_name == parts[1]);
        if (!match) continue;
        if (rowid) {
          if (!source.is_table) Fail("ROWID of an inline view: " + joined, e.pos);
          return Resolved{&source, -1, {}};
        }
        int c = column_of(source, parts.back());
        // Once a qualifier matches, a missing column fails at once: neither outer scopes nor the
        // routine catalogue are tried.
        if (c < 0) Fail("invalid identifier " + joined, e.pos);
        return Resolved{&source, c, {}};
      }
    }
  }
  // The catalogue is consulted only after no source matched, and it is looked up by the whole
  // dotted name, such as PKG.FN.
  if (auto routine = Catalogue::Instance().Find(joined)) return Resolved{nullptr, -2, routine->name};
  Fail("invalid identifier " + joined, e.pos);
}

Frag Emitter::Name(const NameExpr& e, Scope& scope) {
  if (e.outer_join && !scope.marks_allowed) Fail("outer join operator (+) is not allowed here", e.pos);
  Resolved r = Resolve(e, scope);
  if (!r.routine.empty()) {
    if (e.outer_join) Fail("outer join operator (+) on a function", e.pos);
    return RoutineCall(r.routine, {}, e.pos);
  }
  // ROWID of a source whose columns are renamed is refused.
  if (r.column == -1 && !r.source->renamed.empty()) Fail("unsupported construct ROWID with ROWNUM", e.pos);
  if (r.column == -1) return Spell("ROWID", {Atom(r.source->qualifier, SqlType::Unknown)}, SqlType::Number);
  const ColumnDef& column = r.source->columns[static_cast<size_t>(r.column)];
  // The FROM-less DUAL, whose qualifier was cleared, has no table to read, so its DUMMY column
  // becomes the literal 'X'.
  if (r.source->is_dual && r.source->qualifier.empty()) return Atom("'X'", SqlType::Text);
  std::string sql = r.source->qualifier.empty() ? ColumnName(*r.source, column.name)
                                                : r.source->qualifier + "." + ColumnName(*r.source, column.name);
  Frag f = Atom(sql, column.type);
  // A NOT NULL column may still read as NULL on the outer side of a join, so the flag holds only
  // for a source that is not nullable.
  f.not_null = column.not_null && !r.source->nullable;
  // A column of unknown type that came from a bind variable takes the bind's type.
  if (column.type == SqlType::Unknown && !column.bind.empty()) f.type = BindType(column.bind);
  return f;
}

}  // namespace orasql
