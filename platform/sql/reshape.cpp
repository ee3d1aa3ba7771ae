// The reshaping of query blocks for speed (reshape.h): grouping before the
// joins that only repeat the groups, the tables that only feed sums read per
// row, the keys the other keys decide dropped, totals of the whole result
// computed once. The block is copied (printed and parsed again) and the copy
// is changed; the grouped steps read the table keys of the schema, so a
// block that does not prove its shape is left as it stands.
#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "platform/sql/emitter_impl.h"
#include "platform/sql/parser.h"
#include "platform/sql/printer.h"
#include "platform/sql/reshape.h"

namespace orasql {
namespace {

// The names the reshaped block gives its grouped rows and their columns (the totals: ORASQL_W, ORASQL_T).
constexpr const char* kGroupedRows = "ORASQL_G";
constexpr const char* kColumnPrefix = "ORASQL_C";
constexpr const char* kKeyPrefix = "ORASQL_K";

Ident Name(const std::string& text) { return Ident{text, false}; }

ExprPtr Column(const std::string& range, const std::string& column) {
  return std::make_unique<NameExpr>(std::vector<Ident>{Name(range), Name(column)}, Position{});
}

ExprPtr And(std::vector<ExprPtr> conjuncts) {
  ExprPtr out;
  for (ExprPtr& c : conjuncts)
    out = out ? std::make_unique<BinaryExpr>(BinaryOp::And, std::move(out), std::move(c), Position{}) : std::move(c);
  return out;
}

void TakeConjuncts(ExprPtr e, std::vector<ExprPtr>& out) {
  if (e->kind == ExprKind::Binary && static_cast<BinaryExpr&>(*e).op == BinaryOp::And) {
    auto& b = static_cast<BinaryExpr&>(*e);
    TakeConjuncts(std::move(b.left), out);
    TakeConjuncts(std::move(b.right), out);
  } else {
    out.push_back(std::move(e));
  }
}

/// Calls `fn` on the owning pointer of each direct child of `e` (not into subqueries).
void ForEachChildPtr(Expr& e, const std::function<void(ExprPtr&)>& fn) {
  switch (e.kind) {
    case ExprKind::Unary: fn(static_cast<UnaryExpr&>(e).operand); break;
    case ExprKind::Binary:
      fn(static_cast<BinaryExpr&>(e).left);
      fn(static_cast<BinaryExpr&>(e).right);
      break;
    case ExprKind::Call: {
      auto& c = static_cast<CallExpr&>(e);
      for (auto& a : c.args) fn(a);
      for (auto& o : c.within_group) fn(o.expr);
      if (c.over) {
        for (auto& p : c.over->partition_by) fn(p);
        for (auto& o : c.over->order_by) fn(o.expr);
      }
      break;
    }
    case ExprKind::Case: {
      auto& c = static_cast<CaseExpr&>(e);
      if (c.operand) fn(c.operand);
      for (auto& [w, t] : c.whens) {
        fn(w);
        fn(t);
      }
      if (c.otherwise) fn(c.otherwise);
      break;
    }
    case ExprKind::In: {
      auto& in = static_cast<InExpr&>(e);
      fn(in.operand);
      for (auto& x : in.list) fn(x);
      break;
    }
    case ExprKind::Between: {
      auto& b = static_cast<BetweenExpr&>(e);
      fn(b.operand);
      fn(b.low);
      fn(b.high);
      break;
    }
    case ExprKind::Like: {
      auto& l = static_cast<LikeExpr&>(e);
      fn(l.operand);
      fn(l.pattern);
      if (l.escape) fn(l.escape);
      break;
    }
    case ExprKind::IsNull: fn(static_cast<IsNullExpr&>(e).operand); break;
    default: break;
  }
}

const Query* SubqueryOf(const Expr& e) {
  switch (e.kind) {
    case ExprKind::Exists: return static_cast<const ExistsExpr&>(e).subquery.get();
    case ExprKind::In: return static_cast<const InExpr&>(e).subquery.get();
    case ExprKind::Subquery: return static_cast<const SubqueryExpr&>(e).query.get();
    default: return nullptr;
  }
}

/// What an expression of the block reads: the block's tables it names, and
/// whether it holds an aggregate, a window or anything the reshaping can not
/// follow (a name without its table, a name of an outer block).
struct Reads {
  std::set<std::string> tables;
  bool aggregate = false;
  bool window = false;
  bool unknown = false;
  bool subquery = false;
};

void ReadsOfQuery(const Query& q, const std::set<std::string>& ranges, Reads& reads);

void ReadsOf(const Expr& e, const std::set<std::string>& ranges, Reads& reads) {
  if (e.kind == ExprKind::Name) {
    auto& n = static_cast<const NameExpr&>(e);
    if (n.parts.size() == 2 && ranges.count(n.parts[0].Name())) reads.tables.insert(n.parts[0].Name());
    else reads.unknown = true;
    return;
  }
  if (e.kind == ExprKind::Pseudo && static_cast<const PseudoExpr&>(e).pseudo != PseudoExpr::Kind::Sysdate &&
      static_cast<const PseudoExpr&>(e).pseudo != PseudoExpr::Kind::User)
    reads.unknown = true;  // ROWNUM, LEVEL: the block's own rows
  if (IsAggregateCall(e)) reads.aggregate = true;
  if (e.kind == ExprKind::Call && static_cast<const CallExpr&>(e).over) reads.window = true;
  if (const Query* sub = SubqueryOf(e)) {
    reads.subquery = true;
    ReadsOfQuery(*sub, ranges, reads);
  }
  ForEachChild(e, [&](const Expr& child) { ReadsOf(child, ranges, reads); });
}

void RangeNames(const FromItem& item, std::set<std::string>& names) {
  if (item.kind == FromKind::Join) {
    RangeNames(*static_cast<const JoinRef&>(item).left, names);
    RangeNames(*static_cast<const JoinRef&>(item).right, names);
  } else if (item.alias) {
    names.insert(item.alias->Name());
  } else if (item.kind == FromKind::Table) {
    names.insert(static_cast<const TableRef&>(item).name.Name());
  }
}

// A subquery's own tables hide the block's tables of the same names.
void ReadsOfQuery(const Query& q, const std::set<std::string>& ranges, Reads& reads) {
  if (!q.with.empty()) reads.unknown = true;
  if (q.kind == QueryKind::SetOp) {
    auto& set = static_cast<const SetOp&>(q);
    ReadsOfQuery(*set.left, ranges, reads);
    ReadsOfQuery(*set.right, ranges, reads);
    return;
  }
  auto& s = static_cast<const Select&>(q);
  std::set<std::string> own;
  for (auto& item : s.from) RangeNames(*item, own);
  std::set<std::string> visible;
  for (const std::string& r : ranges)
    if (!own.count(r)) visible.insert(r);
  // Names of the subquery's own tables are its business; the rest must be the block's.
  std::set<std::string> all = visible;
  all.insert(own.begin(), own.end());
  Reads inner;
  auto read = [&](const Expr* e) {
    if (e) ReadsOf(*e, all, inner);
  };
  for (auto& item : s.items) {
    if (item.kind == SelectItem::Kind::Expr) read(item.expr.get());
  }
  read(s.where.get());
  read(s.start_with.get());
  read(s.connect_by.get());
  read(s.having.get());
  for (auto& g : s.group_by) read(g.get());
  for (auto& o : s.order_by) read(o.expr.get());
  for (auto& item : s.from)
    if (item->kind != FromKind::Table) inner.unknown = true;  // a join's ON or an inline view: not followed
  for (const std::string& t : inner.tables)
    if (visible.count(t)) reads.tables.insert(t);
  reads.unknown = reads.unknown || inner.unknown;
}

Reads ReadsOf(const Expr& e, const std::set<std::string>& ranges) {
  Reads reads;
  ReadsOf(e, ranges, reads);
  return reads;
}

/// The table whose columns carry (+) in `e`, "" for none; `several` when more than one does.
std::string MarkedTable(const Expr& e, bool& several) {
  std::string table;
  std::function<void(const Expr&)> walk = [&](const Expr& x) {
    if (x.kind == ExprKind::Name) {
      auto& n = static_cast<const NameExpr&>(x);
      if (n.outer_join && n.parts.size() == 2) {
        if (!table.empty() && table != n.parts[0].Name()) several = true;
        table = n.parts[0].Name();
      }
    }
    ForEachChild(x, walk);
  };
  walk(e);
  return table;
}

/// `table.column` as a plain name of the block.
bool IsColumnOf(const Expr& e, const std::string& table, std::string* column = nullptr) {
  if (e.kind != ExprKind::Name) return false;
  auto& n = static_cast<const NameExpr&>(e);
  if (n.parts.size() != 2 || n.parts[0].Name() != table) return false;
  if (column) *column = n.parts[1].Name();
  return true;
}

/// The name of a select-list item's column, as the emitter gives it.
Ident ColumnName(const SelectItem& item) {
  if (item.alias) return *item.alias;
  if (item.expr->kind == ExprKind::Name) return static_cast<const NameExpr&>(*item.expr).parts.back();
  return Ident{ExpressionName(item.source_text), true};
}

/// A copy of the block, printed and parsed again. An unnamed expression is
/// named by the text it was written with, which the copy's text is not: the
/// copy names it by the original's.
std::unique_ptr<Select> CopyOf(const Select& s) {
  StmtPtr copy = Parse(PrintQuery(s));
  auto& query = static_cast<QueryStmt&>(*copy).query;
  std::unique_ptr<Select> c(static_cast<Select*>(query.release()));
  for (size_t i = 0; i < c->items.size(); ++i)
    if (c->items[i].kind == SelectItem::Kind::Expr && !c->items[i].alias && c->items[i].expr->kind != ExprKind::Name)
      c->items[i].alias = ColumnName(s.items[i]);
  return c;
}

/// A table of a FROM as Oracle text: [schema.]name [alias].
std::string TableText(const TableRef& table) {
  return (table.schema ? PrintIdent(*table.schema) + "." : "") + PrintIdent(table.name) +
         (table.alias ? " " + PrintIdent(*table.alias) : "");
}

struct Conjunct {
  ExprPtr expr;
  Reads reads;
  std::string outer;  ///< the table it outer-joins ((+) on its columns), "" for none
};

class Reshaper {
 public:
  Reshaper(Select& block, SchemaSource& schema, bool bare_columns)
      : s_(block), schema_(schema), bare_columns_(bare_columns) {}

