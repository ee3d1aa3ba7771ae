// Oracle's query grammar beyond the module's own statements, as other
// modules hand it to the shared lookups: ROWNUM, WITH and the set
// operations, hierarchical queries. Each point a table of (Oracle statement,
// Oracle's rows), each row run on SQLite and on PostgreSQL; then the
// refusals, with Oracle's own error where Oracle has one.
#include <gtest/gtest.h>

#include "platform/db/database_error.h"
#include "platform/db/query.h"
#include "tests/sql/oracle_fixture.h"
#include "tests/sql/semantics_cases.h"

namespace sqltest {
namespace {

// A small organisation chart, and two rows that are each other's parent.
const char* const kHierarchyTables[] = {
    "create table orbex.organograma (id number primary key, chefe number, nome varchar2(30) not null)",
    "insert into orbex.organograma values (1, null, 'Diretoria')",
    "insert into orbex.organograma values (2, 1, 'Vendas')",
    "insert into orbex.organograma values (3, 1, 'Compras')",
    "insert into orbex.organograma values (4, 2, 'Exportação')",
    "insert into orbex.organograma values (5, 2, 'Mercado interno')",
    "insert into orbex.organograma values (6, 3, 'Insumos')",
    "create table orbex.ciclo (id number primary key, chefe number, nome varchar2(30))",
    "insert into orbex.ciclo values (10, 11, 'a/b')",
    "insert into orbex.ciclo values (11, 10, 'c')",
};

// One fixture database per engine, with the tables above, for all the tables of cases (they only read).
std::unique_ptr<OracleFixture> fixtures[2];
// Builds the fixture database for an engine on its first request and hands back the same one on
// every later call. The engine's integer value picks one of the two slots. Each slot stays filled
// until a suite's TearDownTestSuite empties it.
OracleFixture& Fixture(Engine engine) {
  // A reference to the slot, not a copy, so that the assignment below fills the array and later
  // calls find it filled.
  auto& db = fixtures[static_cast<int>(engine)];
  // Only an empty slot is built, so kHierarchyTables runs once per fixture. Every case in every
  // suite then reads the same rows, and no case may write to them.
  if (!db) {
    db = std::make_unique<OracleFixture>(engine);
    // The statements run in array order, so each create table comes before the inserts into it.
    for (const char* sql : kHierarchyTables) db->Exec(sql);
  }
  // The array owns the fixture. Callers keep only a reference, which is valid until a
  // TearDownTestSuite resets the slot.
  return *db;
}



// Each instance is one (engine, RowsCase) pair. The engine chooses the fixture, and the case gives
// the Oracle statement and the rows Oracle returns for it.
class OracleDialect : public ::testing::TestWithParam<std::tuple<Engine, RowsCase>> {
 protected:
  // Empties both slots when the suite ends. The next suite's first Fixture call builds a new
  // database and runs kHierarchyTables again, so each suite starts from the same rows.
  static void TearDownTestSuite() {
    for (auto& db : fixtures) db.reset();
  }
};

// Compares the whole list of rows, in order and as text, so a case passes only if the row order,
// the values and their formatting all match. The statement is printed when they differ.
TEST_P(OracleDialect, GivesOraclesRows) {
  // The tuple comes from ON_BOTH_ENGINES. Its first element is the engine and its second is the
  // case.
  const auto& [engine, row] = GetParam();
  EXPECT_EQ(Fixture(engine).Rows(row.sql), row.rows) << row.sql;
}

// Pairs every engine with every case given, so each case runs once on each engine. EngineCaseName
// names each instance as the engine name, an underscore, then the case's name.
#define ON_BOTH_ENGINES(...) ::testing::Combine(::testing::ValuesIn(Engines()), ::testing::Values(__VA_ARGS__))

// The four operations, ordered by code: 7 Venda exportação (EI), 8 Venda de mercadoria (EI), 9 Remessa (RM), 10 Compra (EI).
#define BY_CODE "(select * from orbex_mat.natureza_operacao order by codigo_natureza_operacao)"

// In ConditionsOracleMakesAlwaysFalse, rownum > 1 gives 0 rows. The first row is numbered 1 and
// fails the test, so the next row is also numbered 1 and fails too, and no row ever reaches 2. By
// the same rule rownum < 3.5 keeps rows 1 to 3 and gives 3. rownum <> 4 also gives 3, because the
// fourth row is the one that fails. In NumbersBeforeOrderBy the numbers follow the code order and
// stay with their rows after the sort by name, so 'Compra' keeps 4.
INSTANTIATE_TEST_SUITE_P(
    Rownum, OracleDialect,
    ON_BOTH_ENGINES(
        RowsCase{"NumbersTheRowsInTheSelectList", "select rownum, nome from " BY_CODE,
                 {"1 | 'Venda exportação'", "2 | 'Venda de mercadoria'", "3 | 'Remessa'", "4 | 'Compra'"}},
        RowsCase{"NumbersBeforeOrderBy", "select rownum, nome from " BY_CODE " order by nome",
                 {"4 | 'Compra'", "3 | 'Remessa'", "2 | 'Venda de mercadoria'", "1 | 'Venda exportação'"}},
        RowsCase{"TopNOverAnOrderedInlineView", "select nome from (select nome from orbex_mat.natureza_operacao order by nome desc) where rownum <= 2",
                 {"'Venda exportação'", "'Venda de mercadoria'"}},
        RowsCase{"FirstRowsThenOrderBy", "select nome from " BY_CODE " where rownum < 3 order by nome",
                 {"'Venda de mercadoria'", "'Venda exportação'"}},
        RowsCase{"ConditionsOracleCountsAsItNumbers",
                 "select (select count(*) from orbex_mat.natureza_operacao where rownum <= 2), "
                 "(select count(*) from orbex_mat.natureza_operacao where rownum < 3.5), "
                 "(select count(*) from orbex_mat.natureza_operacao where rownum = 1), "
                 "(select count(*) from orbex_mat.natureza_operacao where 2 >= rownum), "
                 "(select count(*) from orbex_mat.natureza_operacao where rownum <> 4), "
                 "(select count(*) from orbex_mat.natureza_operacao where rownum between 1 and 3), "
                 "(select count(*) from orbex_mat.natureza_operacao where rownum >= 1), "
                 "(select count(*) from orbex_mat.natureza_operacao where rownum > 0) from dual",
                 {"2 | 3 | 1 | 2 | 3 | 3 | 4 | 4"}},
        RowsCase{"ConditionsOracleMakesAlwaysFalse",
                 "select (select count(*) from orbex_mat.natureza_operacao where rownum > 1), "
                 "(select count(*) from orbex_mat.natureza_operacao where rownum = 2), "
                 "(select count(*) from orbex_mat.natureza_operacao where rownum >= 2), "
                 "(select count(*) from orbex_mat.natureza_operacao where rownum between 2 and 3), "
                 "(select count(*) from orbex_mat.natureza_operacao where rownum < 1), "
                 "(select count(*) from orbex_mat.natureza_operacao where rownum <= null) from dual",
                 {"0 | 0 | 0 | 0 | 0 | 0"}},
        RowsCase{"OtherConditionsFilterBeforeNumbering",
                 "select rownum, nome from " BY_CODE " where tipo_natureza = 'EI' and rownum <= 2",
                 {"1 | 'Venda exportação'", "2 | 'Venda de mercadoria'"}},
        RowsCase{"GroupByAfterNumbering",
                 "select tipo_natureza, count(*) from " BY_CODE " where rownum <= 3 group by tipo_natureza order by 1",
                 {"'EI' | 2", "'RM' | 1"}},
        RowsCase{"DistinctAfterNumbering", "select distinct tipo_natureza from " BY_CODE " where rownum <= 2", {"'EI'"}},
        RowsCase{"FirstRowOfACorrelatedSubquery",
                 "select e.codigo_empresa, (select i.numero_invoice from orbex_ven.invoice i "
                 "where i.codigo_empresa_faturamento = e.codigo_empresa and rownum = 1) from orbex_fis.empresa e "
                 "where e.codigo_empresa > 1 order by 1",
                 {"2 | 'INV-1001'", "3 | 'INV-1003'"}},
        RowsCase{"WithOldStyleOuterJoins",
                 "select count(*), count(m.valor) from orbex_ven.invoice i, orbex_fin.movimento_contrato_cambio m "
                 "where m.id_invoice(+) = i.id_invoice and rownum <= 10",
                 {"5 | 3"}},
        RowsCase{"StarAndTableStarOfNumberedRows", "select t.*, rownum from (select codigo_empresa from orbex_fis.empresa order by 1) t where rownum = 1",
                 {"1 | 1"}},
        RowsCase{"OfDual", "select rownum, dummy from dual where rownum <= 1", {"1 | 'X'"}},
        RowsCase{"CorrelatedSubqueryInTheSelectListReadsTheNumberedRows",
                 "select rownum, (select count(*) from orbex_ven.invoice i where i.codigo_empresa_faturamento = e.codigo_empresa) "
                 "from (select * from orbex_fis.empresa order by codigo_empresa desc) e where rownum <= 2",
                 {"1 | 1", "2 | 1"}}),
    EngineCaseName());

// In IntersectAndMinusOfNumbers the operations run from left to right. The companies that have
// invoices are intersected with the company codes, and then 2 is removed, which leaves 1 and 3.
// IntersectIsDistinct and MinusIsDistinct expect one 'EI' row, although several operations have
// type 'EI'.
INSTANTIATE_TEST_SUITE_P(
    WithAndSetOperations, OracleDialect,
    ON_BOTH_ENGINES(
        RowsCase{"SeveralNamesOneUsedTwice",
                 "with a as (select codigo_empresa c from orbex_fis.empresa), b as (select c from a where c > 1) "
                 "select (select count(*) from a), (select count(*) from b), (select count(*) from a x, b y where x.c = y.c) from dual",
                 {"3 | 2 | 2"}},
        RowsCase{"ColumnsKeepTheirTypesAndNames",
                 "with v as (select i.data_bl, i.numero_invoice numero from orbex_ven.invoice i) "
                 "select numero, data_bl + 1 from v where data_bl > date '2024-03-15' order by 1",
                 {"'INV-1002' | 2024-04-03 00:00:00", "'INV-1003' | 2024-03-21 00:00:00"}},
        RowsCase{"InAnInlineViewAndASubquery",
                 "select v, (with y as (select 2 w from dual) select w from y) from (with x as (select 1 v from dual) select v from x)",
                 {"1 | 2"}},
        RowsCase{"WithOverASetOperation",
                 "with x as (select 1 v from dual union all select 2 from dual) select v from x union select 3 from dual order by 1",
                 {"1", "2", "3"}},
        RowsCase{"NameShadowsNothingOfOtherSchemas",
                 "with empresa as (select 9 codigo_empresa from dual) "
                 "select (select max(codigo_empresa) from empresa), (select max(codigo_empresa) from orbex_fis.empresa) from dual",
                 {"9 | 3"}},
        RowsCase{"StarOfAName",
                 "with a as (select codigo_empresa c, razao_social from orbex_fis.empresa where codigo_empresa = 2) select * from a",
                 {"2 | 'Frigorífico Sul SA'"}},
        RowsCase{"HierarchyOverAName",
                 "with o as (select id, chefe, upper(nome) nome from orbex.organograma) "
                 "select nome from o where level = 3 start with chefe is null connect by prior id = chefe order siblings by nome",
                 {"'INSUMOS'", "'EXPORTAÇÃO'", "'MERCADO INTERNO'"}},
        RowsCase{"IntersectIsDistinct",
                 "select tipo_natureza from orbex_mat.natureza_operacao intersect select 'EI' from dual",
                 {"'EI'"}},
        RowsCase{"MinusIsDistinct",
                 "select tipo_natureza from orbex_mat.natureza_operacao minus select 'RM' from dual",
                 {"'EI'"}},
        RowsCase{"IntersectAndMinusOfNumbers",
                 "select codigo_empresa from orbex_fis.empresa intersect select codigo_empresa_faturamento from orbex_ven.invoice "
                 "minus select 2 from dual order by 1",
                 {"1", "3"}}),
    EngineCaseName());

// Adjacent string literals are joined, so CHART and TREE are pasted into the statements. Their
// trailing spaces stop the next word from running into them.
#define CHART "from orbex.organograma "
// Starts at the one row without a parent (id 1, 'Diretoria') and then walks from each row to the
// rows whose chefe is its id.
#define TREE "start with chefe is null connect by prior id = chefe "

// AllRowsAreRootsWithoutStartWith works as follows. With no START WITH, each of the 6 rows is a
// root, and each row appears once per ancestor, itself included. That gives 1 + 2 + 2 + 3 + 3 + 3
// = 14 rows, and the levels add up to 1 + 3 + 3 + 6 + 6 + 6 = 25. In ManyRowsGenerated the levels
// 1 to 20000 add up to 20000 × 20001 / 2 = 200010000. In DatesOfOneDayAreNoLoop the three dates
// are an hour apart, and 1/24 of a day is below 0.05. Each date therefore links only to the next
// one, and the three roots give 3 + 2 + 1 = 6 rows. In PriorInTheSelectListAndWhere, WHERE drops
// 'Vendas' and 'Compras' after the walk, but their children remain.
INSTANTIATE_TEST_SUITE_P(
    HierarchicalQueries, OracleDialect,
    ON_BOTH_ENGINES(
        RowsCase{"DepthFirstWithLevelPathAndRoot",
                 "select level, nome, sys_connect_by_path(nome, '/'), connect_by_root nome " CHART TREE "order siblings by nome",
                 {"1 | 'Diretoria' | '/Diretoria' | 'Diretoria'", "2 | 'Compras' | '/Diretoria/Compras' | 'Diretoria'",
                  "3 | 'Insumos' | '/Diretoria/Compras/Insumos' | 'Diretoria'",
                  "2 | 'Vendas' | '/Diretoria/Vendas' | 'Diretoria'",
                  "3 | 'Exportação' | '/Diretoria/Vendas/Exportação' | 'Diretoria'",
                  "3 | 'Mercado interno' | '/Diretoria/Vendas/Mercado interno' | 'Diretoria'"}},
        RowsCase{"SiblingsDescendingAndIndentation",
                 "select lpad(' ', 2 * (level - 1)) || nome " CHART TREE "order siblings by nome desc",
                 {"'Diretoria'", "'  Vendas'", "'    Mercado interno'", "'    Exportação'", "'  Compras'", "'    Insumos'"}},
        RowsCase{"WithoutOrderByTheOrderIsDepthFirst", "select nome, level " CHART "start with id = 3 connect by prior id = chefe",
                 {"'Compras' | 1", "'Insumos' | 2"}},
        RowsCase{"RownumOverAnOrderedHierarchy",
                 "select rownum, p from (select sys_connect_by_path(nome, '/') p " CHART TREE "order siblings by nome) where rownum <= 3",
                 {"1 | '/Diretoria'", "2 | '/Diretoria/Compras'", "3 | '/Diretoria/Compras/Insumos'"}},
        RowsCase{"StartWithASubtreePriorOnTheRight",
                 "select nome, level " CHART "start with id = 2 connect by chefe = prior id order siblings by nome",
                 {"'Vendas' | 1", "'Exportação' | 2", "'Mercado interno' | 2"}},
        RowsCase{"WhereFiltersAfterConnectBy",
                 "select nome " CHART "where nome <> 'Vendas' " TREE "order siblings by nome",
                 {"'Diretoria'", "'Compras'", "'Insumos'", "'Exportação'", "'Mercado interno'"}},
        RowsCase{"ConnectByConditionPrunes",
                 "select nome " CHART "start with chefe is null connect by prior id = chefe and nome <> 'Vendas' order siblings by nome",
                 {"'Diretoria'", "'Compras'", "'Insumos'"}},
        RowsCase{"LevelInConnectBy", "select nome " CHART "start with chefe is null connect by prior id = chefe and level <= 2 order by nome",
                 {"'Compras'", "'Diretoria'", "'Vendas'"}},
        RowsCase{"RootInWhereAndOrderBy",
                 "select nome, connect_by_root id " CHART "where connect_by_root nome = 'Vendas' start with chefe = 1 "
                 "connect by prior id = chefe order by connect_by_root id, nome",
                 {"'Exportação' | 2", "'Mercado interno' | 2", "'Vendas' | 2"}},
        RowsCase{"AggregatesOverTheHierarchy", "select max(level), count(*), count(distinct connect_by_root nome) " CHART TREE,
                 {"3 | 6 | 1"}},
        RowsCase{"AllRowsAreRootsWithoutStartWith",
                 "select count(*), sum(level) " CHART "connect by prior id = chefe", {"14 | 25"}},
        RowsCase{"OverAnInlineViewWithAlias",
                 "select o.nome, level from (select * from orbex.organograma where id <> 3) o "
                 "start with o.chefe is null connect by prior o.id = o.chefe order siblings by o.nome",
                 {"'Diretoria' | 1", "'Vendas' | 2", "'Exportação' | 3", "'Mercado interno' | 3"}},
        RowsCase{"StarOfAHierarchy", "select * " CHART "where id = 6 " TREE, {"6 | 3 | 'Insumos'"}},
        RowsCase{"TableStarOfAHierarchy", "select o.*, level from orbex.organograma o where id = 6 " TREE,
                 {"6 | 3 | 'Insumos' | 3"}},
        RowsCase{"PathOfNumbers", "select sys_connect_by_path(id, '.') " CHART "where level = 3 " TREE "order by 1",
                 {"'.1.2.4'", "'.1.2.5'", "'.1.3.6'"}},
        RowsCase{"NocycleLeavesTheLoopOut",
                 "select id, level, sys_connect_by_path(id, '>') from orbex.ciclo start with id = 10 connect by nocycle prior id = chefe",
                 {"10 | 1 | '>10'", "11 | 2 | '>10>11'"}},
        RowsCase{"PriorInTheSelectListAndWhere",
                 "select nome, prior nome chefe, prior id + 0 " CHART "where prior nome <> 'Diretoria' or prior nome is null " TREE
                 "order siblings by nome",
                 {"'Diretoria' | NULL | NULL", "'Insumos' | 'Compras' | 3", "'Exportação' | 'Vendas' | 2",
                  "'Mercado interno' | 'Vendas' | 2"}},
        RowsCase{"LeavesOfTheTree", "select nome, connect_by_isleaf " CHART TREE "order siblings by nome",
                 {"'Diretoria' | 0", "'Compras' | 0", "'Insumos' | 1", "'Vendas' | 0", "'Exportação' | 1", "'Mercado interno' | 1"}},
        RowsCase{"LeavesOfATreeCutByLevel",
                 "select nome, connect_by_isleaf " CHART "where connect_by_isleaf = 1 start with chefe is null "
                 "connect by prior id = chefe and level <= 2 order by nome",
                 {"'Compras' | 1", "'Vendas' | 1"}},
        RowsCase{"CycleAndLeafUnderNocycle",
                 "select id, connect_by_isleaf, connect_by_iscycle from orbex.ciclo start with id = 10 connect by nocycle prior id = chefe",
                 {"10 | 0 | 0", "11 | 1 | 1"}},
        RowsCase{"RownumWithLeaves",
                 "select rownum, nome, connect_by_isleaf " CHART "where rownum <= 3 " TREE "order siblings by nome",
                 {"1 | 'Diretoria' | 0", "2 | 'Compras' | 0", "3 | 'Insumos' | 1"}},
        RowsCase{"RowGenerator", "select level from dual connect by level <= 5", {"1", "2", "3", "4", "5"}},
        RowsCase{"RownumNumbersTheHierarchyDepthFirst",
                 "select rownum, level, sys_connect_by_path(nome, '/') " CHART "where nome <> 'Compras' and rownum <= 4 "
                 TREE "order siblings by nome desc",
                 {"1 | 1 | '/Diretoria'", "2 | 2 | '/Diretoria/Vendas'", "3 | 3 | '/Diretoria/Vendas/Mercado interno'",
                  "4 | 3 | '/Diretoria/Vendas/Exportação'"}},
        RowsCase{"RownumOfAGeneratorThenOrderBy",
                 "select rownum, level from dual where rownum <= 3 connect by level <= 10 order by level desc",
                 {"3 | 3", "2 | 2", "1 | 1"}},
        RowsCase{"RowGeneratorOfDates",
                 "select count(*), min(d), max(d) from (select date '2024-02-27' + level - 1 d from dual connect by level <= 4)",
                 {"4 | 2024-02-27 00:00:00 | 2024-03-01 00:00:00"}},
        RowsCase{"DatesOfOneDayAreNoLoop",
                 "select count(*) from (select date '2024-01-01' + level / 24 d from dual connect by level <= 3) "
                 "connect by prior d < d and d - prior d < 0.05",
                 {"6"}},
        RowsCase{"ManyRowsGenerated", "select count(*), sum(level) from dual connect by level <= 20000", {"20000 | 200010000"}}),
    EngineCaseName());

// ---- refusals and Oracle's errors ----


class OracleDialectRefuses : public ::testing::TestWithParam<std::tuple<Engine, ErrorCase>> {
 protected:
  // Same reset as in OracleDialect. These cases only read, so the rebuilt fixtures serve them just
  // as well.
  static void TearDownTestSuite() {
    for (auto& db : fixtures) db.reset();
  }
};

// Passes only if reading the rows throws dbe::DatabaseError whose text contains the expected
// message. Any other exception type is not caught here and leaves the test.
TEST_P(OracleDialectRefuses, WithAMessageNamingTheProblem) {
  const auto& [engine, row] = GetParam();
  try {
    // The rows are discarded, because only the throw matters. FAIL() returns from the test body
    // and does not throw, so the catch below does not swallow it.
    Fixture(engine).Rows(row.sql);
    FAIL() << "no error: " << row.sql;
  } catch (const dbe::DatabaseError& e) {
    // Uses a substring match, so a message that ends in "at 1:" accepts any column. Fuller
    // positions are checked exactly. For example, in PriorInStartWith, "select nome from
    // orbex.organograma start with " takes 46 characters, so PRIOR starts at column 47.
    EXPECT_NE(std::string(e.what()).find(row.message), std::string::npos) << e.what();
  }
}

// Refusals over the same fixtures. In orbex.ciclo, rows 10 and 11 are each other's chefe, which is
// the loop behind the ORA-01436 cases. The name of row 10 contains the '/' separator, which
// triggers ORA-30004. In RownumInConnectBy, ROWNUM starts at character 35 of the statement.
INSTANTIATE_TEST_SUITE_P(
    Errors, OracleDialectRefuses,
    ON_BOTH_ENGINES(
        ErrorCase{"LoopWithoutNocycle", "select id from orbex.ciclo start with id = 10 connect by prior id = chefe",
                  "ORA-01436: CONNECT BY loop in user data"},
        ErrorCase{"LoopOfEveryRowWithoutStartWith", "select id from orbex.ciclo connect by prior id = chefe",
                  "ORA-01436: CONNECT BY loop in user data"},
        ErrorCase{"SeparatorInsideAValue", "select sys_connect_by_path(nome, '/') from orbex.ciclo start with id = 10 connect by nocycle prior id = chefe",
                  "ORA-30004: when using SYS_CONNECT_BY_PATH function, cannot have separator as part of column value"},
        ErrorCase{"GeneratorWithoutEnd", "select count(*) from dual connect by 1 = 1",
                  "CONNECT BY without PRIOR deeper than 1000000 levels (a loop)"},
        ErrorCase{"LevelWithoutConnectBy", "select level from dual", "ORA-01788: CONNECT BY clause required in this query block at 1:8"},
        ErrorCase{"PriorOutsideAHierarchy", "select prior nome from orbex.organograma",
                  "PRIOR is allowed only in the select list, WHERE and ORDER BY of a hierarchical query at 1:8"},
        ErrorCase{"PriorInStartWith", "select nome from orbex.organograma start with prior id = 1 connect by prior id = chefe",
                  "PRIOR is allowed only in the select list, WHERE and ORDER BY of a hierarchical query at 1:47"},
        ErrorCase{"RootInConnectBy", "select 1 from orbex.organograma connect by prior id = chefe and connect_by_root id = 1",
                  "CONNECT_BY_ROOT is allowed only in the select list, WHERE and ORDER BY of a hierarchical query at 1:"},
        ErrorCase{"ConnectByOverAJoin",
                  "select 1 from orbex.organograma a, orbex.ciclo b connect by prior a.id = a.chefe",
                  "unsupported construct CONNECT BY over a join (join in an inline view and connect its rows) at 1:"},
        ErrorCase{"OuterJoinMarkInAHierarchy", "select nome from orbex.organograma where chefe(+) = 1 connect by prior id = chefe",
                  "outer join operator (+) is not allowed here at 1:"},
        ErrorCase{"SiblingsWithoutConnectBy", "select nome from orbex.organograma order siblings by nome",
                  "ORA-30929: ORDER SIBLINGS BY clause not allowed here at 1:1"},
        ErrorCase{"SiblingsOfGroupedRows", "select count(*) from orbex.organograma connect by prior id = chefe order siblings by id",
                  "ORA-30929: ORDER SIBLINGS BY clause not allowed here at 1:1"},
        ErrorCase{"IsCycleWithoutNocycle", "select connect_by_iscycle from orbex.organograma connect by prior id = chefe",
                  "ORA-30930: NOCYCLE keyword is required with CONNECT_BY_ISCYCLE pseudo-column at 1:8"},
        ErrorCase{"IsLeafOutsideAHierarchy", "select connect_by_isleaf from orbex.organograma",
                  "CONNECT_BY_ISLEAF is allowed only in the select list, WHERE and ORDER BY of a hierarchical query at 1:8"},
        ErrorCase{"RownumUnderOr", "select 1 from orbex.organograma where rownum <= 2 or id = 1",
                  "unsupported construct ROWNUM in this condition (ROWNUM compared with a number or a bind only) at 1:"},
        ErrorCase{"RownumComparedWithAColumn", "select 1 from orbex.organograma where rownum <= id",
                  "unsupported construct ROWNUM in this condition (ROWNUM compared with a number or a bind only) at 1:"},
        ErrorCase{"RownumInConnectBy", "select level from dual connect by rownum <= 3",
                  "unsupported construct ROWNUM in START WITH or CONNECT BY at 1:35"},
        ErrorCase{"RownumOutsideAQuery", "update orbex.organograma set chefe = rownum",
                  "unsupported construct ROWNUM outside a query at 1:"},
        ErrorCase{"WithNameTwice", "with a as (select 1 x from dual), a as (select 2 x from dual) select x from a",
                  "name used twice in the WITH clause: A at 1:35"},
        ErrorCase{"RecursiveWith", "with a (n) as (select 1 from dual) select n from a",
                  "unsupported construct column list of a WITH subquery (recursive WITH) at 1:8"},
        ErrorCase{"WithNameOutsideItsQuery", "select (with a as (select 1 x from dual) select x from a) from a",
                  "table or view does not exist: A at 1:64"}),
    EngineCaseName());

// ---- ROWNUM against a bind ----

class OnEachEngine : public ::testing::TestWithParam<Engine> {
 protected:
  // Same reset as the other suites, so this suite also starts from newly built fixtures.
  static void TearDownTestSuite() {
    for (auto& db : fixtures) db.reset();
  }
};

// Passes the number through a bind instead of a literal and expects the same counts as the literal
// cases. For example, rownum < :n with 3 counts rows 1 and 2, which gives "2".
TEST_P(OnEachEngine, RownumAgainstABindCountsAsOracle) {
  OracleFixture& db = Fixture(GetParam());
  // Each call builds a new Query on the fixture's database, so a value bound in one call does not
  // carry into the next. The result is the single row of the count, as RowText gives it.
  auto count = [&](const char* condition, double n) {
    dbe::Query q;
    q.SetDatabaseName(db.Name());
    q.SQL().SetText(std::string("select count(*) from orbex_mat.natureza_operacao where ") + condition);
    // The parameter is looked up by the name that follows the colon in the text set on the line
    // above, and it is bound as a float.
    q.ParamByName("n").SetAsFloat(n);
    q.Open();
    return RowText(q);
  };
  EXPECT_EQ(count("rownum <= :n", 3), "3");
  EXPECT_EQ(count("rownum < :n", 3), "2");
  EXPECT_EQ(count("rownum = :n", 1), "1");
  // Gives 0, not 1, for the same reason as the literal rownum = 2: the first row is always
  // numbered 1, fails, and the next row is numbered 1 again.
  EXPECT_EQ(count("rownum = :n", 2), "0");
  EXPECT_EQ(count("rownum > :n", 1), "0");
  // rownum > 0 holds for each row's number, so all 4 operations are counted.
  EXPECT_EQ(count("rownum > :n", 0), "4");
  EXPECT_EQ(count("rownum >= :n", 1), "4");
}

// Binds the root and the depth. Starting at id 1 and stopping at level 2 leaves 'Diretoria',
// 'Vendas' and 'Compras', which gives a count of 3 and a greatest level of 2.
TEST_P(OnEachEngine, BindsInStartWithAndConnectBy) {
  dbe::Query q;
  q.SetDatabaseName(Fixture(GetParam()).Name());
  q.SQL().SetText("select count(*), max(level) from orbex.organograma start with id = :raiz "
                  "connect by prior id = chefe and level <= :niveis");
  q.ParamByName("raiz").SetAsFloat(1);
  q.ParamByName("niveis").SetAsFloat(2);
  q.Open();
  EXPECT_EQ(RowText(q), "3 | 2");
}

// Each instance is named after its engine alone, because this suite takes only the engine as its
// parameter.
INSTANTIATE_TEST_SUITE_P(Engines, OnEachEngine, ::testing::ValuesIn(Engines()),
                         [](const ::testing::TestParamInfo<Engine>& row) { return std::string(EngineName(row.param)); });

}  // namespace
}  // namespace sqltest
