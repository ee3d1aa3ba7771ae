// The parser: the tree of each construct as the printer shows it, the round
// trip parse -> print -> parse, and the refusals with their positions.
#include <gtest/gtest.h>

#include "tests/sql/case_name.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/db/database_error.h"
#include "platform/sql/parser.h"
#include "platform/sql/printer.h"

namespace orasql {
namespace {

std::string RoundTrip(const std::string& text) {
  std::string first = PrintStatement(*Parse(text));
  std::string second = PrintStatement(*Parse(first));
  EXPECT_EQ(first, second) << "printing the reparsed tree changed it";
  return first;
}

struct PrintCase {
  const char* name;
  const char* text;
  const char* printed;
};

class ParserPrints : public ::testing::TestWithParam<PrintCase> {};

TEST_P(ParserPrints, TheTreeOfTheConstruct) { EXPECT_EQ(RoundTrip(GetParam().text), GetParam().printed); }

INSTANTIATE_TEST_SUITE_P(
    Constructs, ParserPrints,
    ::testing::Values(
        PrintCase{"StarAndAliasStar", "select *, t.* from s.t", "SELECT *, t.* FROM s.t"},
        PrintCase{"AliasesWithAndWithoutAs", "select a x, b as y, c \"Z z\" from t",
                  "SELECT a x, b y, c \"Z z\" FROM t"},
        PrintCase{"Distinct", "select distinct a from t", "SELECT DISTINCT a FROM t"},
        PrintCase{"Precedence", "select (a + b) * c - (d - e), a || b + c from t",
                  "SELECT (a + b) * c - (d - e), a || b + c FROM t"},
        PrintCase{"ConditionsKeepGrouping", "select 1 from t where not (a = 1 or b = 2) and c = 3",
                  "SELECT 1 FROM t WHERE NOT (a = 1 OR b = 2) AND c = 3"},
        PrintCase{"Predicates",
                  "select 1 from t where a in (1,2) and b not in (select x from u) and c between 1 and 2 "
                  "and d not like 'a\\_%' escape '\\' and e is not null and exists (select 1 from dual)",
                  "SELECT 1 FROM t WHERE a IN (1, 2) AND b NOT IN (SELECT x FROM u) AND c BETWEEN 1 AND 2 AND "
                  "d NOT LIKE 'a\\_%' ESCAPE '\\' AND e IS NOT NULL AND EXISTS (SELECT 1 FROM dual)"},
        PrintCase{"Case", "select case when a=1 then 'x' else 'y' end, case a when 1 then 2 end from t",
                  "SELECT CASE WHEN a = 1 THEN 'x' ELSE 'y' END, CASE a WHEN 1 THEN 2 END FROM t"},
        PrintCase{"QualifiedCalls", "select s.pkg.f(1), s.f, count(*), count(distinct a) from dual",
                  "SELECT s.pkg.f(1), s.f, count(*), count(DISTINCT a) FROM dual"},
        PrintCase{"Window", "select row_number() over(partition by a order by b desc nulls first), sum(c) over() from t",
                  "SELECT row_number() OVER (PARTITION BY a ORDER BY b DESC NULLS FIRST), sum(c) OVER () FROM t"},
        PrintCase{"OuterJoinMarks", "select 1 from a, b where a.x = b.x (+) and b.y(+) = 1",
                  "SELECT 1 FROM a, b WHERE a.x = b.x(+) AND b.y(+) = 1"},
        PrintCase{"AnsiJoins", "select 1 from a join b on a.x=b.x left outer join c using (y) cross join d",
                  "SELECT 1 FROM a JOIN b ON a.x = b.x LEFT JOIN c USING (y) CROSS JOIN d"},
        PrintCase{"InlineViewAndScalarSubquery", "select (select max(x) from u where u.k = v.k) m from (select k from t) v",
                  "SELECT (SELECT max(x) FROM u WHERE u.k = v.k) m FROM (SELECT k FROM t) v"},
        PrintCase{"UnionAndOrder", "select a from t union all select b from u union select c from w order by 1",
                  "SELECT a FROM t UNION ALL SELECT b FROM u UNION SELECT c FROM w ORDER BY 1"},
        PrintCase{"GroupHaving", "select a, sum(b) from t group by a having sum(b) > 0 order by a desc",
                  "SELECT a, sum(b) FROM t GROUP BY a HAVING sum(b) > 0 ORDER BY a DESC"},
        PrintCase{"PseudoColumns", "select sysdate, user, rowid, t.rowid from t",
                  "SELECT SYSDATE, USER, rowid, t.rowid FROM t"},
        PrintCase{"LiteralsAndBinds", "select 'it''s', '', null, -1.5, date '2024-01-31', :x, :1 from dual",
                  "SELECT 'it''s', '', NULL, -1.5, DATE '2024-01-31', :x, :1 FROM dual"},
        PrintCase{"DoubleMinusIsNoComment", "select - -a from t", "SELECT - -a FROM t"},
        PrintCase{"DeleteWithoutFrom", "delete s.t where a = 1", "DELETE s.t WHERE a = 1"},
        PrintCase{"Update", "update s.t x set a = 1, x.b = :b where c = 2", "UPDATE s.t x SET a = 1, b = :b WHERE c = 2"},
        PrintCase{"InsertValues", "insert into s.t (a, b) values (1, 'x')", "INSERT INTO s.t (a, b) VALUES (1, 'x')"},
        PrintCase{"InsertSelect", "insert into s.t (a) select b from u", "INSERT INTO s.t (a) SELECT b FROM u"},
        PrintCase{"Block", "BEGIN s.p(:x); s.pkg.q; delete t; END;", "BEGIN s.p(:x); s.pkg.q; DELETE t; END;"},
        PrintCase{"SetRole", "set role r identified by p", "SET ROLE r IDENTIFIED BY p"},
        PrintCase{"CreateTable",
                  "create table s.t (a number(12,2) default 0 not null, b varchar2(40 char), c date, d blob, "
                  "constraint pk primary key (a, b))",
                  "CREATE TABLE s.t (a NUMBER(12,2) DEFAULT 0 NOT NULL, b VARCHAR2(40), c DATE, d BLOB, "
                  "CONSTRAINT pk PRIMARY KEY (a, b))"},
        PrintCase{"CreateIndex", "create unique index s.i on s.t (a, b desc)", "CREATE UNIQUE INDEX s.i ON s.t (a, b DESC)"},
        PrintCase{"CreateView", "create or replace view s.v (x) as select a from s.t",
                  "CREATE OR REPLACE VIEW s.v (x) AS SELECT a FROM s.t"}),
    CaseName());

struct ErrorCase {
  const char* name;
  const char* text;
  const char* message;
};

class ParserRefuses : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ParserRefuses, NamingTheProblemAndItsPosition) {
  try {
    Parse(GetParam().text);
    FAIL() << "parsed";
  } catch (const dbe::DatabaseError& e) {
    EXPECT_EQ(e.Code(), dbe::kErrTranslation);
    EXPECT_EQ(e.Message(), GetParam().message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Errors, ParserRefuses,
    ::testing::Values(
        ErrorCase{"MissingFrom", "select a\n where b = 1", "expected FROM, found 'where' at 2:2"},
        ErrorCase{"MissingParen", "select f(a from t", "expected ')' closing the arguments, found 'from' at 1:12"},
        ErrorCase{"TrailingText", "select a from t t2 t3", "expected end of statement, found 't3' at 1:20"},
        ErrorCase{"StartWithWithoutConnectBy", "select a from t start with a = 1",
                  "expected CONNECT BY after START WITH, found end of statement at 1:33"},
        ErrorCase{"ConnectByRootWithoutOperand", "select connect_by_root from t connect by prior a = b",
                  "expected an expression, found 'from' at 1:24"},
        ErrorCase{"RecursiveWith", "with x (a) as (select 1 from dual) select * from x",
                  "unsupported construct column list of a WITH subquery (recursive WITH) at 1:8"},
        ErrorCase{"WindowFrame", "select sum(a) over (order by b rows 2 preceding) from t",
                  "unsupported construct window frame ROWS at 1:32"},
        ErrorCase{"Assignment", "BEGIN x := 1; END;", "unsupported construct PL/SQL assignment at 1:9"},
        ErrorCase{"Declare", "DECLARE x NUMBER; BEGIN NULL; END;", "unsupported construct DECLARE section at 1:1"},
        ErrorCase{"DatabaseLink", "select a from t@remote", "unsupported construct database link at 1:16"},
        ErrorCase{"BlockWithoutEnd", "BEGIN p;", "expected END closing the block, found end of statement at 1:9"},
        ErrorCase{"Empty", "  ", "expected a statement, found end of statement at 1:3"},
        ErrorCase{"CommitStatement", "commit", "unsupported construct statement COMMIT at 1:1"},
        ErrorCase{"UnknownType", "create table t (a timestamp)", "unsupported construct column type TIMESTAMP at 1:19"},
        // A size that is no whole number (found by fuzzing: it ended the process).
        ErrorCase{"CastSizeNotWhole", "select cast(a as varchar2(.0)) from t",
                  "expected a whole number in the type, found number .0 at 1:27"},
        ErrorCase{"ColumnSizeNotWhole", "create table t (a number(12.5))",
                  "expected a whole number in the type, found number 12.5 at 1:26"},
        ErrorCase{"ColumnSizeTooLong", "create table t (a varchar2(99999999999))",
                  "expected a whole number in the type, found number 99999999999 at 1:28"}),
    CaseName());

TEST(Parser, SetRoleErrorsNeverQuoteAToken) {
  for (const char* text : {"SET ROLE R IDENTIFIED BY TOPSECRET99 EXTRA", "SET ROLE R IDENTIFIED TOPSECRET99",
                           "SET ROLE R IDENTIFIED BY TOPSECRET99, S"}) {
    try {
      Parse(text);
      FAIL() << text;
    } catch (const dbe::DatabaseError& e) {
      EXPECT_EQ(std::string(e.what()).find("TOPSECRET"), std::string::npos) << e.what();
    }
  }
}

TEST(Parser, DeepNestingIsRefusedNotCrashed) {
  std::string text = "select " + std::string(5000, '(') + "1" + std::string(5000, ')') + " from dual";
  EXPECT_THROW(Parse(text), dbe::DatabaseError);
}

TEST(Parser, SelectItemsKeepTheirSourceText) {
  auto stmt = Parse("select nvl(a , 0)+1, b x from t");
  auto& select = static_cast<Select&>(*static_cast<QueryStmt&>(*stmt).query);
  EXPECT_EQ(select.items[0].source_text, "nvl(a , 0)+1");
}

// Every statement the module sends survives the round trip.
TEST(Parser, ModuleStatementsRoundTrip) {
  std::filesystem::path dir = std::filesystem::path(std::getenv("ORBEX_SOURCE_DIR")) / "tests/sql/golden";
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.path().extension() != ".sql") continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    SCOPED_TRACE(entry.path().filename().string());
    EXPECT_NO_THROW(RoundTrip(text.str()));
    ++count;
  }
  EXPECT_GE(count, 20);
}

}  // namespace
}  // namespace orasql