  bool Run() {
    if (!Tables()) return false;
    std::vector<ExprPtr> taken;
    TakeConjuncts(std::move(s_.where), taken);
    for (ExprPtr& e : taken) {
      Conjunct c;
      bool several = false;
      c.outer = MarkedTable(*e, several);
      c.reads = ReadsOf(*e, ranges_);
      c.expr = std::move(e);
      if (several || c.reads.unknown) return false;
      conjuncts_.push_back(std::move(c));
    }
    for (auto& item : s_.items) {
      if (item.kind != SelectItem::Kind::Expr) return false;
      items_.push_back(ReadsOf(*item.expr, ranges_));
      if (items_.back().unknown || items_.back().window) return false;
    }
    for (auto& key : s_.group_by) {
      keys_.push_back(ReadsOf(*key, ranges_));
      if (keys_.back().unknown || keys_.back().aggregate) return false;
    }
    for (auto& c : conjuncts_)
      if (!c.outer.empty()) repeating_.insert(c.outer);
    // A HAVING is left where it stands; an ORDER BY may read what the grouped rows no longer show.
    if (s_.having || !s_.order_by.empty()) repeating_.clear();
    // Drop the tables that fail a rule until the rest keep them all.
    for (bool changed = true; changed;) {
      changed = false;
      for (auto it = repeating_.begin(); it != repeating_.end();) {
        if (Repeats(*it)) {
          ++it;
        } else {
          it = repeating_.erase(it);
          changed = true;
        }
      }
      if (!changed) changed = DropUndetermined();
    }
    if (!repeating_.empty() && repeating_.size() < tables_.size()) {
      Build();
      return true;
    }
    repeating_.clear();
    return FoldSummedTable() || (bare_columns_ && DropDependentKeys());
  }

