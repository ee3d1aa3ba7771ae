// Oracle's meaning kept on SQLite and on PostgreSQL: each point as a table
// of (Oracle statement, expected rows), run through the engine on the
// fixture database of each engine. One table of cases, two engines: a case
// that gives other rows on one of them fails there.
#include <gtest/gtest.h>

#include "platform/db/crypto/scram.h"
#include "platform/db/database_error.h"
#include "platform/sql/catalogue.h"
#include "platform/sql/oracle_translator.h"
#include "platform/sql/postgres_runtime.h"
#include "tests/sql/case_name.h"
#include "tests/sql/oracle_fixture.h"
#include "tests/sql/semantics_cases.h"

namespace sqltest {
namespace {



std::string EngineOnlyName(const ::testing::TestParamInfo<Engine>& row) { return EngineName(row.param); }

// One fixture database per engine for the tables of cases (they only read),
// dropped when a table's suite ends.
std::unique_ptr<OracleFixture> shared_fixtures[2];
OracleFixture& Shared(Engine engine) {
  auto& db = shared_fixtures[static_cast<int>(engine)];
  if (!db) db = std::make_unique<OracleFixture>(engine);
  return *db;
}
void DropShared() {
  for (auto& db : shared_fixtures) db.reset();
}

class OracleSemantics : public ::testing::TestWithParam<std::tuple<Engine, RowsCase>> {
 protected:
  static void TearDownTestSuite() { DropShared(); }
};

TEST_P(OracleSemantics, GivesOraclesRows) {
  const auto& [engine, row] = GetParam();
  EXPECT_EQ(Shared(engine).Rows(row.sql), row.rows) << row.sql;
}

// Each table of cases runs on both engines.
#define ON_BOTH_ENGINES(...) ::testing::Combine(::testing::ValuesIn(Engines()), ::testing::Values(__VA_ARGS__))

// Tests that make their own fixture, once per engine.
class OnEachEngine : public ::testing::TestWithParam<Engine> {};

INSTANTIATE_TEST_SUITE_P(
    EmptyTextAndConcatenation, OracleSemantics,
    ON_BOTH_ENGINES(
        RowsCase{"EmptyStringIsNull", "select nvl('', 'nulo'), count(*) from dual where '' is null", {"'nulo' | 1"}},
        RowsCase{"ConcatSkipsNull", "select 'a' || null || 'b', null || '', 'x' || 0.5 || 7 from dual",
                 {"'ab' | NULL | 'x.57'"}},
        RowsCase{"ConcatOfNullColumnsIsNull",
                 "select logotipo || logotipo x from orbex_fis.empresa where codigo_empresa = 1", {"NULL"}}),
    EngineCaseName());

INSTANTIATE_TEST_SUITE_P(
    TextComparisons, OracleSemantics,
    ON_BOTH_ENGINES(
        RowsCase{"LikeIsCaseSensitive",
                 "select (select count(*) from orbex_mat.natureza_operacao where nome like 'venda%'), "
                 "(select count(*) from orbex_mat.natureza_operacao where nome like 'Venda%') from dual",
                 {"0 | 2"}},
        RowsCase{"LikeWithEscape", "select count(*) from dual where 'a_b' like 'a\\_b' escape '\\' and 'axb' not like 'a\\_b' escape '\\'",
                 {"1"}},
        RowsCase{"UpperAndLowerChangeAccentedLetters", "select upper('ação é ü'), lower('ÇÃO É'), initcap('são paulo') from dual",
                 {"'AÇÃO É Ü' | 'ção é' | 'São Paulo'"}},
        RowsCase{"TextIsConvertedForNumbers",
                 "select nome from orbex_mat.natureza_operacao where trunc(codigo_natureza_operacao) = '007'",
                 {"'Venda exportação'"}},
        RowsCase{"NumbersCompareAsNumbers", "select count(*) from dual where 10 > '9' and '10' > 9", {"1"}},
        RowsCase{"LookupValuesAsQuotedTextOnNumbersAndDates",
                 "select (select count(*) from orbex_fis.inconsistencia_contabilizacao where data = '01/03/2024'), "
                 "(select count(*) from orbex_fis.inconsistencia_contabilizacao where upper(data) like '%/2024'), "
                 "(select count(*) from orbex_fis.inconsistencia_contabilizacao where codigo_empresa like '%1%'), "
                 "(select count(*) from orbex_mat.natureza_operacao where codigo_natureza_operacao >= '9') from dual",
                 {"1 | 2 | 2 | 2"}},
        RowsCase{"InListConvertsText", "select count(*) from orbex_fis.empresa where codigo_empresa in ('1', '02')", {"2"}}),
    EngineCaseName());

INSTANTIATE_TEST_SUITE_P(
    Functions, OracleSemantics,
    ON_BOTH_ENGINES(
        RowsCase{"DecodeMatchesNullWithNull", "select decode(null, null, 'igual', 'diferente'), decode(2, 1, 'a', 'b') from dual",
                 {"'igual' | 'b'"}},
        RowsCase{"DecodeComparesInTheFirstSearchValuesType", "select decode('7', 7, 'numero', 'texto') from dual", {"'numero'"}},
        RowsCase{"DecodeResultTakesTheFirstResultsType", "select decode(1, 1, 10, 20) + 1 from dual", {"11"}},
        RowsCase{"Nvl", "select nvl(null, 3) + 1, nvl(razao_social, 'x') from orbex_fis.empresa where codigo_empresa = 3",
                 {"4 | 'Empresa Oculta'"}},
        RowsCase{"TruncOfNumbers", "select trunc(7.9), trunc(-7.9), trunc(7.456, 2), trunc(1234, -2) from dual",
                 {"7 | -7 | 7.45 | 1200"}},
        RowsCase{"TruncOfDates",
                 "select trunc(to_date('2024-03-15 10:20:30', 'YYYY-MM-DD HH24:MI:SS')), trunc(date '2024-03-15', 'MM') from dual",
                 {"2024-03-15 00:00:00 | 2024-03-01 00:00:00"}},
        RowsCase{"RoundInDecimal", "select round(9.95, 1), round(2.675, 2), round(1.005, 2), round(-2.5), round(1234.5678, -2) from dual",
                 {"10 | 2.68 | 1.01 | -3 | 1200"}},
        RowsCase{"RoundOfAProductAsOracleComputesIt", "select round(1.115 * 100), round(0.1 + 0.2, 16) from dual",
                 {"112 | 0.3"}},
        RowsCase{"ToCharOfNumbersWithPictures",
                 "select to_char(1, '09'), to_char(12, '09'), to_char(123, '09'), to_char(-5, '09'), "
                 "to_char(1234.5, '9G990D00'), to_char(0.5), to_char(1234.5, 'FM9999.99') from dual",
                 {"' 01' | ' 12' | '###' | '-05' | ' 1,234.50' | '.5' | '1234.5'"}},
        RowsCase{"ToCharOfDates",
                 "select to_char(date '2024-03-05', 'DD/MM/YYYY'), "
                 "to_char(to_date('05/03/2024 14:07', 'DD/MM/YYYY HH24:MI'), 'DD-MON-YYYY HH24:MI:SS') from dual",
                 {"'05/03/2024' | '05-MAR-2024 14:07:00'"}},
        RowsCase{"Substr", "select substr('abcdef', 2, 3), substr('abcdef', -2), substr('abcdef', 0, 2), substr('abc', 5), substr('ação', 2, 2) from dual",
                 {"'bcd' | 'ef' | 'ab' | NULL | 'çã'"}},
        RowsCase{"SysdateUserAndDual", "select sysdate, user, dummy from dual", {"2024-03-15 10:20:30 | 'ORBEX_TESTE' | 'X'"}},
        RowsCase{"StarOfDual", "select * from dual", {"'X'"}},
        RowsCase{"DateArithmetic", "select sysdate + 1, sysdate - date '2024-03-14' from dual",
                 {"2024-03-16 10:20:30 | 1.4309027777777779"}}),
    EngineCaseName());

INSTANTIATE_TEST_SUITE_P(
    Arithmetic, OracleSemantics,
    ON_BOTH_ENGINES(RowsCase{"DivisionIsDecimal", "select 5/2, 1/4, codigo_empresa / 4 from orbex_fis.empresa where codigo_empresa = 2",
                               {"2.5 | 0.25 | 0.5"}},
                      RowsCase{"DivisionByAColumn", "select 10 / codigo_empresa from orbex_fis.empresa where codigo_empresa = 4 or codigo_empresa = 2",
                               {"5"}}),
    EngineCaseName());

INSTANTIATE_TEST_SUITE_P(
    NullOrdering, OracleSemantics,
    ON_BOTH_ENGINES(
        RowsCase{"AscendingPutsNullsLast",
                 "select v from (select 1 v from dual union all select null from dual union all select 2 from dual) order by v",
                 {"1", "2", "NULL"}},
        RowsCase{"DescendingPutsNullsFirst",
                 "select v from (select 1 v from dual union all select null from dual union all select 2 from dual) order by v desc",
                 {"NULL", "2", "1"}},
        RowsCase{"ExplicitNullsFirst",
                 "select v from (select 1 v from dual union all select null from dual union all select 2 from dual) order by v nulls first",
                 {"NULL", "1", "2"}}),
    EngineCaseName());

INSTANTIATE_TEST_SUITE_P(
    OuterJoins, OracleSemantics,
    ON_BOTH_ENGINES(
        RowsCase{"ChainOfOuterJoins",
                 "select i.numero_invoice, m.id_movimento_contrato_cambio, b.nome "
                 "from orbex_fin.banco b, orbex_fin.contrato_cambio cc, orbex_fin.movimento_contrato_cambio m, orbex_ven.invoice i "
                 "where i.id_invoice = m.id_invoice(+) and m.id_contrato_cambio = cc.id_contrato_cambio(+) "
                 "and cc.codigo_banco = b.codigo_banco(+) order by 1, 2",
                 {"'INV-1000' | 1 | 'Itaú'", "'INV-1000' | 2 | 'Bradesco'", "'INV-1001' | 3 | NULL", "'INV-1002' | NULL | NULL",
                  "'INV-1003' | NULL | NULL"}},
        RowsCase{"ConstantConditionStaysInTheJoin",
                 "select i.numero_invoice, m.valor from orbex_ven.invoice i, orbex_fin.movimento_contrato_cambio m "
                 "where m.id_invoice(+) = i.id_invoice and m.adiantamento(+) = 0 order by 1",
                 {"'INV-1000' | 500", "'INV-1001' | NULL", "'INV-1002' | NULL", "'INV-1003' | NULL"}},
        RowsCase{"OuterJoinAgainstConstantsOnlyFilters",
                 "select count(*) from orbex_fis.empresa e where e.codigo_empresa(+) = 1", {"1"}},
        RowsCase{"InnerConditionOnTheOuterTableFilters",
                 "select i.numero_invoice from orbex_ven.invoice i, orbex_fin.movimento_contrato_cambio m "
                 "where m.id_invoice(+) = i.id_invoice and m.adiantamento = 0",
                 {"'INV-1000'"}}),
    EngineCaseName());

INSTANTIATE_TEST_SUITE_P(
    QueriesAndScopes, OracleSemantics,
    ON_BOTH_ENGINES(
        RowsCase{"WindowFunction",
                 "select numero_invoice, row_number() over (order by numero_invoice desc) r from orbex_ven.invoice order by 1",
                 {"'INV-1000' | 4", "'INV-1001' | 3", "'INV-1002' | 2", "'INV-1003' | 1"}},
        RowsCase{"DistinctOverWindowResults",
                 "select distinct codigo_empresa_faturamento, count(*) over (partition by codigo_empresa_faturamento) n "
                 "from orbex_ven.invoice order by 1",
                 {"1 | 2", "2 | 1", "3 | 1"}},
        RowsCase{"ScalarSubqueryWithOuterColumn",
                 "select e.codigo_empresa, (select count(*) from orbex_ven.invoice i where i.codigo_empresa_faturamento = e.codigo_empresa) n "
                 "from orbex_fis.empresa e order by 1",
                 {"1 | 2", "2 | 1", "3 | 1"}},
        RowsCase{"UnaliasedSchemaTable",
                 "select EMPRESA.RAZAO_SOCIAL, ORBEX_FIS.EMPRESA.CODIGO_EMPRESA from ORBEX_FIS.EMPRESA where EMPRESA.CODIGO_EMPRESA = 2",
                 {"'Frigorífico Sul SA' | 2"}},
        RowsCase{"ExistsInAndBetween",
                 "select codigo_empresa from orbex_fis.empresa e where exists (select 1 from orbex_ven.invoice i "
                 "where i.codigo_empresa_faturamento = e.codigo_empresa and i.data_bl between date '2024-03-01' and date '2024-03-31') "
                 "and codigo_empresa not in (select 3 from dual) order by 1",
                 {"1", "2"}},
        RowsCase{"CaseAndUnion", "select case when 1 = 1 then 'a' else 'b' end from dual union select 'a' from dual", {"'a'"}},
        RowsCase{"AnsiJoin",
                 "select i.numero_invoice, c.razao_social from orbex_ven.invoice i join orbex_ven.ordem_venda o on o.id_ordem_venda = i.id_ordem_venda "
                 "left join orbex_fin.cliente c on c.codigo_cliente = o.codigo_cliente where i.id_invoice in (1000, 1001) order by 1",
                 {"'INV-1000' | 'Importer GmbH'", "'INV-1001' | NULL"}}),
    EngineCaseName());

// Points where PostgreSQL's own functions and operators differ from Oracle's
// (and SQLite's from both): each must still give Oracle's rows.
INSTANTIATE_TEST_SUITE_P(
    WhereTheEnginesDiffer, OracleSemantics,
    ON_BOTH_ENGINES(
        RowsCase{"LikeWithoutEscapeTakesBackslashAsText", "select count(*) from dual where 'a\\b' like 'a\\b' and 'a\\b' like 'a\\%'",
                 {"1"}},
        RowsCase{"GreatestAndLeastAreNullWithANull", "select greatest(1, 3, 2), least('b', 'a'), nvl(greatest(1, null), -1) from dual",
                 {"3 | 'a' | -1"}},
        RowsCase{"SubstrOutsideTheTextAndFractions", "select substr('abc', -5), substr('abc', 2, 0), substr('abc', 1.9, 1.9) from dual",
                 {"NULL | NULL | 'a'"}},
        RowsCase{"ModPadAndInstr", "select mod(7, 0), mod(-7, 3), lpad('7', 3, '0'), rpad('ab', 1), lpad('x', 0), instr('banana', 'an') from dual",
                 {"7 | -1 | '007' | 'a' | NULL | 2"}},
        RowsCase{"MonthsOfDates",
                 "select add_months(date '2024-01-31', 1), last_day(date '2024-02-10'), "
                 "months_between(date '2024-03-15', date '2024-01-15'), trunc(date '2024-05-17', 'Q') from dual",
                 {"2024-02-29 00:00:00 | 2024-02-29 00:00:00 | 2 | 2024-04-01 00:00:00"}},
        RowsCase{"DecodeWithAColumnAndNullSearchValues",
                 "select decode(logotipo, null, 'sem logo', 'com logo'), decode(codigo_empresa, codigo_empresa - 1, 'a', codigo_empresa, 'b') "
                 "from orbex_fis.empresa where codigo_empresa = 1",
                 {"'sem logo' | 'b'"}},
        RowsCase{"DateFormatsWithFillModeAndNames",
                 "select to_char(date '2024-03-05', 'FMDD/MM/YYYY'), to_char(date '2024-03-05', 'Dy DD \"de\" Mon RR') from dual",
                 {"'5/3/2024' | 'Tue 05 de Mar 24'"}},
        RowsCase{"NumbersAsTextWithoutAFormat", "select 'v' || 1.50 || '/' || -0.25, to_char(1e3), to_char(123, 'FM09') from dual",
                 {"'v1.5/-.25' | '1000' | '###'"}},
        RowsCase{"CaseOfGreekAndCyrillic", "select upper('αβγ'), lower('ДОМ') from dual", {"'ΑΒΓ' | 'дом'"}},
        RowsCase{"RowidTellsTheRowsOfATableApart",
                 "select count(distinct rowid), count(distinct e.rowid) from orbex_fis.empresa e", {"3 | 3"}},
        RowsCase{"TextInTheSessionsDateFormatComparedWithDates",
                 "select count(*) from orbex_fis.inconsistencia_contabilizacao where data > '01/03/2024'", {"1"}}),
    EngineCaseName());

// ---- names and types of result columns ----

TEST_P(OnEachEngine, ResultColumnsFollowOraclesNamingAndTypes) {
  OracleFixture db(GetParam());
  EXPECT_EQ(db.Fields("select codigo_empresa, razao_social \"Razão\", nvl(logotipo, null), count(*), e.codigo_empresa + 1 "
                      "from orbex_fis.empresa e group by codigo_empresa, razao_social, logotipo"),
            (std::vector<std::string>{"CODIGO_EMPRESA:Float", "Razão:String", "NVL(LOGOTIPO,NULL):Blob", "COUNT(*):Float",
                                      "E.CODIGO_EMPRESA+1:Float"}));
  EXPECT_EQ(db.Fields("select sysdate d, trunc(sysdate) t, to_date('01/02/2024', 'DD/MM/YYYY') x, data from orbex_fis.inconsistencia_contabilizacao"),
            (std::vector<std::string>{"D:DateTime", "T:DateTime", "X:DateTime", "DATA:DateTime"}));
}

TEST_P(OnEachEngine, BindComparedWithADateIsADate) {
  OracleFixture db(GetParam());
  dbe::Query q;
  q.SetDatabaseName(db.Name());
  q.SQL().SetText("select :d1 p, data from orbex_fis.inconsistencia_contabilizacao where data between :d1 and :d2 order by data");
  q.ParamByName("d1").SetAsDateTime(dbe::DateTime::FromParts(2024, 3, 2));
  q.ParamByName("d2").SetAsString("31/12/2024");  // text in the session's format converts too
  q.Open();
  EXPECT_EQ(q.Fields(0).DataType(), dbe::FieldType::DateTime);
  EXPECT_EQ(RowText(q), "2024-03-02 00:00:00 | 2024-03-02 00:00:00");
}

// ---- DML and blocks ----

TEST_P(OnEachEngine, BlockRunsAllOrNothing) {
  OracleFixture db(GetParam());
  EXPECT_THROW(db.Exec("BEGIN DELETE orbex_fis.inconsistencia_contabilizacao; ORBEX.PKG_TESTE.FALHA; END;"), dbe::DatabaseError);
  EXPECT_EQ(db.Rows("select count(*) from orbex_fis.inconsistencia_contabilizacao"), (std::vector<std::string>{"2"}));
  db.Exec("BEGIN ORBEX.PKG_ORBEX.SET_EMPRESA(2); DELETE orbex_fis.inconsistencia_contabilizacao WHERE chave = 'K1'; END;");
  EXPECT_EQ(db.Rows("select count(*), ORBEX.PKG_ORBEX.GET_EMPRESA from orbex_fis.inconsistencia_contabilizacao"),
            (std::vector<std::string>{"1 | 2"}));
}

TEST_P(OnEachEngine, InsertUpdateDeleteConvertAsOracle) {
  OracleFixture db(GetParam());
  db.Exec("insert into orbex_fis.empresa (codigo_empresa, razao_social) values ('4', 'Nova')");
  db.Exec("update orbex_fis.empresa e set razao_social = razao_social || ' SA', logotipo = null where e.codigo_empresa = '4'");
  db.Exec("insert into orbex.orbex_session (name, c_value, n_value) select 'copia', razao_social, codigo_empresa from orbex_fis.empresa where codigo_empresa > 3");
  db.Exec("insert into orbex_fis.inconsistencia_contabilizacao (codigo_empresa, data, chave) values (4, '2024-05-06', '')");
  EXPECT_EQ(db.Rows("select name, c_value, n_value from orbex.orbex_session where name = 'copia'"),
            (std::vector<std::string>{"'copia' | 'Nova SA' | 4"}));
  EXPECT_EQ(db.Rows("select data, chave from orbex_fis.inconsistencia_contabilizacao where codigo_empresa = 4"),
            (std::vector<std::string>{"2024-05-06 00:00:00 | NULL"}));
  db.Exec("delete from orbex_fis.empresa where codigo_empresa = 4");
  EXPECT_EQ(db.Rows("select count(*) from orbex_fis.empresa"), (std::vector<std::string>{"3"}));
}

TEST_P(OnEachEngine, DdlInOraclesWords) {
  OracleFixture db(GetParam());
  db.Exec("create table orbex.teste (id integer primary key, nome varchar2(20) default 'sem nome' not null, "
          "valor number(12,2) default -1, quando date default sysdate, constraint uk_teste unique (nome))");
  db.Exec("create unique index orbex.ix_teste on orbex.teste (valor desc, id)");
  db.Exec("insert into orbex.teste (id) values (1)");
  EXPECT_EQ(db.Rows("select * from orbex.teste"), (std::vector<std::string>{"1 | 'sem nome' | -1 | 2024-03-15 10:20:30"}));
  EXPECT_EQ(db.Fields("select * from orbex.teste"),
            (std::vector<std::string>{"ID:Float", "NOME:String", "VALOR:Float", "QUANDO:DateTime"}));
  db.Exec("create or replace view orbex.v_teste as select id, nome from orbex.teste");
  EXPECT_EQ(db.Rows("select * from orbex.v_teste"), (std::vector<std::string>{"1 | 'sem nome'"}));
  // Replacing a view is two statements, DROP then CREATE; the second can only be prepared once the first
  // has run (the engine prepares all of them first today), so they are run here one by one.
  auto replace = orasql::OracleTranslator().Translate(
      "create or replace view orbex.v_teste (codigo) as select id from orbex.teste", db.Connection());
  ASSERT_EQ(replace->statements.size(), 2u);
  EXPECT_TRUE(replace->atomic);
  for (const std::string& sql : replace->statements) {
    auto statement = db.Connection().Prepare(sql);
    while (statement->Step()) {
    }
  }
  orasql::ForgetSchema(db.Connection());
  EXPECT_EQ(db.Fields("select * from orbex.v_teste"), (std::vector<std::string>{"CODIGO:Float"}));
  db.Exec("drop view orbex.v_teste");
  db.Exec("drop index orbex.ix_teste");
  db.Exec("drop table orbex.teste");
  EXPECT_THROW(db.Rows("select * from orbex.teste"), dbe::DatabaseError);
}

TEST_P(OnEachEngine, EmptyTextBoundIsNull) {
  OracleFixture db(GetParam());
  dbe::Query q;
  q.SetDatabaseName(db.Name());
  q.SQL().SetText("select count(*) from dual where :x is null");
  q.ParamByName("x").SetAsString("");
  q.Open();
  EXPECT_EQ(RowText(q), "1");
}

// ---- the translator ----

TEST_P(OnEachEngine, TranslatorCachesByTextAndForgetsOnDdlAndNewRoutines) {
  OracleFixture db(GetParam());
  const std::string sql = "select count(*) from orbex_fis.empresa";
  auto before = orasql::TranslationCacheStats(db.Connection());
  db.Rows(sql);
  db.Rows(sql);
  auto after = orasql::TranslationCacheStats(db.Connection());
  EXPECT_EQ(after.translated - before.translated, 1);
  EXPECT_EQ(after.cached - before.cached, 1);
  db.Exec("create table orbex.nova (a number)");
  db.Rows(sql);
  orasql::Catalogue::Instance().Register(orasql::Routine{"ORBEX.PKG_TESTE.NOVA", orasql::SqlType::Number, false, 0, 0});
  db.Rows(sql);
  EXPECT_EQ(orasql::TranslationCacheStats(db.Connection()).translated - after.translated, 3);  // DDL, then twice the query
  // A table made after a failed look-up is found once the DDL has gone through the front end.
  EXPECT_THROW(db.Rows("select b from orbex.outra"), dbe::DatabaseError);
  db.Exec("create table orbex.outra (b varchar2(10))");
  EXPECT_TRUE(db.Rows("select b from orbex.outra").empty());
}

TEST(OnSqlite, DefaultClockAndUserComeFromTheConnection) {
  orasql::RegisterOracleDialect();
  dbe::Database db;
  db.SetDatabaseName("Relogio");
  db.SetDriverName("SQLITE");
  db.SetParamsText("DATABASE=:memory:\nDIALECT=ORACLE\nUSER NAME=scott");
  db.Open();
  dbe::Query q;
  q.SetDatabaseName("Relogio");
  q.SQL().SetText("select sysdate, user from dual");
  const dbe::DateTime before = dbe::DateTime::Now();
  q.Open();
  const double seconds = (q.Fields(0).AsDateTime().Days() - before.Days()) * 86400;
  EXPECT_GT(seconds, -2);
  EXPECT_LT(seconds, 60);
  EXPECT_EQ(q.Fields(1).AsString(), "SCOTT");
}

// ---- refusals ----


class OracleRefuses : public ::testing::TestWithParam<std::tuple<Engine, ErrorCase>> {
 protected:
  static void TearDownTestSuite() { DropShared(); }
};

TEST_P(OracleRefuses, WithAMessageNamingTheProblem) {
  const auto& [engine, row] = GetParam();
  OracleFixture& db = Shared(engine);
  try {
    db.Rows(row.sql);
    FAIL() << "no error";
  } catch (const dbe::DatabaseError& e) {
    EXPECT_NE(std::string(e.what()).find(row.message), std::string::npos) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Errors, OracleRefuses,
    ::testing::Combine(::testing::ValuesIn(Engines()), ::testing::Values(
        ErrorCase{"SyntaxError", "select from dual", "expected an expression, found 'from' at 1:8"},
        ErrorCase{"UnknownFunction", "select foo(1) from dual", "unknown function FOO at 1:8"},
        ErrorCase{"UnknownColumn", "select nada from orbex_fis.empresa", "invalid identifier NADA at 1:8"},
        ErrorCase{"UnknownTable", "select 1 from orbex.nada", "table or view does not exist: ORBEX.NADA at 1:15"},
        ErrorCase{"AmbiguousColumn", "select codigo_empresa from orbex_fis.empresa a, orbex_fis.empresa b",
                  "column ambiguously defined: CODIGO_EMPRESA at 1:8"},
        ErrorCase{"UnsupportedConstruct", "select round(sysdate) from dual", "unsupported construct ROUND of a date at 1:8"},
        ErrorCase{"UnterminatedLiteral", "select 'abc from dual", "unterminated string literal at 1:8"},
        ErrorCase{"BadNumberFormat", "select to_char(1, '99X') from dual", "unsupported number format element 'X' at 1:8"},
        ErrorCase{"DivisionByZero", "select 5 / (codigo_empresa - 1) from orbex_fis.empresa", "ORA-01476: divisor is equal to zero"},
        ErrorCase{"InvalidNumber", "select count(*) from dual where 1 = 'abc'", "ORA-01722: invalid number"},
        ErrorCase{"OuterJoinOnBothSides",
                  "select 1 from orbex_fis.empresa a, orbex_fis.empresa b where a.codigo_empresa(+) = b.codigo_empresa(+)",
                  "a predicate may reference only one outer-joined table at 1:"},
        ErrorCase{"OuterJoinUnderOr",
                  "select 1 from orbex_fis.empresa a, orbex_fis.empresa b where a.codigo_empresa = b.codigo_empresa(+) or a.codigo_empresa = 1",
                  "outer join operator (+) not allowed in an operand of OR, NOT or IN at 1:"},
        ErrorCase{"TablesOuterJoinedToEachOther",
                  "select 1 from orbex_fis.empresa a, orbex_fis.empresa b where a.codigo_empresa = b.codigo_empresa(+) "
                  "and b.razao_social = a.razao_social(+)",
                  "two tables can not be outer-joined to each other at 1:1"},
        ErrorCase{"OuterJoinWithAnsiJoin",
                  "select 1 from orbex_fis.empresa a join orbex_fis.empresa b on 1 = 1 where a.codigo_empresa = b.codigo_empresa(+)",
                  "old-style outer join (+) can not be used with ANSI joins"},
        ErrorCase{"OuterJoinInSelectList", "select codigo_empresa(+) from orbex_fis.empresa",
                  "outer join operator (+) is not allowed here at 1:8"})),
    EngineCaseName());

TEST_P(OnEachEngine, RolePasswordIsHiddenAndNeverShown) {
  OracleFixture db(GetParam());
  const std::string password = "ZXCV1234ROLEPASSWORD5678QWERT";
  // The suite's database replaces the front end's SET ROLE hooks; these keep
  // what they got and refuse.
  std::string seen;
  if (GetParam() == Engine::Sqlite) {
    db.Connection().RegisterFunction("ORASQL_SET_ROLE", 2, [&seen](const std::vector<dbe::Value>& a) -> dbe::Value {
      seen = a[1].AsString();
      throw std::runtime_error("ORA-01979: missing or invalid password for role '" + a[0].AsString() + "'");
    });
  } else {
    db.Connection().ExecuteScript(R"sql(
      CREATE TABLE orasql_fixture.seen (n serial, message text);
      CREATE OR REPLACE FUNCTION orasql.set_role_challenge(client_first text) RETURNS text LANGUAGE plpgsql AS $f$
      BEGIN
        INSERT INTO orasql_fixture.seen (message) VALUES (client_first);
        RETURN 'r=' || substring(client_first FROM ',r=(.*)$') || 'DOSERVIDOR,s=' || encode('sal-fixo', 'base64') || ',i=64';
      END $f$;
      CREATE OR REPLACE FUNCTION orasql.set_role_proof(role text, client_final text) RETURNS text LANGUAGE plpgsql AS $f$
      BEGIN
        INSERT INTO orasql_fixture.seen (message) VALUES (client_final);
        RETURN 'v=' || encode('no signature of ours', 'base64');
      END $f$;)sql");
  }
  try {
    db.Exec("SET ROLE ORBEX_USER IDENTIFIED BY " + password);
    FAIL();
  } catch (const dbe::DatabaseError& e) {
    EXPECT_EQ(std::string(e.what()).find(password), std::string::npos) << e.what();
    const char* expected = GetParam() == Engine::Sqlite
                               ? "ORA-01979: missing or invalid password for role 'ORBEX_USER'"
                               : "the server did not prove that it holds the role's verifier";
    EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << e.what();
  }
  if (GetParam() == Engine::Sqlite) {
    EXPECT_EQ(seen, password);  // in this process only
  } else {
    // The server got SCRAM's two messages, the right proof for them, and never the password.
    std::vector<std::string> messages;
    auto rows = db.Connection().Prepare("SELECT message FROM orasql_fixture.seen ORDER BY n");
    while (rows->Step()) messages.push_back(rows->ColumnValue(0).AsString());
    ASSERT_EQ(messages.size(), 2u);
    for (const std::string& m : messages) EXPECT_EQ(m.find("ZXCV"), std::string::npos) << m;
    const std::string client_nonce = messages[0].substr(messages[0].find(",r=") + 3);
    EXPECT_EQ(messages[0], "n=ORBEX_USER,r=" + client_nonce);
    const std::string server_first = "r=" + client_nonce + "DOSERVIDOR,s=" + dbe::crypto::ToBase64("sal-fixo") + ",i=64";
    const std::string without_proof = "c=biws,r=" + client_nonce + "DOSERVIDOR";
    const auto salted = dbe::crypto::scram::SaltedPassword(password, "sal-fixo", 64);
    EXPECT_EQ(messages[1], without_proof + ",p=" +
                               dbe::crypto::ToBase64(dbe::crypto::Bytes(dbe::crypto::scram::ClientProof(
                                   salted, messages[0] + "," + server_first + "," + without_proof))));
    // A database that checks no role password (the front end's own hooks) lets it be.
    db.Connection().ExecuteScript(
        "CREATE OR REPLACE FUNCTION orasql.set_role_challenge(client_first text) RETURNS text LANGUAGE sql AS "
        "$f$ SELECT CAST(NULL AS text) $f$");
    db.Exec("SET ROLE ORBEX_USER IDENTIFIED BY " + password);
  }
  for (const std::string& bad : {"SET ROLE ORBEX_USER IDENTIFIED BY " + password + " extra",
                                "SET ROLE ORBEX_USER IDENTIFIED BY \"" + password}) {
    try {
      db.Exec(bad);
      FAIL();
    } catch (const dbe::DatabaseError& e) {
      EXPECT_EQ(std::string(e.what()).find("ZXCV"), std::string::npos) << e.what();
    }
  }
}

TEST(OnPostgres, ServerClockOffsetMovesSysdateAndUserIsTheLogin) {
  OracleFixture fixture(Engine::Postgres, false);
  // The fixture's SYSDATE stands still: the run time's own is put back.
  fixture.Connection().ExecuteScript(orasql::PostgresRuntimeScript());
  dbe::ParameterList params = fixture.Db().Params();
  params.Add("SERVER CLOCK OFFSET=3600");
  dbe::Database db;
  db.SetDatabaseName("Relogio");
  db.SetDriverName("POSTGRESQL");
  db.SetParams(params);
  db.Open();
  dbe::Query q;
  q.SetDatabaseName("Relogio");
  q.SQL().SetText("select sysdate, user from dual");
  const dbe::DateTime before = dbe::DateTime::Now();
  q.Open();
  const double seconds = (q.Fields(0).AsDateTime().Days() - before.Days()) * 86400;
  EXPECT_GT(seconds, 3600 - 2);
  EXPECT_LT(seconds, 3600 + 60);
  EXPECT_EQ(q.Fields(1).AsString(), "ORBEX_TESTE");
  q.Close();
  db.Close();
}

TEST(OnPostgres, RunTimeSchemaIsReplacedWhenOlderAndKeptWhenNewer) {
  OracleFixture fixture(Engine::Postgres, false);
  auto version = [&] {
    auto row = fixture.Connection().Prepare("SELECT obj_description(to_regnamespace('orasql'), 'pg_namespace')");
    return row->Step() ? row->ColumnValue(0).AsString() : std::string();
  };
  const std::string current = version();
  EXPECT_EQ(current, "orasql run-time functions, version " + std::to_string(orasql::kPostgresRuntimeVersion));
  auto reconnect = [&] {
    fixture.Db().Close();
    fixture.Db().Open();
  };
  // An older schema (a function of it broken on purpose) is replaced on the next connection.
  fixture.Connection().ExecuteScript(
      "COMMENT ON SCHEMA orasql IS 'orasql run-time functions, version 0'; "
      "CREATE OR REPLACE FUNCTION orasql.username() RETURNS text LANGUAGE sql AS $f$ SELECT 'OLD' $f$");
  reconnect();
  EXPECT_EQ(version(), current);
  EXPECT_EQ(fixture.Rows("select user from dual"), (std::vector<std::string>{"'ORBEX_TESTE'"}));
  // A newer one, installed by a later front end, is left as it is.
  fixture.Connection().ExecuteScript("COMMENT ON SCHEMA orasql IS 'orasql run-time functions, version 999'");
  reconnect();
  EXPECT_EQ(version(), "orasql run-time functions, version 999");
}

INSTANTIATE_TEST_SUITE_P(Engines, OnEachEngine, ::testing::ValuesIn(Engines()), EngineOnlyName);

}  // namespace
}  // namespace sqltest
