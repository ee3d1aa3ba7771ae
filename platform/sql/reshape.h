// Reshaping a grouped query block before it is emitted, so that the engine
// groups fewer rows. Each step keeps the block's rows exactly
// (the same values, the same number of rows) and is made only where the
// table keys prove it; the text the caller wrote is never changed, only what
// the engine is given.
#pragma once

#include "platform/sql/ast_query.h"
#include "platform/sql/schema.h"

namespace orasql {

/// A copy of the grouped block `s` reshaped by one of these steps, or null
/// when neither applies (the emitter reshapes the copy again, until none does).
///
/// Grouping before the joins that repeat the groups. A table outer-joined
/// with (+) only repeats the block's groups when its columns are grouping
/// keys outside every aggregate, its join conditions read grouping keys of
/// the other tables, and a unique key of it is grouped or joined to (so one
/// group holds one of its rows). Such tables are joined to the grouped rows
/// of the others, so the engine groups the rows before the join multiplies
/// them:
///
///   SELECT a.k, SUM(a.v) total, m.x FROM a, m WHERE a.k = m.k(+) GROUP BY a.k, m.id, m.x
///   SELECT g.c1 k, g.c2 total, m.x
///     FROM (SELECT a.k c1, SUM(a.v) c2, a.k k1 FROM a GROUP BY a.k) g, m WHERE g.k1 = m.k(+)
///
/// Reading per row a table that only feeds sums. A table joined by one
/// equality, whose columns are read only inside SUM, MIN or MAX, when every
/// aggregate of the block reads that table alone, is read by a subquery per
/// row of the others instead of being joined, so the engine groups the rows
/// of the others, not theirs times its own:
///
///   SELECT c.k, SUM(p.v) FROM c, p WHERE p.c = c.id GROUP BY c.k
///   SELECT c.k, SUM((SELECT SUM(p.v) FROM p WHERE p.c = c.id)) FROM c
///    WHERE EXISTS (SELECT 1 FROM p WHERE p.c = c.id) GROUP BY c.k
///
/// Grouping by the keys that decide the others (`bare_columns`: an engine
/// that reads a column outside GROUP BY from a row of its group). A key that
/// is a column of a table of which the other keys leave one row per group (a
/// unique key of it grouped, or joined by equality to such a table) is
/// dropped from the GROUP BY; the select list still reads it.
QueryPtr ReshapeGroupedBlock(const Select& s, SchemaSource& schema, bool bare_columns);

/// A copy of the block `s` whose aggregates over the whole result (SUM(x)
/// OVER ()) are computed once, as one aggregate over its rows joined to each
/// row, or null when `s` has none or more than one FROM item:
///
///   SELECT x.a, SUM(x.v) OVER () total FROM (...) x ORDER BY x.a
///   WITH ORASQL_W AS (SELECT x.* FROM (...) x), ORASQL_T AS (SELECT SUM(x.v) ORASQL_T1 FROM ORASQL_W x)
///   SELECT x.a, ORASQL_T.ORASQL_T1 total FROM ORASQL_W x, ORASQL_T ORDER BY x.a
///
/// An engine then reads the rows once for the totals, instead of keeping
/// every row of the window's single partition to give each its total.
QueryPtr TotalsOnce(const Select& s);

}  // namespace orasql