 private:
  // The block's FROM: tables of the schema only, each with its range name once.
  bool Tables() {
    for (auto& item : s_.from) {
      if (item->kind != FromKind::Table) return false;
      auto& table = static_cast<TableRef&>(*item);
      const std::string range = item->RangeName();
      if (range.rfind("ORASQL_", 0) == 0 || ranges_.count(range)) return false;
      auto found = schema_.FindTable(table.schema ? table.schema->Name() : std::string(), table.name.Name());
      if (!found) return false;
      ranges_.insert(range);
      tables_[range] = std::move(*found);
    }
    return true;
  }

  bool Base(const Reads& r) const {
    return std::none_of(r.tables.begin(), r.tables.end(), [&](const std::string& t) { return repeating_.count(t); });
  }
  bool OnlyRepeating(const Reads& r) const {
    return std::all_of(r.tables.begin(), r.tables.end(), [&](const std::string& t) { return repeating_.count(t); });
  }
  bool IsGroupKey(const Expr& e) const {
    const std::string text = PrintExpr(e);
    return std::any_of(s_.group_by.begin(), s_.group_by.end(), [&](const ExprPtr& k) { return PrintExpr(*k) == text; });
  }

  /// Whether `t` still only repeats the groups of the other tables.
  bool Repeats(const std::string& t) const {
    for (const Conjunct& c : conjuncts_) {
      if (!c.reads.tables.count(t)) continue;
      // Only the join conditions of repeating tables name it.
      if (c.outer.empty() || !repeating_.count(c.outer) || c.reads.subquery) return false;
    }
    for (const Conjunct& c : conjuncts_) {
      if (c.outer != t) continue;
      // What its join reads of the other tables are grouping keys, which the grouped rows give.
      bool keys_only = true;
      std::function<void(const Expr&)> walk = [&](const Expr& x) {
        if (x.kind == ExprKind::Name) {
          const std::string table = static_cast<const NameExpr&>(x).parts[0].Name();
          if (!repeating_.count(table) && !IsGroupKey(x)) keys_only = false;
        }
        ForEachChild(x, walk);
      };
      walk(*c.expr);
      if (!keys_only) return false;
    }
    for (const Reads& item : items_)
      if (item.tables.count(t) && (item.aggregate || !OnlyRepeating(item))) return false;
    for (size_t i = 0; i < keys_.size(); ++i)
      if (keys_[i].tables.count(t) && (!OnlyRepeating(keys_[i]) || !IsKnownColumn(*s_.group_by[i]))) return false;
    return true;
  }

