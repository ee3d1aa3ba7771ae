// Emitting queries: FROM items and their scopes, old-style (+) joins made
// real outer joins, select lists with Oracle's column names and types,
// set operations and ORDER BY with Oracle's placing of NULLs.
#include <algorithm>
#include <set>

#include "platform/sql/emitter_impl.h"
#include "platform/sql/reshape.h"

namespace orasql {
namespace {

// Flattens nested ANDs into their conjuncts, so that a AND (b AND c) gives [a, b, c]; any other
// root gives itself alone.
void SplitAnd(const Expr& e, std::vector<const Expr*>& out) {
  if (e.kind == ExprKind::Binary && static_cast<const BinaryExpr&>(e).op == BinaryOp::And) {
    SplitAnd(*static_cast<const BinaryExpr&>(e).left, out);
    SplitAnd(*static_cast<const BinaryExpr&>(e).right, out);
  } else {
    out.push_back(&e);
  }
}

// The (+) marks of a condition; refuses them under OR, NOT and IN, as Oracle does.
void CollectMarks(const Expr& e, std::vector<const NameExpr*>& marks, bool refused_here) {
  // A marked name is a leaf, and its children are not searched.
  if (e.kind == ExprKind::Name && static_cast<const NameExpr&>(e).outer_join) {
    if (refused_here) Fail("outer join operator (+) not allowed in an operand of OR, NOT or IN", e.pos);
    marks.push_back(&static_cast<const NameExpr&>(e));
    return;
  }
  // Once an ancestor is OR, NOT or IN, every mark below it is refused, however deep it lies.
  bool refused = refused_here || (e.kind == ExprKind::Binary && static_cast<const BinaryExpr&>(e).op == BinaryOp::Or) ||
                 (e.kind == ExprKind::Unary && static_cast<const UnaryExpr&>(e).op == UnaryOp::Not) ||
                 e.kind == ExprKind::In;
  ForEachChild(e, [&](const Expr& child) { CollectMarks(child, marks, refused); });
}

// Collects every name, marked or not, including names nested inside other names' children.
void CollectNames(const Expr& e, std::vector<const NameExpr*>& names) {
  if (e.kind == ExprKind::Name) names.push_back(&static_cast<const NameExpr&>(e));
  ForEachChild(e, [&](const Expr& child) { CollectNames(child, names); });
}

bool HasMarks(const Expr* e) {
  if (!e) return false;
  std::vector<const NameExpr*> marks;
  std::function<void(const Expr&)> walk = [&](const Expr& x) {
    // Pushes a placeholder for each mark; only whether any was found matters.
    if (x.kind == ExprKind::Name && static_cast<const NameExpr&>(x).outer_join) marks.push_back(nullptr);
    ForEachChild(x, walk);
  };
  walk(*e);
  return !marks.empty();
}

}  // namespace

// Builds Oracle's column name for an expression. Whitespace is dropped and ASCII letters are
// uppercased, except inside quotes, whose text is kept as written. For example, sum( a ) + 'x y'
// becomes SUM(A)+'x y'. A doubled quote closes the quoted text and reopens it at once, so its text
// is kept whole.
std::string ExpressionName(const std::string& text) {
  std::string out;
  char quote = 0;
  for (char c : text) {
    if (quote) {
      out += c;
      if (c == quote) quote = 0;
    } else if (c == '\'' || c == '"') {
      quote = c;
      out += c;
    } else if (c != ' ' && c != '\t' && c != '\n' && c != '\r') {
      out += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
  }
  return out;
}

std::string Emitter::OrderTerm(const Frag& term, const OrderItem& item) {
  std::string sql = term.Operand() + (item.descending ? " DESC" : "");
  // A term that is never NULL needs no NULLS clause, which spares the engine work in sorts and windows.
  if (term.not_null) return sql;
  // Oracle puts NULLs last going up and first going down; SQLite does the opposite.
  bool nulls_first = item.nulls == OrderItem::Nulls::First ||
                     (item.nulls == OrderItem::Nulls::Default && item.descending);
  // An engine that already sorts as Oracle does is told only where the statement says otherwise.
  if (target_.OraclesNullOrder() && nulls_first == item.descending) return sql;
  // For example, DESC with default NULLS gives nulls_first true. On an engine that sorts as Oracle
  // does this needs no clause; elsewhere it gives "DESC NULLS FIRST".
  return sql + (nulls_first ? " NULLS FIRST" : " NULLS LAST");
}

// Each item is one of three things. A number is a position in the select list. A single-part name
// is matched against the output column names. Anything else is an expression read in scope. A null
// scope, as for a set operation, allows only the first two.
std::string Emitter::OrderBy(const std::vector<OrderItem>& items, Scope* scope,
                                   const std::vector<ColumnDef>& output) {
  if (items.empty()) return {};
  std::string sql = " ORDER BY ";
  for (size_t i = 0; i < items.size(); ++i) {
    const orasql::Expr& e = *items[i].expr;
    Frag term;
    auto output_column = [&](const std::string& name) -> const ColumnDef* {
      for (const ColumnDef& c : output)
        if (c.name == name) return &c;
      return nullptr;
    };
    if (e.kind == ExprKind::Literal && static_cast<const LiteralExpr&>(e).literal == LiteralExpr::Kind::Number) {
      term.sql = static_cast<const LiteralExpr&>(e).text;  // a position in the select list
      // The literal's text is also the emitted term, so 2 orders by output[1]. Both 0 and
      // positions past the select list fail.
      long position = std::atol(term.sql.c_str());
      if (position < 1 || static_cast<size_t>(position) > output.size())
        Fail("ORDER BY position out of range", e.pos);
      term.not_null = output[static_cast<size_t>(position - 1)].not_null;
    } else if (e.kind == ExprKind::Name && static_cast<const NameExpr&>(e).parts.size() == 1 &&
               output_column(static_cast<const NameExpr&>(e).parts[0].Name())) {
      // A select-list name takes precedence over a source column of the same name, and the output
      // column's result name is emitted.
      const std::string name = static_cast<const NameExpr&>(e).parts[0].Name();
      term.sql = target_.ResultName(name);  // a select-list name
      term.not_null = output_column(name)->not_null;
    } else if (scope) {
      term = Expr(e, *scope);
    } else {
      Fail("ORDER BY of a set operation must name a column of its select list", e.pos);
    }
    if (i) sql += ", ";
    sql += OrderTerm(term, items[i]);
  }
  return sql;
}

// WithClause pushes its names onto common_tables_. Truncating back to the count taken before the
// clause keeps them out of sibling and enclosing queries.
Emitter::QueryOut Emitter::Query(const orasql::Query& query, Scope* outer) {
  // The names of a WITH clause are seen by the query it heads and by the later names of the clause.
  const size_t visible = common_tables_.size();
  std::string with;
  if (!query.with.empty()) with = WithClause(query.with, outer);
  QueryOut out = query.kind == QueryKind::Select ? Select(static_cast<const orasql::Select&>(query), outer)
                                                 : SetOperation(static_cast<const SetOp&>(query), outer);
  common_tables_.resize(visible);
  out.sql = with + out.sql;
  return out;
}

std::string Emitter::WithClause(const std::vector<WithItem>& with, Scope* outer) {
  std::string sql = "WITH ";
  for (size_t i = 0; i < with.size(); ++i) {
    const std::string name = with[i].name.Name();
    for (size_t k = 0; k < i; ++k)
      if (with[k].name.Name() == name) Fail("name used twice in the WITH clause: " + name, with[i].pos);
    // Each item's query is emitted before its own entry is pushed, so it sees the earlier names of
    // the clause but neither itself nor later ones.
    QueryOut q = Query(*with[i].query, outer);
    CommonTable table{name, target_.Ident(name), std::move(q.columns)};
    sql += (i ? ", " : "") + table.sql_name + " AS (" + q.sql + ")";
    common_tables_.push_back(std::move(table));
  }
  return sql + " ";
}

const CommonTable* Emitter::FindCommonTable(const std::string& name) const {
  // Searching from the back lets the most recent, innermost WITH name shadow an outer one of the
  // same name.
  for (auto it = common_tables_.rbegin(); it != common_tables_.rend(); ++it)
    if (it->name == name) return &*it;
  return nullptr;
}

Emitter::QueryOut Emitter::SetOperation(const SetOp& set, Scope* outer) {
  // SQLite takes no ORDER BY in a branch and no parenthesized compound: such branches become inline views
  // (on every engine, which reads them alike); nor a WITH in a branch.
  auto branch = [&](const orasql::Query& q) {
    QueryOut out = Query(q, outer);
    // Wrapping a branch in SELECT * FROM (...) with a generated alias makes it a plain select for
    // the compound.
    if (!q.order_by.empty() || q.kind == QueryKind::SetOp || !q.with.empty())
      out.sql = "SELECT * FROM (" + out.sql + ")" + target_.DerivedTableAlias(++derived_tables_);
    return out;
  };
  QueryOut left = branch(*set.left);
  QueryOut right = branch(*set.right);
  if (left.columns.size() != right.columns.size())
    Fail("query block has incorrect number of result columns", set.right->pos);
  // MINUS is spelled EXCEPT; the other operators keep their own text.
  const char* op = set.op == SetOpKind::Minus ? "EXCEPT" : SetOpText(set.op);
  QueryOut out;
  out.columns = left.columns;
  for (size_t i = 0; i < out.columns.size(); ++i) {
    // Result columns carry the left branch's names. An unknown type with no bind borrows the right
    // branch's type, and a column is NOT NULL only when both branches are.
    if (out.columns[i].type == SqlType::Unknown && out.columns[i].bind.empty()) out.columns[i].type = right.columns[i].type;
    out.columns[i].not_null = out.columns[i].not_null && right.columns[i].not_null;
  }
  if (set.order_siblings) Fail("ORA-30929: ORDER SIBLINGS BY clause not allowed here", set.pos);
  // A null scope limits the compound's ORDER BY to positions and result names.
  out.sql = left.sql + " " + op + " " + right.sql + OrderBy(set.order_by, nullptr, out.columns);
  return out;
}

Source Emitter::TableSource(const TableRef& table, std::string& sql) {
  Source source;
  source.item = &table;
  source.is_table = true;
  // The schema name is kept only for an unaliased table, so SCHEMA.TABLE.COLUMN matches just when
  // the table has no alias.
  source.range_name = table.alias ? table.alias->Name() : table.name.Name();
  if (!table.alias && table.schema) source.schema_name = table.schema->Name();
  // Only unqualified DUAL and SYS.DUAL are Oracle's DUAL. It takes precedence over a WITH name
  // DUAL, and a schema-qualified name never looks at the WITH clause.
  const bool dual = table.name.Name() == "DUAL" && (!table.schema || table.schema->Name() == "SYS");
  const CommonTable* common = table.schema ? nullptr : FindCommonTable(table.name.Name());
  if (common && !dual) {
    // A name of a WITH clause: a named inline view.
    source.is_table = false;
    source.derived = true;
    source.columns = common->columns;
    source.qualifier = table.alias ? target_.Ident(table.alias->Name()) : common->sql_name;
    sql = common->sql_name + (table.alias ? " AS " + source.qualifier : "");
    return source;
  }
  if (dual) {
    source.is_dual = true;
    source.is_table = false;
    source.derived = true;
    // DUAL becomes a one-row derived table whose DUMMY column is 'X'.
    source.columns.push_back(ColumnDef{"DUMMY", SqlType::Text, {}});
    source.qualifier = target_.Ident(source.range_name);
    sql = "(SELECT 'X' AS " + target_.ResultName("DUMMY") + ") AS " + source.qualifier;
    return source;
  }
  std::string target = target_.TableName(table);
  auto found = schema_.FindTable(table.schema ? table.schema->Name() : std::string(), table.name.Name());
  if (!found) {
    std::string name = table.schema ? table.schema->Name() + "." + table.name.Name() : table.name.Name();
    Fail("table or view does not exist: " + name, table.pos);
  }
  source.columns = found->columns;
  if (table.alias) {
    source.qualifier = target_.Ident(table.alias->Name());
    sql = target + " AS " + source.qualifier;
  } else if (table.schema) {
    // An unaliased SCHEMA.TABLE keeps TABLE.COLUMN references valid through an alias.
    source.qualifier = target_.Ident(table.name.Name());
    sql = target + " AS " + source.qualifier;
  } else {
    // With neither alias nor schema, the engine's table name itself serves as the qualifier.
    source.qualifier = target;
    sql = source.qualifier;
  }
  return source;
}

// Appends the item's sources to scope in FROM order and returns its SQL.
std::string Emitter::FromItemSql(const FromItem& item, Scope& scope, Scope* outer) {
  switch (item.kind) {
    case FromKind::Table: {
      std::string sql;
      Source source = TableSource(static_cast<const TableRef&>(item), sql);
      // Two sources with the same non-empty qualifier are refused. An unaliased subquery has an
      // empty qualifier and is never compared.
      for (const Source& other : scope.sources)
        if (other.qualifier == source.qualifier && !source.qualifier.empty())
          Fail("name used twice in FROM: " + source.range_name, item.pos);
      scope.sources.push_back(std::move(source));
      return sql;
    }
    case FromKind::Subquery: {
      auto& sub = static_cast<const SubqueryRef&>(item);
      // The subquery is emitted against the enclosing scope, not this FROM's, so it cannot see the
      // items beside it.
      QueryOut q = Query(*sub.query, outer);
      Source source;
      source.item = &item;
      source.derived = true;
      source.columns = q.columns;
      std::string sql = "(" + q.sql + ")";
      if (sub.alias) {
        source.range_name = sub.alias->Name();
        source.qualifier = target_.Ident(source.range_name);
        sql += " AS " + source.qualifier;
      } else {
        // Without an alias the subquery gets a generated alias and an empty range name, so no
        // qualified name can reach its columns.
        sql += target_.DerivedTableAlias(++derived_tables_);
      }
      scope.sources.push_back(std::move(source));
      return sql;
    }
    case FromKind::Join: {
      auto& join = static_cast<const JoinRef&>(item);
      // These indexes bound the sources each side added, which decides which of them the join kind
      // makes nullable.
      const size_t first_left = scope.sources.size();
      std::string left = FromItemSql(*join.left, scope, outer);
      const size_t first_right = scope.sources.size();
      std::string right = FromItemSql(*join.right, scope, outer);
      // The outer side of a join may give NULL in every column.
      for (size_t i = first_left; i < scope.sources.size(); ++i) {
        bool right_side = i >= first_right;
        if ((right_side && (join.join == JoinKind::Left || join.join == JoinKind::Full)) ||
            (!right_side && (join.join == JoinKind::Right || join.join == JoinKind::Full)))
          scope.sources[i].nullable = true;
      }
      // A nested join on the right is parenthesized; a left one reads correctly because joins
      // chain to the left.
      if (join.right->kind == FromKind::Join) right = "(" + right + ")";
      std::string sql = left + " " + (join.join == JoinKind::Inner ? "JOIN" : JoinKindText(join.join)) + " " + right;
      if (join.on) {
        // ON is read in the whole scope so far, which holds this join's sources and those of
        // earlier FROM items.
        sql += " ON " + Expr(*join.on, scope).sql;
      } else if (!join.using_columns.empty()) {
        sql += " USING (";
        for (size_t i = 0; i < join.using_columns.size(); ++i)
          sql += (i ? ", " : "") + target_.Ident(join.using_columns[i].Name());
        sql += ")";
      }
      return sql;
    }
  }
  return {};
}

// Each conjunct with (+) becomes part of the ON condition of a LEFT JOIN of its marked table.
// Conjuncts without marks go to where_sql. With the fresh scope Select passes, each FROM item adds
// one source, so a source index is also its FROM item index.
std::string Emitter::OldStyleJoins(const orasql::Select& s, const std::vector<const orasql::Expr*>& conjuncts,
                                   Scope& scope, Scope* outer, std::string& where_sql) {
  const size_t n = s.from.size();
  for (auto& item : s.from)
    if (item->kind == FromKind::Join)
      Fail("old-style outer join (+) can not be used with ANSI joins", item->pos);
  std::vector<std::string> item_sql;
  for (auto& item : s.from) item_sql.push_back(FromItemSql(*item, scope, outer));
  auto index_of = [&](const Source* source) -> int {
    for (size_t i = 0; i < scope.sources.size(); ++i)
      if (&scope.sources[i] == source) return static_cast<int>(i);
    return -1;
  };
  // These vectors are indexed by FROM item. Each item has its ON conjuncts, the other items those
  // conjuncts read, and whether it is outer-joined.
  std::vector<std::vector<const orasql::Expr*>> on(n);
  std::vector<std::set<int>> depends(n);
  std::vector<bool> optional(n, false);
  std::vector<const orasql::Expr*> rest;
  for (const orasql::Expr* c : conjuncts) {
    std::vector<const NameExpr*> marks;
    CollectMarks(*c, marks, false);
    if (marks.empty()) {
      rest.push_back(c);
      continue;
    }
    int table = -1;
    for (const NameExpr* mark : marks) {
      // A mark resolving to a source of an enclosing query gets index -1 and is refused.
      int index = index_of(Resolve(*mark, scope).source);
      if (index < 0) Fail("outer join operator (+) on a column of no table of this FROM", mark->pos);
      if (table >= 0 && index != table) Fail("a predicate may reference only one outer-joined table", mark->pos);
      table = index;
    }
    std::vector<const NameExpr*> names;
    CollectNames(*c, names);
    for (const NameExpr* name : names) {
      if (name->outer_join) continue;
      int index = index_of(Resolve(*name, scope).source);
      // Unmarked names of other FROM items make the marked table wait for them; names from
      // enclosing queries (index -1) add nothing.
      if (index >= 0 && index != table) depends[static_cast<size_t>(table)].insert(index);
    }
    optional[static_cast<size_t>(table)] = true;
    scope.sources[static_cast<size_t>(table)].nullable = true;
    on[static_cast<size_t>(table)].push_back(c);
  }
  // Preserved tables first, in their order; then each outer-joined table once the tables it joins to are placed.
  std::vector<int> order;
  std::set<int> placed;
  for (size_t i = 0; i < n; ++i)
    if (!optional[i]) {
      order.push_back(static_cast<int>(i));
      placed.insert(static_cast<int>(i));
    }
  if (order.empty()) {
    // Every table carries (+): one that joins to no other keeps its rows, as
    // Oracle ignores (+) against constants alone; its conditions filter.
    for (size_t i = 0; i < n && order.empty(); ++i) {
      if (!depends[i].empty()) continue;
      order.push_back(static_cast<int>(i));
      placed.insert(static_cast<int>(i));
      rest.insert(rest.end(), on[i].begin(), on[i].end());
      scope.sources[i].nullable = false;
      on[i].clear();
    }
    if (order.empty()) Fail("two tables can not be outer-joined to each other", s.pos);
  }
  const size_t preserved = order.size();
  // Passes repeat until one places nothing. An item is placed once every item it depends on is
  // placed, which std::includes checks on the sorted sets. For example, with B(+) joined to A and
  // C(+) joined to B, the order is A, B, C. If B and C each depend on the other, neither is ever
  // placed and the count check below fails.
  for (bool progress = true; progress;) {
    progress = false;
    for (size_t i = 0; i < n; ++i) {
      if (placed.count(static_cast<int>(i))) continue;
      if (std::includes(placed.begin(), placed.end(), depends[i].begin(), depends[i].end())) {
        order.push_back(static_cast<int>(i));
        placed.insert(static_cast<int>(i));
        progress = true;
      }
    }
  }
  if (order.size() != n) Fail("two tables can not be outer-joined to each other", s.pos);
  std::string sql;
  for (size_t k = 0; k < order.size(); ++k) {
    size_t i = static_cast<size_t>(order[k]);
    if (k < preserved) {
      // Preserved items are joined by the engine's separator; the rest are added as LEFT JOINs.
      sql += (k ? target_.PreservedTableSeparator() : "") + item_sql[i];
      continue;
    }
    // Name refuses (+) unless marks_allowed is set, so it is set only while the ON conditions are
    // emitted.
    scope.marks_allowed = true;
    std::string condition;
    for (const orasql::Expr* c : on[i]) condition += (condition.empty() ? "" : " AND ") + Expr(*c, scope).Operand();
    scope.marks_allowed = false;
    sql += " LEFT JOIN " + item_sql[i] + " ON " + condition;
  }
  scope.marks_allowed = true;  // only the conditions of a lone outer-joined table still carry (+) here
  for (const orasql::Expr* c : rest) where_sql += (where_sql.empty() ? "" : " AND ") + Expr(*c, scope).Operand();
  scope.marks_allowed = false;
  return sql;
}

Emitter::QueryOut Emitter::Select(const orasql::Select& s, Scope* outer) {
  // A block the keys prove can be grouped with fewer rows, or that totals its whole result, is
  // reshaped (reshape.h). Should the reshaped block be refused, the block as written is, with its
  // own positions in the message. The keys are those of the tables the names stand for, so a name
  // of a WITH clause keeps its block as written.
  const bool names_common_table = std::any_of(s.from.begin(), s.from.end(), [&](const FromPtr& item) {
    return item->kind == FromKind::Table && !static_cast<const TableRef&>(*item).schema &&
           FindCommonTable(static_cast<const TableRef&>(*item).name.Name());
  });
  try {
    // ReshapeGroupedBlock is tried first, unless a FROM item names a WITH table; TotalsOnce is
    // tried only if that gives nothing.
    QueryPtr reshaped =
        names_common_table ? nullptr : ReshapeGroupedBlock(s, schema_, target_.BareColumnsInGroups());
    if (!reshaped) reshaped = TotalsOnce(s);
    if (reshaped) {
      // Kept as long as the emitter: what it noted of the copy's nodes stays valid.
      reshaped_blocks_.push_back(std::move(reshaped));
      return Query(*reshaped_blocks_.back(), outer);
    }
  } catch (const dbe::DatabaseError&) {
  }
  Scope scope;
  scope.parent = outer;
  // Reserving room means pushes up to this count do not move the Source objects that Resolve
  // returns pointers to.
  scope.sources.reserve(s.from.size() * 2 + 2);
  std::string from_sql;
  std::string where_sql;
  // ROWNUM numbers the rows that FROM and WHERE give; the WHERE's conditions on ROWNUM stop the numbering.
  const bool numbered = UsesRownum(s);
  std::vector<const orasql::Expr*> conjuncts, rownum_conditions;
  if (s.where) SplitAnd(*s.where, conjuncts);
  if (numbered) {
    // ROWNUM is refused in START WITH and CONNECT BY.
    for (const ExprPtr* e : {&s.start_with, &s.connect_by})
      if (const orasql::Expr* rownum = *e ? FindRownum(**e) : nullptr)
        Fail("unsupported construct ROWNUM in START WITH or CONNECT BY", rownum->pos);
    // Conjuncts that mention ROWNUM leave the WHERE and go to NumberRows instead.
    std::erase_if(conjuncts, [&](const orasql::Expr* c) {
      if (!MentionsRownum(*c)) return false;
      rownum_conditions.push_back(c);
      return true;
    });
  }
  // (+) in a hierarchical query's WHERE is refused where it stands.
  const bool old_style = HasMarks(s.where.get()) && !s.connect_by;
  // Only an unqualified DUAL qualifies here; SYS.DUAL and DUAL under CONNECT BY go through their
  // own paths.
  const bool only_dual = s.from.size() == 1 && s.from[0]->kind == FromKind::Table &&
                         static_cast<const TableRef&>(*s.from[0]).name.Name() == "DUAL" &&
                         !static_cast<const TableRef&>(*s.from[0]).schema && !s.connect_by;
  if (s.connect_by) {
    from_sql = Hierarchy(s, scope, outer);
  } else if (only_dual) {
    // SELECT ... FROM DUAL is a SELECT without FROM.
    std::string ignored;
    Source dual = TableSource(static_cast<const TableRef&>(*s.from[0]), ignored);
    // The cleared qualifier marks the source as FROM-less, so its columns are emitted as 'X'.
    dual.qualifier.clear();
    scope.sources.push_back(std::move(dual));
  } else if (old_style) {
    from_sql = OldStyleJoins(s, conjuncts, scope, outer, where_sql);
  } else {
    for (auto& item : s.from) from_sql += (from_sql.empty() ? "" : ", ") + FromItemSql(*item, scope, outer);
  }
  // The old-style path has already written where_sql from its unmarked conjuncts.
  if (!old_style && s.where) {
    if (!numbered) {
      where_sql = Expr(*s.where, scope).sql;
    } else {
      // The ROWNUM conjuncts were removed, so only the remaining ones are joined with AND.
      for (const orasql::Expr* c : conjuncts) where_sql += (where_sql.empty() ? "" : " AND ") + Expr(*c, scope).Operand();
    }
  }
  // NumberRows receives the ROWNUM conditions together with the FROM and WHERE SQL so far.
  if (numbered) NumberRows(rownum_conditions, scope, from_sql, where_sql);

  QueryOut out;
  std::string items;
  auto add = [&](const std::string& sql) { items += (items.empty() ? "" : ", ") + sql; };
  // Copies the column and clears NOT NULL for a nullable source.
  auto column_of = [](const Source& source, ColumnDef c) {
    c.not_null = c.not_null && !source.nullable;
    return c;
  };
  auto expand = [&](const Source& source) {
    for (const ColumnDef& c : source.columns) {
      const std::string name = ColumnName(source, c.name);
      const std::string result = target_.ResultName(c.name);
      if (source.is_dual && source.qualifier.empty()) add("'X' AS " + result);
      else add((source.qualifier.empty() ? "" : source.qualifier + ".") + name + (name == result ? "" : " AS " + result));
      out.columns.push_back(column_of(source, c));
    }
  };
  for (const SelectItem& item : s.items) {
    if (item.kind == SelectItem::Kind::Star) {
      // Numbered rows and hierarchies carry columns of their own: their stars are written out.
      if (scope.sources.size() == 1 && !scope.sources[0].is_dual && !target_.NamesEveryColumn() &&
          scope.sources[0].renamed.empty() && scope.level.empty()) {
        // A bare * is kept only for a single plain source, where the engine's own columns match
        // the output list.
        add("*");
        for (const ColumnDef& c : scope.sources[0].columns) out.columns.push_back(column_of(scope.sources[0], c));
      } else {
        for (const Source& source : scope.sources) expand(source);
      }
      continue;
    }
    if (item.kind == SelectItem::Kind::TableStar) {
      std::vector<std::string> q;
      for (auto& p : item.star_qualifier) q.push_back(p.Name());
      const Source* found = nullptr;
      for (const Source& source : scope.sources)
        if ((q.size() == 1 && source.range_name == q[0]) ||
            (q.size() == 2 && source.schema_name == q[0] && source.range_name == q[1]))
          found = &source;
      if (!found) Fail("invalid identifier " + q.back() + ".*", s.pos);
      // Under the same conditions that rule out a bare *, the qualified star is written out column
      // by column.
      if (found->is_dual || target_.NamesEveryColumn() || !found->renamed.empty() || !scope.level.empty()) {
        expand(*found);
      } else {
        add(found->qualifier + ".*");
        for (const ColumnDef& c : found->columns) out.columns.push_back(column_of(*found, c));
      }
      continue;
    }
    Frag f = Expr(*item.expr, scope);
    ColumnDef column;
    // A Boolean result is reported as Number.
    column.type = f.type == SqlType::Boolean ? SqlType::Number : f.type;
    if (f.is_bind) column.bind = f.bind;
    column.not_null = f.not_null;
    // A plain column is an unaliased name whose SQL is an atom containing no call.
    const bool plain_column = item.expr->kind == ExprKind::Name && f.atomic && !item.alias &&
                              f.sql.find('(') == std::string::npos;
    // The column is named by its alias if it has one, then by a name's last part, and otherwise by
    // the expression's text in Oracle's form.
    if (item.alias) column.name = item.alias->Name();
    else if (item.expr->kind == ExprKind::Name) column.name = static_cast<const NameExpr&>(*item.expr).parts.back().Name();
    else column.name = ExpressionName(item.source_text);
    // A qualified column keeps its own name, unless the engine's name of it is not Oracle's.
    const std::string result = target_.ResultName(column.name);
    // A qualified plain column, such as T.A with result name A, is emitted without AS. On an
    // engine that names every column this holds only if the SQL already ends in the result name,
    // and never for numbered rows.
    const bool keeps_name = plain_column && f.sql.find('.') != std::string::npos && !numbered &&
                            (!target_.NamesEveryColumn() || f.sql.ends_with("." + result));
    add(keeps_name ? f.sql : f.sql + " AS " + result);
    out.columns.push_back(std::move(column));
  }

  std::string sql = "SELECT ";
  if (s.distinct) sql += "DISTINCT ";
  sql += items;
  if (!from_sql.empty()) sql += " FROM " + from_sql;
  if (!where_sql.empty()) sql += " WHERE " + where_sql;
  if (!s.group_by.empty()) {
    sql += " GROUP BY ";
    for (size_t i = 0; i < s.group_by.size(); ++i) sql += (i ? ", " : "") + Expr(*s.group_by[i], scope).sql;
  }
  if (s.having) sql += " HAVING " + Expr(*s.having, scope).sql;
  if (s.order_siblings && !s.connect_by) Fail("ORA-30929: ORDER SIBLINGS BY clause not allowed here", s.pos);
  // A hierarchy with ORDER SIBLINGS BY or no ORDER BY gets the depth-first order; an explicit
  // ORDER BY replaces it.
  if (s.connect_by && (s.order_siblings || s.order_by.empty())) sql += HierarchyOrder(s, scope);
  else sql += OrderBy(s.order_by, &scope, out.columns);
  out.sql = std::move(sql);
  return out;
}

}  // namespace orasql
