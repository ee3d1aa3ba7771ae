// The parser and printer on ROWNUM, WITH, the set operations and
// hierarchical queries: the tree of each construct as the printer shows it,
// and the round trip print -> parse -> print to the same text.
#include <gtest/gtest.h>

#include "platform/db/database_error.h"
#include "platform/sql/parser.h"
#include "platform/sql/printer.h"
#include "tests/sql/case_name.h"

namespace orasql {
namespace {

struct PrintCase {
  const char* name;
  const char* text;
  const char* printed;
};

class DialectPrints : public ::testing::TestWithParam<PrintCase> {};

TEST_P(DialectPrints, TheTreeAndTheRoundTrip) {
  const std::string first = PrintStatement(*Parse(GetParam().text));
  EXPECT_EQ(first, GetParam().printed);
  EXPECT_EQ(PrintStatement(*Parse(first)), first) << "printing the reparsed tree changed it";
}

INSTANTIATE_TEST_SUITE_P(
    Constructs, DialectPrints,
    ::testing::Values(
        PrintCase{"Rownum", "select rownum r, a from t where rownum <= 10 and 1 >= rownum order by rownum",
                  "SELECT ROWNUM r, a FROM t WHERE ROWNUM <= 10 AND 1 >= ROWNUM ORDER BY ROWNUM"},
        PrintCase{"TopN", "select * from (select a from t order by a desc) where rownum<:n",
                  "SELECT * FROM (SELECT a FROM t ORDER BY a DESC) WHERE ROWNUM < :n"},
        PrintCase{"WithSeveralNames", "with a as (select 1 x from dual), b as (select x from a) select * from a, b",
                  "WITH a AS (SELECT 1 x FROM dual), b AS (SELECT x FROM a) SELECT * FROM a, b"},
        PrintCase{"WithInSubqueries",
                  "select (with c as (select 1 y from dual) select y from c) from (with d as (select 2 z from dual) select z from d) v",
                  "SELECT (WITH c AS (SELECT 1 y FROM dual) SELECT y FROM c) FROM (WITH d AS (SELECT 2 z FROM dual) SELECT z FROM d) v"},
        PrintCase{"WithOverSetOperations",
                  "with a as (select 1 x from dual) select x from a intersect select x from a minus (with b as (select 2 x from dual) select x from b)",
                  "WITH a AS (SELECT 1 x FROM dual) SELECT x FROM a INTERSECT SELECT x FROM a MINUS (WITH b AS (SELECT 2 x FROM dual) SELECT x FROM b)"},
        PrintCase{"Hierarchy",
                  "select level, lpad(' ', level) || nome, sys_connect_by_path(nome, '/'), connect_by_root nome from s.t "
                  "where level > 1 start with chefe is null connect by nocycle prior id = chefe and level <= 3 order siblings by nome desc",
                  "SELECT LEVEL, lpad(' ', LEVEL) || nome, sys_connect_by_path(nome, '/'), CONNECT_BY_ROOT nome FROM s.t "
                  "WHERE LEVEL > 1 START WITH chefe IS NULL CONNECT BY NOCYCLE PRIOR id = chefe AND LEVEL <= 3 ORDER SIBLINGS BY nome DESC"},
        PrintCase{"ConnectByBeforeStartWith", "select id from t connect by chefe = prior id start with id = 1 group by id",
                  "SELECT id FROM t START WITH id = 1 CONNECT BY chefe = PRIOR id GROUP BY id"},
        PrintCase{"PriorBindsLikeASign", "select 1 from t connect by prior a + 1 = b and prior -c = d",
                  "SELECT 1 FROM t CONNECT BY PRIOR a + 1 = b AND PRIOR -c = d"},
        PrintCase{"PriorOfAParenthesizedSum", "select 1 from t connect by prior (a + 1) = b",
                  "SELECT 1 FROM t CONNECT BY PRIOR (a + 1) = b"},
        PrintCase{"LeafAndCycle", "select connect_by_isleaf, connect_by_iscycle from t connect by nocycle prior a = b",
                  "SELECT CONNECT_BY_ISLEAF, CONNECT_BY_ISCYCLE FROM t CONNECT BY NOCYCLE PRIOR a = b"},
        PrintCase{"RowGenerator", "select level from dual connect by level <= 10",
                  "SELECT LEVEL FROM dual CONNECT BY LEVEL <= 10"}),
    CaseName());

struct ErrorCase {
  const char* name;
  const char* text;
  const char* message;
};

class DialectRefuses : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(DialectRefuses, NamingTheProblemAndItsPosition) {
  try {
    Parse(GetParam().text);
    FAIL() << "parsed";
  } catch (const dbe::DatabaseError& e) {
    EXPECT_EQ(e.Message(), GetParam().message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Errors, DialectRefuses,
    ::testing::Values(
        ErrorCase{"WithWithoutAs", "with a (select 1 from dual) select * from a",
                  "unsupported construct column list of a WITH subquery (recursive WITH) at 1:8"},
        ErrorCase{"WithFunction", "with function f return number is begin return 1; end; select f from dual",
                  "unsupported construct WITH FUNCTION at 1:6"},
        ErrorCase{"SearchClause", "with a as (select 1 x from dual) search depth first by x set o select * from a",
                  "unsupported construct SEARCH clause of WITH at 1:34"},
        ErrorCase{"RownumAsAnAlias", "select a rownum from t", "expected FROM, found 'rownum' at 1:10"},
        ErrorCase{"SiblingsInAWindow", "select row_number() over (order siblings by a) from t",
                  "expected BY, found 'siblings' at 1:33"},
        ErrorCase{"WithTwice", "with a as (select 1 x from dual) with b as (select 1 x from dual) select * from b",
                  "expected SELECT, found 'with' at 1:34"}),
    CaseName());

}  // namespace
}  // namespace orasql