  /// Drops a repeating table of which one group could hold several rows: each
  /// must have a unique key whose columns are grouped, or joined to what is
  /// already one row per group. True when one was dropped.
  bool DropUndetermined() {
    std::set<std::string> determined;
    for (bool progress = true; progress;) {
      progress = false;
      for (const std::string& t : repeating_) {
        if (determined.count(t)) continue;
        for (const auto& key : UniqueKeys(t)) {
          const bool one_row = std::all_of(key.begin(), key.end(), [&](const std::string& column) {
            return GroupedColumn(t, column) || JoinedColumn(t, column, determined, /*inner=*/false);
          });
          if (one_row) {
            determined.insert(t);
            progress = true;
            break;
          }
        }
      }
    }
    for (const std::string& t : repeating_) {
      if (!determined.count(t)) {
        repeating_.erase(t);
        return true;
      }
    }
    return false;
  }

  /// The unique keys of `t` that hold one row at most: those of columns never NULL (a unique index
  /// lets several rows hold NULL).
  std::vector<std::vector<std::string>> UniqueKeys(const std::string& t) const {
    const TableSchema& table = tables_.at(t);
    std::vector<std::vector<std::string>> keys;
    for (const auto& key : table.unique_keys) {
      const bool never_null = std::all_of(key.begin(), key.end(), [&](const std::string& name) {
        return std::any_of(table.columns.begin(), table.columns.end(),
                           [&](const ColumnDef& c) { return c.name == name && c.not_null; });
      });
      if (never_null) keys.push_back(key);
    }
    return keys;
  }

  /// `t.column` of a table of the block that has that column. Only such a grouping key may leave the
  /// GROUP BY: a key no longer emitted must hold nothing the emitter would refuse.
  bool IsKnownColumn(const Expr& e) const {
    if (e.kind != ExprKind::Name) return false;
    auto& n = static_cast<const NameExpr&>(e);
    if (n.parts.size() != 2 || !tables_.count(n.parts[0].Name())) return false;
    const auto& columns = tables_.at(n.parts[0].Name()).columns;
    return std::any_of(columns.begin(), columns.end(), [&](const ColumnDef& c) { return c.name == n.parts[1].Name(); });
  }

