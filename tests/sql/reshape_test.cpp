// Grouped blocks the front end reshapes for speed must give Oracle's rows,
// and blocks it must not reshape must be left alone: a table of statements
// over small tables that show the faults (a movement's type grouped without
// its key, a table without a unique key, an aggregate of the repeating
// table, COUNT(*), a unique key that may be NULL, HAVING), each run on
// SQLite and on PostgreSQL, with whether the translation grouped before the
// repeating joins and read the summed table per row.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/sql/oracle_translator.h"
#include "tests/sql/oracle_fixture.h"
#include "tests/sql/semantics_cases.h"

namespace sqltest {
namespace {

const char* const kTables[] = {
    "create table orbex.ped (id number primary key, cliente number, frete number)",
    "create table orbex.cli (codigo number primary key, nome varchar2(20) not null)",
    "create table orbex.item (ped_id number, valor number)",
    "create table orbex.mov (id number primary key, ped_id number, conta_id number, tipo number, valor number)",
    "create table orbex.conta (id number primary key, numero varchar2(10))",
    "create table orbex.mov_livre (ped_id number, tipo number, valor number)",
    "create table orbex.lote (codigo varchar2(10), peso number, ped_id number)",
    "create unique index orbex.ix_lote_codigo on orbex.lote (codigo)",
    "insert into orbex.ped values (1, 10, 5)",
    "insert into orbex.ped values (2, 10, 0)",
    "insert into orbex.ped values (3, 20, 7)",
    "insert into orbex.ped values (4, 30, 1)",  // no items
    "insert into orbex.ped values (5, 40, 0)",  // one item without a value, no client
    "insert into orbex.cli values (10, 'Alfa')",
    "insert into orbex.cli values (20, 'Beta')",
    "insert into orbex.item values (1, 100)",
    "insert into orbex.item values (1, 50)",
    "insert into orbex.item values (2, 30)",
    "insert into orbex.item values (3, null)",
    "insert into orbex.item values (3, 20)",
    "insert into orbex.item values (3, 5)",
    "insert into orbex.item values (5, null)",
    // Order 1 has two movements of type 1 and one of type 0; order 3 none.
    "insert into orbex.mov values (1, 1, 100, 1, 40)",
    "insert into orbex.mov values (2, 1, 200, 0, 60)",
    "insert into orbex.mov values (3, 2, 100, 1, 10)",
    "insert into orbex.mov values (4, 1, 200, 1, 5)",
    "insert into orbex.conta values (100, 'C-100')",
    "insert into orbex.conta values (200, 'C-200')",
    "insert into orbex.mov_livre values (1, 1, 40)",
    "insert into orbex.mov_livre values (1, 1, 60)",
    "insert into orbex.mov_livre values (2, 1, 10)",
    // Two lots without a code: a unique index lets both be NULL.
    "insert into orbex.lote values (null, 1, 1)",
    "insert into orbex.lote values (null, 2, 2)",
    "insert into orbex.lote values ('L1', 3, 3)",
};

std::unique_ptr<OracleFixture> fixtures[2];
OracleFixture& Fixture(Engine engine) {
  auto& db = fixtures[static_cast<int>(engine)];
  if (!db) {
    db = std::make_unique<OracleFixture>(engine);
    for (const char* sql : kTables) db->Exec(sql);
  }
  return *db;
}

struct ReshapeCase {
  const char* name;
  const char* sql;
  std::vector<std::string> rows;
  bool grouped_first;  ///< the repeating outer joins come after the GROUP BY
  bool summed_per_row; ///< the summed table is read by a subquery per row
  bool totals_once = false;  ///< SUM(...) OVER () computed once, as an aggregate of the rows
};

// The fixtures go before the program's end, while the engine still runs.
void DropFixtures() {
  for (auto& db : fixtures) db.reset();
}
class Reshape : public ::testing::TestWithParam<std::tuple<Engine, ReshapeCase>> {
 protected:
  static void TearDownTestSuite() { DropFixtures(); }
};
class ReshapeNames : public ::testing::TestWithParam<Engine> {
 protected:
  static void TearDownTestSuite() { DropFixtures(); }
};

TEST_P(Reshape, GivesOraclesRowsAndReshapesOnlyWhatTheKeysProve) {
  const auto& [engine, row] = GetParam();
  OracleFixture& db = Fixture(engine);
  EXPECT_EQ(db.Rows(row.sql), row.rows) << row.sql;
  std::string sql = orasql::OracleTranslator().Translate(row.sql, db.Connection())->statements.back();
  std::transform(sql.begin(), sql.end(), sql.begin(), [](unsigned char c) { return std::toupper(c); });
  EXPECT_EQ(sql.find("ORASQL_G") != std::string::npos, row.grouped_first) << sql;
  EXPECT_EQ(sql.find("SUM((SELECT") != std::string::npos, row.summed_per_row) << sql;
  EXPECT_EQ(sql.find("ORASQL_T1") != std::string::npos, row.totals_once) << sql;
}

// The reshaped block keeps the names Oracle gives its columns, an unaliased total's among them.
TEST_P(ReshapeNames, KeepsTheColumnsNames) {
  OracleFixture& db = Fixture(GetParam());
  EXPECT_EQ(db.Fields("select p.id, sum(p.frete) over () from orbex.ped p order by p.id"),
            (std::vector<std::string>{"ID:Float", "SUM(P.FRETE)OVER():Float"}));
  EXPECT_EQ(db.Fields("select p.id, c.nome cliente, sum(p.frete) frete from orbex.ped p, orbex.cli c"
                      " where p.cliente = c.codigo(+) group by p.id, p.cliente, c.nome"),
            (std::vector<std::string>{"ID:Float", "CLIENTE:String", "FRETE:Float"}));
  // Unaliased expressions of blocks grouped before their repeating join and with their items read per row.
  EXPECT_EQ(db.Fields("select p.id, c.nome, sum(i.valor), max( i.valor ) from orbex.ped p, orbex.cli c, orbex.item i"
                      " where c.codigo(+) = p.cliente and i.ped_id = p.id group by p.id, p.cliente, c.nome"),
            (std::vector<std::string>{"ID:Float", "NOME:String", "SUM(I.VALOR):Float", "MAX(I.VALOR):Float"}));
}
INSTANTIATE_TEST_SUITE_P(Engines, ReshapeNames, ::testing::ValuesIn(Engines()),
                         [](const auto& row) { return std::string(EngineName(row.param)); });

const ReshapeCase kCases[] = {
    // The movements and their accounts only repeat each order's group: grouped first, items per row.
    {"MovementsAfterTheGroup",
     "select * from (select p.id, sum(i.valor) total, m.id mov, m.tipo, c.numero"
     "  from orbex.ped p, orbex.item i, orbex.mov m, orbex.conta c"
     " where i.ped_id = p.id and p.id = m.ped_id(+) and m.conta_id = c.id(+)"
     " group by p.id, m.id, m.tipo, c.numero) order by 1, 3",
     {"1 | 150 | 1 | 1 | 'C-100'", "1 | 150 | 2 | 0 | 'C-200'", "1 | 150 | 4 | 1 | 'C-200'", "2 | 30 | 3 | 1 | 'C-100'",
      "3 | 25 | NULL | NULL | NULL", "5 | NULL | NULL | NULL | NULL"},
     true, true},
    // The client is outer-joined to a grouped column by its key: it too comes after the group.
    {"ClientAfterTheGroup",
     "select * from (select p.id, c.nome, sum(i.valor) total from orbex.ped p, orbex.cli c, orbex.item i"
     " where c.codigo(+) = p.cliente and i.ped_id = p.id group by p.id, p.cliente, c.nome) order by 1",
     {"1 | 'Alfa' | 150", "2 | 'Alfa' | 30", "3 | 'Beta' | 25", "5 | NULL | NULL"}, true, true},
    // Grouped by the movement's type without its key, two movements of one type share a group: Oracle
    // sums the items once per movement.
    {"MovementTypeWithoutItsKey",
     "select * from (select p.id, m.tipo, sum(i.valor) total from orbex.ped p, orbex.item i, orbex.mov m"
     " where i.ped_id = p.id and p.id = m.ped_id(+) group by p.id, m.tipo) order by 1, 2",
     {"1 | 0 | 150", "1 | 1 | 300", "2 | 1 | 30", "3 | NULL | 25", "5 | NULL | NULL"}, false, true},
    // A table without a unique key: nothing proves one row per group.
    {"TableWithoutUniqueKey",
     "select * from (select p.id, ml.tipo, sum(i.valor) total from orbex.ped p, orbex.item i, orbex.mov_livre ml"
     " where i.ped_id = p.id and p.id = ml.ped_id(+) group by p.id, ml.tipo) order by 1, 2",
     {"1 | 1 | 300", "2 | 1 | 30", "3 | NULL | 25", "5 | NULL | NULL"}, false, true},
    // Sums of both the items and the movements: each is counted once per row of the other.
    {"SumsOfTwoTables",
     "select p.id, sum(i.valor) itens, sum(m.valor) movs from orbex.ped p, orbex.item i, orbex.mov m"
     " where i.ped_id = p.id and p.id = m.ped_id(+) group by p.id order by 1",
     {"1 | 450 | 210", "2 | 30 | 10", "3 | 25 | NULL", "5 | NULL | NULL"}, false, false},
    // COUNT(*) counts the item lines: they stay joined.
    {"CountOfLines",
     "select p.cliente, count(*) linhas, sum(i.valor) total from orbex.ped p, orbex.item i"
     " where i.ped_id = p.id group by p.cliente order by 1",
     {"10 | 3 | 180", "20 | 3 | 25", "40 | 1 | NULL"}, false, false},
    // SUM, MAX and MIN of the items alone; an order without items gives no row, one of NULLs gives NULLs.
    {"ItemsPerRow",
     "select p.cliente, sum(i.valor) total, max(i.valor) maior, min(i.valor) menor from orbex.ped p, orbex.item i"
     " where i.ped_id = p.id group by p.cliente order by 1",
     {"10 | 180 | 100 | 30", "20 | 25 | 20 | 5", "40 | NULL | NULL | NULL"}, false, true},
    // Keys that the order's key decides (its client, the client's name through its key).
    {"KeysDecidedByTheOrder",
     "select p.id, p.cliente, c.nome, sum(i.valor) total from orbex.ped p, orbex.cli c, orbex.item i"
     " where c.codigo = p.cliente and i.ped_id = p.id group by p.id, p.cliente, c.nome order by 1",
     {"1 | 10 | 'Alfa' | 150", "2 | 10 | 'Alfa' | 30", "3 | 20 | 'Beta' | 25"}, false, true},
    // A unique code that may be NULL decides nothing: the two lots without a code stay apart.
    {"UniqueKeyThatMayBeNull",
     "select l.codigo, l.peso, sum(i.valor) total from orbex.lote l, orbex.item i"
     " where i.ped_id = l.ped_id group by l.codigo, l.peso order by 2",
     {"NULL | 1 | 150", "NULL | 2 | 30", "'L1' | 3 | 25"}, false, true},
    // A HAVING is left where it stands.
    {"Having",
     "select * from (select p.id, sum(i.valor) total, m.id mov from orbex.ped p, orbex.item i, orbex.mov m"
     " where i.ped_id = p.id and p.id = m.ped_id(+) group by p.id, m.id having sum(i.valor) > 100) order by 1, 3",
     {"1 | 150 | 1", "1 | 150 | 2", "1 | 150 | 4"}, false, false},
    // A grouped block that reads its outer query is left as it stands.
    {"CorrelatedBlock",
     "select p.id, (select sum(i.valor) from orbex.item i, orbex.cli c where i.ped_id = p.id"
     " and c.codigo = p.cliente group by c.nome) s from orbex.ped p order by 1",
     {"1 | 150", "2 | 30", "3 | 25", "4 | NULL", "5 | NULL"}, false, false},
    // Totals of the whole result, with the row's own window beside them.
    {"TotalsOfTheResult",
     "select p.id, sum(p.frete) over () frete, count(*) over () pedidos,"
     " row_number() over (partition by p.cliente order by p.id) n from orbex.ped p order by p.id",
     {"1 | 13 | 5 | 1", "2 | 13 | 5 | 2", "3 | 13 | 5 | 1", "4 | 13 | 5 | 1", "5 | 13 | 5 | 1"}, false, false, true},
    {"TotalsOfFilteredRows",
     "select p.id, sum(p.frete) over () frete from orbex.ped p where p.cliente = 10 order by 1",
     {"1 | 5", "2 | 5"}, false, false, true},
    {"TotalsOfNoRows", "select p.id, sum(p.frete) over () frete from orbex.ped p where p.cliente = 99", {}, false,
     false, true},
    {"TotalsOfGroupedRows",
     "select x.cliente, x.total, sum(x.total) over () geral from (select p.cliente, sum(i.valor) total"
     " from orbex.ped p, orbex.item i where i.ped_id = p.id group by p.cliente) x order by 1",
     {"10 | 180 | 205", "20 | 25 | 205", "40 | NULL | 205"}, false, true, true},
    // A window by partition is the engine's own.
    {"TotalsByPartition",
     "select p.id, sum(p.frete) over (partition by p.cliente) frete from orbex.ped p order by 1",
     {"1 | 5", "2 | 5", "3 | 7", "4 | 1", "5 | 0"}, false, false, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, Reshape, ::testing::Combine(::testing::ValuesIn(Engines()), ::testing::ValuesIn(kCases)),
                         EngineCaseName());

}  // namespace
}  // namespace sqltest
