// Hierarchical queries: START WITH, CONNECT BY [NOCYCLE], PRIOR, LEVEL,
// CONNECT_BY_ROOT, SYS_CONNECT_BY_PATH and ORDER SIBLINGS BY, as a recursive
// WITH that both engines run:
//
//   (WITH RECURSIVE SRC AS (the FROM item's rows, each with its rank among siblings),
//                   TREE AS (the roots: SRC rows that START WITH accepts, level 1
//                            UNION ALL
//                            each row of TREE joined to the SRC rows CONNECT BY makes its children)
//    SELECT * FROM TREE) AS H
//
// The query block then reads H as its FROM item: WHERE filters the rows of
// the hierarchy (as Oracle applies it after CONNECT BY), and without ORDER BY
// the rows come in Oracle's depth-first order (siblings in ORDER SIBLINGS BY's).
// Each row carries the values of its ancestors' PRIOR expressions, so a child
// that repeats an ancestor is Oracle's loop: ORA-01436, or left out under NOCYCLE.
#include <optional>
#include <set>

#include "platform/sql/emitter_impl.h"

namespace orasql {
namespace {

// Deepest level of a hierarchy without PRIOR (the row generator): past it the query stops with an error, not a hang.
constexpr int kLevelsWithoutPrior = 1000000;

Frag Piece(std::string sql, SqlType type) {
  Frag f;
  f.sql = std::move(sql);
  f.type = type;
  return f;
}

bool IsAggregate(const Expr& e) {
  if (IsAggregateCall(e)) return true;
  bool found = false;
  ForEachChild(e, [&](const Expr& child) { found = found || IsAggregate(child); });
  return found;
}

bool IsPrior(const Expr& e) {
  return e.kind == ExprKind::Unary && static_cast<const UnaryExpr&>(e).op == UnaryOp::Prior;
}

bool IsConnectByRoot(const Expr& e) {
  return e.kind == ExprKind::Unary && static_cast<const UnaryExpr&>(e).op == UnaryOp::ConnectByRoot;
}

std::optional<PseudoExpr::Kind> LeafOrCycle(const Expr& e) {
  if (e.kind != ExprKind::Pseudo) return std::nullopt;
  const PseudoExpr::Kind kind = static_cast<const PseudoExpr&>(e).pseudo;
  if (kind == PseudoExpr::Kind::IsLeaf || kind == PseudoExpr::Kind::IsCycle) return kind;
  return std::nullopt;
}

// CONNECT_BY_ROOT, PRIOR, SYS_CONNECT_BY_PATH, CONNECT_BY_ISLEAF and CONNECT_BY_ISCYCLE of the block itself
// (not of its subqueries; CONNECT BY's own PRIOR is read while the rows are connected).
void CollectHierarchyColumns(const Expr& e, std::vector<const Expr*>& out) {
  if (IsConnectByRoot(e) || IsPrior(e) || (e.kind == ExprKind::Call && IsConnectByPath(static_cast<const CallExpr&>(e))) ||
      LeafOrCycle(e)) {
    out.push_back(&e);
    return;
  }
  ForEachChild(e, [&](const Expr& child) { CollectHierarchyColumns(child, out); });
}

// The operands of PRIOR in the CONNECT BY condition: the values that tell a row's ancestors apart.
void CollectPriorOperands(const Expr& e, std::vector<const Expr*>& out) {
  if (e.kind == ExprKind::Unary && static_cast<const UnaryExpr&>(e).op == UnaryOp::Prior) {
    out.push_back(static_cast<const UnaryExpr&>(e).operand.get());
    return;
  }
  ForEachChild(e, [&](const Expr& child) { CollectPriorOperands(child, out); });
}

// A text value made safe to search for in a list of them: '/value/', with the
// list's delimiters / and | (and the escape \) escaped, NULL as \N.
std::string KeyPart(const std::string& text) {
  return "'/' || COALESCE(replace(replace(replace(" + text + ", '\\', '\\b'), '/', '\\s'), '|', '\\p'), '\\N') || '/'";
}

}  // namespace

bool IsConnectByPath(const CallExpr& call) {
  return call.name.size() == 1 && !call.name[0].quoted && call.name[0].Name() == "SYS_CONNECT_BY_PATH";
}

Frag Emitter::HierarchyColumn(const orasql::Expr& e, const char* construct) const {
  auto it = hierarchy_columns_.find(&e);
  if (it == hierarchy_columns_.end())
    Fail(std::string(construct) + " is allowed only in the select list, WHERE and ORDER BY of a hierarchical query",
         e.pos);
  return it->second;
}

std::string Emitter::Hierarchy(const orasql::Select& s, Scope& scope, Scope* outer) {
  if (s.from.size() != 1 || s.from[0]->kind == FromKind::Join)
    Fail("unsupported construct CONNECT BY over a join (join in an inline view and connect its rows)",
         s.from.back()->pos);
  const std::string n = std::to_string(++generated_names_);
  const std::string rows = target_.Ident("ORASQL_SRC" + n);
  const std::string tree = target_.Ident("ORASQL_TREE" + n);
  const std::string row = target_.Ident("ORASQL_R" + n);
  const std::string parent = target_.Ident("ORASQL_P" + n);
  const std::string hierarchy = target_.Ident("ORASQL_H" + n);
  const std::string level = target_.Ident("ORASQL_LEVEL");
  const std::string order = target_.Ident("ORASQL_ORDER");
  const std::string keys = target_.Ident("ORASQL_KEYS");
  const std::string sibling = target_.Ident("ORASQL_SIBLING");

  // The FROM item's rows, each ranked by ORDER SIBLINGS BY among all rows (so among its siblings).
  Scope from_scope;
  from_scope.parent = outer;
  const std::string item_sql = FromItemSql(*s.from[0], from_scope, outer);
  const Source source = from_scope.sources.at(0);
  std::string sibling_order;
  if (s.order_siblings) {
    for (const OrderItem& item : s.order_by) {
      if (item.expr->kind == ExprKind::Literal)
        Fail("unsupported construct ORDER SIBLINGS BY a position or a literal", item.expr->pos);
      sibling_order += (sibling_order.empty() ? "ORDER BY " : ", ") + OrderTerm(Expr(*item.expr, from_scope), item);
    }
  }
  std::string source_columns;
  for (const ColumnDef& c : source.columns)
    source_columns += (source.qualifier.empty() ? "" : source.qualifier + ".") + ColumnName(source, c.name) + " AS " +
                      target_.ResultName(c.name) + ", ";
  const std::string rows_sql = "SELECT " + source_columns + "ROW_NUMBER() OVER (" + sibling_order + ") AS " + sibling +
                               " FROM " + item_sql;

  // The row being placed (`row`) and its parent (`parent`, what PRIOR reads).
  auto read_as = [&](const std::string& qualifier) {
    Source s2 = source;
    s2.qualifier = qualifier;
    s2.derived = true;
    s2.is_table = false;
    s2.is_dual = false;
    s2.nullable = false;
    return s2;
  };
  Scope parent_scope;
  parent_scope.parent = outer;
  parent_scope.sources.push_back(read_as(parent));
  parent_scope.level = parent + "." + level;
  Scope row_scope;
  row_scope.parent = outer;
  row_scope.sources.push_back(read_as(row));
  const std::string root_level = "1";
  const std::string child_level = "(" + parent + "." + level + " + 1)";

  std::string row_columns;
  for (const ColumnDef& c : source.columns) row_columns += row + "." + target_.ResultName(c.name) + ", ";
  std::string anchor = "SELECT " + row_columns + "1 AS " + level;
  std::string step = "SELECT " + row_columns + parent + "." + level + " + 1";

  // Depth-first order: the path of sibling ranks from the root (DUAL's single row: its level).
  if (!source.is_dual) {
    const Frag rank = Piece(row + "." + sibling, SqlType::Number);
    anchor += ", " + target_.Function("SORT_PATH", {rank}) + " AS " + order;
    step += ", " + target_.Function("SORT_PATH_APPEND", {Piece(parent + "." + order, SqlType::Text), rank});
    scope.hierarchy_order = hierarchy + "." + order;
  } else {
    scope.hierarchy_order = hierarchy + "." + level;
  }

  // The ancestors' values of the PRIOR expressions, to find loops.
  std::vector<const orasql::Expr*> prior_operands;
  CollectPriorOperands(*s.connect_by, prior_operands);
  auto key_of_row = [&](const std::string& row_level) {
    row_scope.level = row_level;
    std::string key = "'|'";
    for (const orasql::Expr* operand : prior_operands) {
      Frag value = Expr(*operand, row_scope);
      // A date to its second (the session's text of a date has no time of day).
      std::string text = value.type == SqlType::Date ? target_.NativeDateFormat(value.sql, "YYYY-MM-DD HH24:MI:SS")
                                                     : std::string();
      if (text.empty()) text = Convert(std::move(value), SqlType::Text).Operand();
      key += " || " + KeyPart(text);
    }
    return key + " || '|'";
  };
  const std::string raise_loop =
      target_.Function("RAISE", {Piece(TextLiteral("ORA-01436: CONNECT BY loop in user data"), SqlType::Text)});
  std::string loop_check;
  const std::string child_key = prior_operands.empty() ? std::string() : key_of_row(child_level);
  const std::string found_in_ancestors =
      prior_operands.empty() ? std::string()
                             : target_.Function("INSTR", {Piece(parent + "." + keys, SqlType::Text),
                                                          Piece(child_key, SqlType::Text)}) + " > 0";
  if (!prior_operands.empty()) {
    anchor += ", " + key_of_row(root_level) + " AS " + keys;
    if (s.nocycle) {
      step += ", " + parent + "." + keys + " || " + child_key;
      loop_check = " WHERE NOT " + found_in_ancestors;
    } else {
      // The loop's error is raised as the looping row is made, before any row can repeat.
      step += ", " + parent + "." + keys + " || CASE WHEN " + found_in_ancestors + " THEN " + raise_loop + " ELSE " +
              child_key + " END";
    }
  } else {
    const std::string raise_depth = target_.Function(
        "RAISE", {Piece(TextLiteral("CONNECT BY without PRIOR deeper than " + std::to_string(kLevelsWithoutPrior) +
                                   " levels (a loop)"), SqlType::Text)});
    anchor += ", CAST('-' AS TEXT) AS " + keys;
    step += ", CASE WHEN " + parent + "." + level + " >= " + std::to_string(kLevelsWithoutPrior) + " THEN " +
            raise_depth + " ELSE '-' END";
  }

  // CONNECT_BY_ROOT and SYS_CONNECT_BY_PATH of the block: columns of the hierarchy.
  std::vector<const orasql::Expr*> columns;
  bool is_leaf = false, is_cycle = false;
  for (const SelectItem& item : s.items)
    if (item.expr) CollectHierarchyColumns(*item.expr, columns);
  for (const ExprPtr* e : {&s.where, &s.having})
    if (*e) CollectHierarchyColumns(**e, columns);
  for (const ExprPtr& e : s.group_by) CollectHierarchyColumns(*e, columns);
  if (!s.order_siblings)
    for (const OrderItem& item : s.order_by) CollectHierarchyColumns(*item.expr, columns);
  for (size_t k = 0; k < columns.size(); ++k) {
    const orasql::Expr& e = *columns[k];
    const std::string column = target_.Ident("ORASQL_COLUMN" + std::to_string(k + 1));
    SqlType type = SqlType::Text;
    if (auto kind = LeafOrCycle(e)) {
      // Worked out on the finished rows (below): whether CONNECT BY gives the row a child, a looping one.
      if (*kind == PseudoExpr::Kind::IsCycle && !s.nocycle)
        Fail("ORA-30930: NOCYCLE keyword is required with CONNECT_BY_ISCYCLE pseudo-column", e.pos);
      const std::string name = *kind == PseudoExpr::Kind::IsLeaf ? "ORASQL_ISLEAF" : "ORASQL_ISCYCLE";
      (*kind == PseudoExpr::Kind::IsLeaf ? is_leaf : is_cycle) = true;
      hierarchy_columns_[&e] = Piece(hierarchy + "." + target_.Ident(name), SqlType::Number);
      scope.hierarchy_columns.push_back(&e);
      continue;
    }
    if (IsPrior(e)) {
      // The parent's value: NULL for a root (a NULL of the value's own type, which both engines infer).
      const orasql::Expr& operand = *static_cast<const UnaryExpr&>(e).operand;
      row_scope.level = root_level;
      const Frag value = Expr(operand, row_scope);
      type = value.type;
      anchor += ", CASE WHEN 1 = 0 THEN " + value.sql + " END AS " + column;
      step += ", " + Expr(operand, parent_scope).sql;
    } else if (IsConnectByRoot(e)) {
      row_scope.level = root_level;
      Frag value = Expr(*static_cast<const UnaryExpr&>(e).operand, row_scope);
      type = value.type;
      anchor += ", " + value.sql + " AS " + column;
      step += ", " + parent + "." + column;
    } else {
      auto& call = static_cast<const CallExpr&>(e);
      if (call.args.size() != 2 || call.star || call.distinct || call.over)
        Fail("SYS_CONNECT_BY_PATH takes a value and a separator", e.pos);
      Frag separator = Expr(*call.args[1], row_scope);
      if (!separator.is_literal || separator.type != SqlType::Text)
        Fail("unsupported construct SYS_CONNECT_BY_PATH with a separator that is not a text literal", call.args[1]->pos);
      // Oracle refuses a value that holds the separator (the path could not be read back).
      const std::string raise_separator = target_.Function(
          "RAISE", {Piece(TextLiteral("ORA-30004: when using SYS_CONNECT_BY_PATH function, cannot have separator as "
                                     "part of column value"), SqlType::Text)});
      auto part = [&](const std::string& row_level) {
        row_scope.level = row_level;
        Frag value = Convert(Expr(*call.args[0], row_scope), SqlType::Text);
        const std::string inside = target_.Function("INSTR", {value, separator}) + " > 0";
        return separator.sql + " || COALESCE(CASE WHEN " + inside + " THEN " + raise_separator + " ELSE " + value.sql +
               " END, '')";
      };
      anchor += ", " + part(root_level) + " AS " + column;
      step += ", " + parent + "." + column + " || " + part(child_level);
    }
    hierarchy_columns_[&e] = Piece(hierarchy + "." + column, type);
    scope.hierarchy_columns.push_back(&e);
  }

  anchor += " FROM " + rows + " AS " + row;
  if (s.start_with) {
    row_scope.level = root_level;
    anchor += " WHERE " + Expr(*s.start_with, row_scope).sql;
  }
  row_scope.level = child_level;
  row_scope.prior = &parent_scope;
  const std::string connect = Expr(*s.connect_by, row_scope).Operand();
  row_scope.prior = nullptr;
  step += " FROM " + tree + " AS " + parent + " JOIN " + rows + " AS " + row + " ON " + connect + loop_check;
  // The finished rows, read as parents: a leaf is a row CONNECT BY gives no child; a cycle, one it
  // gives an ancestor as child.
  std::string result_sql = "SELECT " + parent + ".*";
  auto has_child = [&](const std::string& also) {
    return "CASE WHEN EXISTS (SELECT 1 FROM " + rows + " AS " + row + " WHERE " + connect + also +
           ") THEN 1 ELSE 0 END";
  };
  // Under NOCYCLE a child that loops is no part of the tree: a row with only such children is a leaf.
  const std::string not_looping = s.nocycle && !found_in_ancestors.empty() ? " AND NOT " + found_in_ancestors : "";
  if (is_leaf) result_sql += ", 1 - " + has_child(not_looping) + " AS " + target_.Ident("ORASQL_ISLEAF");
  if (is_cycle)
    result_sql += ", " + (found_in_ancestors.empty() ? std::string("0") : has_child(" AND " + found_in_ancestors)) +
                  " AS " + target_.Ident("ORASQL_ISCYCLE");
  result_sql += " FROM " + tree + " AS " + parent;

  Source result = read_as(hierarchy);
  result.range_name = source.range_name;
  result.schema_name = source.schema_name;
  scope.sources.push_back(std::move(result));
  scope.level = hierarchy + "." + level;
  return "(WITH RECURSIVE " + rows + " AS (" + rows_sql + "), " + tree + " AS (" + anchor + " UNION ALL " + step +
         ") " + result_sql + ") AS " + hierarchy;
}

std::string Emitter::HierarchyOrder(const orasql::Select& s, const Scope& scope) const {
  // Rows that are grouped or made distinct have no hierarchical order left to keep.
  bool grouped = s.distinct || !s.group_by.empty() || s.having;
  for (const SelectItem& item : s.items) grouped = grouped || (item.expr && IsAggregate(*item.expr));
  if (grouped && s.order_siblings) Fail("ORA-30929: ORDER SIBLINGS BY clause not allowed here", s.pos);
  if (grouped) return {};
  return " ORDER BY " + scope.hierarchy_order;
}

}  // namespace orasql