  bool GroupedColumn(const std::string& t, const std::string& column, const std::vector<bool>* kept = nullptr) const {
    for (size_t i = 0; i < s_.group_by.size(); ++i) {
      std::string c;
      if ((!kept || (*kept)[i]) && IsColumnOf(*s_.group_by[i], t, &c) && c == column) return true;
    }
    return false;
  }

  /// `t.column = e` among the block's conditions, `e` reading only grouping keys (in
  /// `determined` as well) and tables of one row per group: an inner join's
  /// equality, or t's own outer join (`inner` false: its outer joins only).
  bool JoinedColumn(const std::string& t, const std::string& column, const std::set<std::string>& determined,
                    bool inner) const {
    for (const Conjunct& c : conjuncts_) {
      if (!(c.outer == t || (inner && c.outer.empty())) || c.expr->kind != ExprKind::Binary) continue;
      auto& eq = static_cast<const BinaryExpr&>(*c.expr);
      if (eq.op != BinaryOp::Eq) continue;
      for (auto [mine, other] : {std::pair{eq.left.get(), eq.right.get()}, std::pair{eq.right.get(), eq.left.get()}}) {
        std::string c_name;
        if (!IsColumnOf(*mine, t, &c_name) || c_name != column) continue;
        const Reads r = ReadsOf(*other, ranges_);
        if (r.tables.count(t)) continue;
        if (r.subquery || r.unknown) continue;
        if (std::all_of(r.tables.begin(), r.tables.end(), [&](const std::string& x) {
              return (!inner && !repeating_.count(x)) || determined.count(x);
            }))
          return true;
      }
    }
    return false;
  }

  /// The names a repeating table's join reads of the grouped rows become the grouped rows' key columns.
  void ReadThroughGroupedRows(ExprPtr& e, Select& grouped) {
    if (e->kind == ExprKind::Name) {
      auto& n = static_cast<NameExpr&>(*e);
      if (repeating_.count(n.parts[0].Name())) return;
      const std::string text = PrintExpr(*e);
      auto [it, added] = key_columns_.emplace(text, kKeyPrefix + std::to_string(key_columns_.size() + 1));
      if (added) {
        SelectItem item;
        item.alias = Name(it->second);
        item.expr = std::move(e);
        grouped.items.push_back(std::move(item));
      }
      e = Column(kGroupedRows, it->second);
      return;
    }
    ForEachChildPtr(*e, [&](ExprPtr& child) { ReadThroughGroupedRows(child, grouped); });
  }

  void Build() {
    auto grouped = std::make_unique<orasql::Select>(s_.pos);
    std::vector<FromPtr> repeating_from;
    for (FromPtr& item : s_.from) {
      if (repeating_.count(item->RangeName())) repeating_from.push_back(std::move(item));
      else grouped->from.push_back(std::move(item));
    }
    std::vector<ExprPtr> grouped_where, outer_where;
    for (Conjunct& c : conjuncts_) {
      if (!c.outer.empty() && repeating_.count(c.outer)) outer_where.push_back(std::move(c.expr));
      else grouped_where.push_back(std::move(c.expr));
    }
    for (size_t i = 0; i < s_.group_by.size(); ++i)
      if (Base(keys_[i])) grouped->group_by.push_back(std::move(s_.group_by[i]));
    s_.group_by.clear();
    // The select list keeps its order and names; what reads the grouped tables comes from the grouped rows.
    for (size_t i = 0; i < s_.items.size(); ++i) {
      SelectItem& item = s_.items[i];
      if (!items_[i].aggregate && !Base(items_[i])) continue;
      if (!items_[i].aggregate && items_[i].tables.empty()) continue;  // a constant
      const std::string column = kColumnPrefix + std::to_string(grouped->items.size() + 1);
      SelectItem inner;
      inner.alias = Name(column);
      inner.expr = std::move(item.expr);
      grouped->items.push_back(std::move(inner));
      if (!item.alias) item.alias = static_cast<NameExpr&>(*grouped->items.back().expr).parts.back();
      item.expr = Column(kGroupedRows, column);
    }
    for (ExprPtr& c : outer_where) ReadThroughGroupedRows(c, *grouped);
    grouped->where = And(std::move(grouped_where));
    auto grouped_rows = std::make_unique<SubqueryRef>(std::move(grouped), s_.pos);
    grouped_rows->alias = Name(kGroupedRows);
    s_.from.clear();
    s_.from.push_back(std::move(grouped_rows));
    for (FromPtr& item : repeating_from) s_.from.push_back(std::move(item));
    s_.where = And(std::move(outer_where));
  }

  /// The tables of which the kept grouping keys leave one row per group: a unique key of each is
  /// grouped, or joined to the tables already found.
  std::set<std::string> DeterminedTables(const std::vector<bool>& kept) const {
    std::set<std::string> determined;
    for (bool progress = true; progress;) {
      progress = false;
      for (const auto& entry : tables_) {
        const std::string& t = entry.first;
        if (determined.count(t)) continue;
        for (const auto& key : UniqueKeys(t)) {
          if (std::all_of(key.begin(), key.end(), [&](const std::string& column) {
                return GroupedColumn(t, column, &kept) || JoinedColumn(t, column, determined, /*inner=*/true);
              })) {
            determined.insert(t);
            progress = true;
            break;
          }
        }
      }
    }
    return determined;
  }

  /// For an engine that takes columns outside GROUP BY (and gives the value of
  /// a row of the group): drops the grouping keys that the other keys decide,
  /// columns of tables of one row per group. The engine then sorts
  /// the groups by fewer and shorter keys.
  bool DropDependentKeys() {
    std::vector<bool> kept(s_.group_by.size(), true);
    bool dropped = false;
    for (size_t i = 0; i < s_.group_by.size(); ++i) {
      kept[i] = false;
      const std::set<std::string> determined = DeterminedTables(kept);
      const bool decided = IsKnownColumn(*s_.group_by[i]) &&
                           determined.count(static_cast<const NameExpr&>(*s_.group_by[i]).parts[0].Name()) > 0;
      kept[i] = !decided;
      dropped = dropped || decided;
    }
    if (!dropped) return false;
    std::vector<ExprPtr> keys;
    for (size_t i = 0; i < s_.group_by.size(); ++i)
      if (kept[i]) keys.push_back(std::move(s_.group_by[i]));
    s_.group_by = std::move(keys);
    RestoreWhere();
    return true;
  }

  /// The WHERE again from the conditions the analysis took apart.
  void RestoreWhere() {
    std::vector<ExprPtr> where;
    for (Conjunct& c : conjuncts_) where.push_back(std::move(c.expr));
    s_.where = And(std::move(where));
  }

  /// A table joined only to feed SUM, MIN or MAX, by one equality to the other tables, is read per
  /// row of the others by a subquery: SUM(t.v) ... WHERE t.k = a.k becomes SUM((SELECT SUM(t.v) FROM t
  /// WHERE t.k = a.k)) ... WHERE EXISTS (SELECT 1 FROM t WHERE t.k = a.k). Every aggregate of the block
  /// must read that table alone, since each row of the others now counts once, not once per row of t.
  bool FoldSummedTable() {
    if (s_.having || tables_.size() < 2) return false;
    for (const auto& entry : tables_) {
      const std::string& t = entry.first;
      const Conjunct* join = nullptr;
      bool foldable = true;
      for (const Conjunct& c : conjuncts_) {
        if (!c.reads.tables.count(t)) continue;
        if (!c.outer.empty() || c.reads.subquery || c.reads.tables.size() != 2 || join || !IsEquality(*c.expr, t)) {
          foldable = false;
          break;
        }
        join = &c;
      }
      if (!foldable || !join) continue;
      for (const Reads& key : keys_) foldable = foldable && !key.tables.count(t);
      for (const OrderItem& o : s_.order_by) {
        const Reads r = ReadsOf(*o.expr, ranges_);
        foldable = foldable && !r.unknown && !r.tables.count(t);
      }
      for (size_t i = 0; i < s_.items.size() && foldable; ++i)
        foldable = !items_[i].tables.count(t) || FeedsOnlySums(*s_.items[i].expr, t);
      bool sums = false;
      for (size_t i = 0; i < s_.items.size() && foldable; ++i) {
        if (!items_[i].aggregate) continue;
        foldable = AggregatesReadOnly(*s_.items[i].expr, t);
        sums = true;
      }
      if (!foldable || !sums) continue;
      Fold(t, *join->expr);
      return true;
    }
    return false;
  }

  /// `t.column = e` or `e = t.column`, `e` not reading `t`.
  bool IsEquality(const Expr& e, const std::string& t) const {
    if (e.kind != ExprKind::Binary || static_cast<const BinaryExpr&>(e).op != BinaryOp::Eq) return false;
    auto& eq = static_cast<const BinaryExpr&>(e);
    return (IsColumnOf(*eq.left, t) && !ReadsOf(*eq.right, ranges_).tables.count(t)) ||
           (IsColumnOf(*eq.right, t) && !ReadsOf(*eq.left, ranges_).tables.count(t));
  }

  static bool IsFoldableAggregate(const Expr& e) {
    if (!IsAggregateCall(e)) return false;
    auto& c = static_cast<const CallExpr&>(e);
    const std::string n = c.name[0].Name();
    return (n == "SUM" || n == "MIN" || n == "MAX") && !c.distinct && !c.star && c.args.size() == 1;
  }

  /// `t` is read in `e` only inside SUM, MIN or MAX.
  bool FeedsOnlySums(const Expr& e, const std::string& t) const {
    if (IsFoldableAggregate(e)) return true;
    if (e.kind == ExprKind::Name) return !IsColumnOf(e, t);
    if (SubqueryOf(e)) return !ReadsOf(e, ranges_).tables.count(t);
    bool only = true;
    ForEachChild(e, [&](const Expr& child) { only = only && FeedsOnlySums(child, t); });
    return only;
  }

  /// Every aggregate in `e` is a SUM, MIN or MAX of `t`'s columns alone.
  bool AggregatesReadOnly(const Expr& e, const std::string& t) const {
    if (IsAggregateCall(e)) {
      const Reads r = ReadsOf(e, ranges_);
      return IsFoldableAggregate(e) && !r.subquery && r.tables.size() == 1 && r.tables.count(t);
    }
    bool only = true;
    ForEachChild(e, [&](const Expr& child) { only = only && AggregatesReadOnly(child, t); });
    return only;
  }

  void Fold(const std::string& t, const Expr& join) {
    auto at = std::find_if(s_.from.begin(), s_.from.end(), [&](const FromPtr& f) { return f->RangeName() == t; });
    const std::string where =
        " FROM " + TableText(static_cast<const TableRef&>(**at)) + " WHERE " + PrintExpr(join) + ")";
    // A subquery is written in Oracle's text and read back, which also copies what it reads.
    auto parse_value = [](const std::string& text) {
      StmtPtr stmt = Parse("SELECT " + text + " FROM DUAL");
      auto& select = static_cast<orasql::Select&>(*static_cast<QueryStmt&>(*stmt).query);
      return std::move(select.items[0].expr);
    };
    std::function<void(ExprPtr&)> fold = [&](ExprPtr& e) {
      if (IsFoldableAggregate(*e)) {
        auto& call = static_cast<CallExpr&>(*e);
        const std::string name = call.name[0].Name();
        call.args[0] = parse_value("(SELECT " + name + "(" + PrintExpr(*call.args[0]) + ")" + where);
        return;
      }
      ForEachChildPtr(*e, fold);
    };
    for (auto& item : s_.items) fold(item.expr);
    for (Conjunct& c : conjuncts_) {
      if (c.expr.get() == &join) c.expr = parse_value("EXISTS (SELECT 1" + where);
    }
    s_.from.erase(at);
    RestoreWhere();
  }

  Select& s_;
  SchemaSource& schema_;
  bool bare_columns_;
  std::set<std::string> ranges_;
  std::map<std::string, TableSchema> tables_;
  std::vector<Conjunct> conjuncts_;
  std::vector<Reads> items_, keys_;
  std::set<std::string> repeating_;
  std::map<std::string, std::string> key_columns_;  ///< printed name -> the grouped rows' column
};

bool IsWholeResultAggregate(const Expr& e) {
  if (e.kind != ExprKind::Call) return false;
  auto& c = static_cast<const CallExpr&>(e);
  static const std::set<std::string> kAggregates = {"COUNT", "SUM", "AVG", "MIN", "MAX"};
  return c.over && c.over->partition_by.empty() && c.over->order_by.empty() && c.name.size() == 1 &&
         !c.name[0].quoted && kAggregates.count(c.name[0].Name());
}

}  // namespace

QueryPtr TotalsOnce(const Select& s) {
  if (!s.group_by.empty() || s.having || s.connect_by || !s.with.empty() || s.from.size() != 1 || UsesRownum(s))
    return nullptr;
  const FromItem& item = *s.from[0];
  if (item.kind == FromKind::Join || (item.kind == FromKind::Subquery && !item.alias)) return nullptr;
  if (item.kind == FromKind::Table && static_cast<const TableRef&>(item).name.Name() == "DUAL") return nullptr;
  const std::string range = item.RangeName();
  if (range.rfind("ORASQL_", 0) == 0) return nullptr;
  // Everything the block reads is a column of its one FROM item, and some of its windows take the whole result.
  const std::set<std::string> ranges = {range};
  bool totals = false;
  for (const SelectItem& i : s.items) {
    if (i.kind == SelectItem::Kind::Star) return nullptr;
    if (i.kind != SelectItem::Kind::Expr) continue;
    if (ReadsOf(*i.expr, ranges).unknown) return nullptr;
    std::function<void(const Expr&)> find = [&](const Expr& e) {
      totals = totals || IsWholeResultAggregate(e);
      ForEachChild(e, find);
    };
    find(*i.expr);
  }
  if (!totals || (s.where && ReadsOf(*s.where, ranges).unknown)) return nullptr;
  for (const OrderItem& o : s.order_by)
    if (ReadsOf(*o.expr, ranges).window) return nullptr;

  // The copy: its select list reads each total from ORASQL_T; the rows are named once, in ORASQL_W.
  std::unique_ptr<orasql::Select> query = CopyOf(s);
  auto& c = *query;
  std::string totals_sql;
  int count = 0;
  std::function<void(ExprPtr&)> replace = [&](ExprPtr& e) {
    if (IsWholeResultAggregate(*e)) {
      static_cast<CallExpr&>(*e).over.reset();
      const std::string column = "ORASQL_T" + std::to_string(++count);
      totals_sql += (totals_sql.empty() ? "" : ", ") + PrintExpr(*e) + " " + column;
      e = Column("ORASQL_T", column);
      return;
    }
    ForEachChildPtr(*e, replace);
  };
  for (auto& i : c.items)
    if (i.kind == SelectItem::Kind::Expr) replace(i.expr);
  const std::string from_sql =
      item.kind == FromKind::Subquery
          ? "(" + PrintQuery(*static_cast<const SubqueryRef&>(item).query) + ") " + PrintIdent(*item.alias)
          : TableText(static_cast<const TableRef&>(item));
  const std::string alias = PrintIdent(Name(range));
  StmtPtr with = Parse("WITH ORASQL_W AS (SELECT " + alias + ".* FROM " + from_sql +
                       (s.where ? " WHERE " + PrintExpr(*s.where) : "") + "), ORASQL_T AS (SELECT " + totals_sql +
                       " FROM ORASQL_W " + alias + ") SELECT " + alias + ".*, ORASQL_T.* FROM ORASQL_W " + alias +
                       ", ORASQL_T");
  auto& shell = static_cast<orasql::Select&>(*static_cast<QueryStmt&>(*with).query);
  c.with = std::move(shell.with);
  c.from = std::move(shell.from);
  c.where.reset();
  return query;
}

QueryPtr ReshapeGroupedBlock(const Select& s, SchemaSource& schema, bool bare_columns) {
  // Cheap checks first: a grouped block of joins, nothing Oracle numbers in it.
  if (s.group_by.empty() || s.distinct || s.connect_by || !s.with.empty() || !s.where || s.from.empty() ||
      UsesRownum(s))
    return nullptr;
  std::unique_ptr<orasql::Select> copy = CopyOf(s);
  if (!Reshaper(*copy, schema, bare_columns).Run()) return nullptr;
  return copy;
}

}  // namespace orasql
