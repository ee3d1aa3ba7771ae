// Oracle's functions, format models under the session's NLS settings and
// NUMBER arithmetic in decimal, on SQLite and on PostgreSQL: each point a
// table of (Oracle statement, Oracle's rows), run on the fixture database of
// each engine; the round trip of the calls written with keywords; the
// refusals, each naming the problem and its position.
#include <gtest/gtest.h>

#include "platform/db/database_error.h"
#include "platform/sql/runtime.h"
#include "platform/sql/parser.h"
#include "platform/sql/printer.h"
#include "tests/sql/case_name.h"
#include "tests/sql/oracle_fixture.h"
#include "tests/sql/semantics_cases.h"

namespace sqltest {
namespace {



// One fixture database per engine and session kind (Oracle's defaults, or
// the suite's Brazilian settings), shared by the tables (they only read).
std::unique_ptr<OracleFixture> fixtures[2][2];
OracleFixture& Shared(Engine engine, bool brazilian) {
  auto& db = fixtures[static_cast<int>(engine)][brazilian ? 1 : 0];
  if (!db) {
    db = std::make_unique<OracleFixture>(engine);
    if (brazilian) {
      orasql::SetSessionNls(db->Connection(), "NLS_NUMERIC_CHARACTERS", ",.");
      orasql::SetSessionNls(db->Connection(), "NLS_DATE_LANGUAGE", "BRAZILIAN PORTUGUESE");
    }
  }
  return *db;
}

class Functions : public ::testing::TestWithParam<std::tuple<Engine, RowsCase>> {
 protected:
  static void TearDownTestSuite() {
    for (auto& engine : fixtures)
      for (auto& db : engine) db.reset();
  }
};

TEST_P(Functions, GiveOraclesRows) {
  const auto& [engine, row] = GetParam();
  EXPECT_EQ(Shared(engine, false).Rows(row.sql), row.rows) << row.sql;
}

class FunctionsInBrazilianSession : public Functions {};

TEST_P(FunctionsInBrazilianSession, GiveOraclesRows) {
  const auto& [engine, row] = GetParam();
  EXPECT_EQ(Shared(engine, true).Rows(row.sql), row.rows) << row.sql;
}

#define ON_BOTH_ENGINES(...) ::testing::Combine(::testing::ValuesIn(Engines()), ::testing::Values(__VA_ARGS__))

// ---- text ----

INSTANTIATE_TEST_SUITE_P(
    Text, Functions,
    ON_BOTH_ENGINES(
        RowsCase{"ChrAndAsciiInUtf8", "select chr(65), chr(50087), ascii('A'), ascii('ção'), chr(null), ascii('') from dual",
                 {"'A' | 'ç' | 65 | 50087 | NULL | NULL"}},
        RowsCase{"InstrWithPositionAndOccurrence",
                 "select instr('CORPORATE FLOOR', 'OR'), instr('CORPORATE FLOOR', 'OR', 3, 2), "
                 "instr('CORPORATE FLOOR', 'OR', -3, 2), instr('CORPORATE FLOOR', 'OR', 0), instr('abc', 'z'), "
                 "instr('ação', 'ç', -1), instr(null, 'a') from dual",
                 {"2 | 14 | 2 | 0 | 0 | 2 | NULL"}},
        RowsCase{"PadInCharacters",
                 "select lpad('7', 3, '0'), rpad('ab', 5, 'çx'), lpad('abcdef', 3), lpad('x', 0), rpad('a', 3), lpad('a', 3, null) from dual",
                 {"'007' | 'abçxç' | 'abc' | NULL | 'a  ' | NULL"}},
        RowsCase{"TrimWithASet",
                 "select ltrim('xxabcxx', 'x'), rtrim('xxabcxx', 'x'), ltrim('  a '), trim('  a  '), ltrim('abcba', 'ab'), "
                 "rtrim('xx', 'x') from dual",
                 {"'abcxx' | 'xxabc' | 'a ' | 'a' | 'cba' | NULL"}},
        RowsCase{"TrimFrom",
                 "select trim(leading '0' from '00120'), trim(trailing '0' from '00120'), trim(both 'x' from 'xaxx'), "
                 "trim('x' from 'xax'), trim(both from '  a '), trim('x' from 'xxx') from dual",
                 {"'120' | '0012' | 'a' | 'a' | 'a' | NULL"}},
        RowsCase{"ReplaceWithEmptyOrNull",
                 "select replace('abcabc', 'b'), replace('abcabc', 'b', null), replace('abc', null, 'x'), replace('abc', 'abc'), "
                 "replace('aXb', 'X', 'ç') from dual",
                 {"'acac' | 'acac' | 'abc' | NULL | 'açb'"}},
        RowsCase{"Translate",
                 "select translate('abc-123', 'abc', 'x'), translate('abc', 'abc', 'xyz'), translate('aaa', 'a', ''), "
                 "translate('ação', 'çã', 'ca'), translate('aaa', 'a', 'b') from dual",
                 {"'x-123' | 'xyz' | NULL | 'acao' | 'bbb'"}},
        RowsCase{"LengthOfEmptyIsNull", "select length(''), length('ação'), length(12.5), length(0.5), length(null) from dual",
                 {"NULL | 4 | 4 | 2 | NULL"}}),
    EngineCaseName());

// ---- NULLs and comparisons ----

INSTANTIATE_TEST_SUITE_P(
    NullsAndComparisons, Functions,
    ON_BOTH_ENGINES(
        RowsCase{"Nvl2CoalesceNullif",
                 "select nvl2(null, 1, 2), nvl2('a', 1, 2), coalesce(null, null, 3), nullif(1, 1), nullif('a', 'b'), "
                 "coalesce('', 'x') from dual",
                 {"2 | 1 | 3 | NULL | 'a' | 'x'"}},
        RowsCase{"GreatestLeastInTheFirstArgumentsType",
                 "select greatest(1, 3, 2), least('b', 'a', 'c'), greatest(1, null, 3), least(null, 'a'), greatest('10', 9), "
                 "greatest(10, '9'), least(date '2024-01-02', date '2024-01-01') from dual",
                 {"3 | 'a' | NULL | NULL | '9' | 10 | 2024-01-01 00:00:00"}}),
    EngineCaseName());

// ---- numbers ----

INSTANTIATE_TEST_SUITE_P(
    Numbers, Functions,
    ON_BOTH_ENGINES(
        RowsCase{"ToNumberWithAndWithoutAFormat",
                 "select to_number('12.5'), to_number(' 7 '), to_number('1,234.56', '9,999.99'), to_number('-12', 'S99'), "
                 "to_number('12-', '99MI'), to_number('$15', '$99'), to_number('1,234.5', '9G999D9'), to_number(null, '99') from dual",
                 {"12.5 | 7 | 1234.56 | -12 | -12 | 15 | 1234.5 | NULL"}},
        RowsCase{"ModTakesTheSignOfTheDividend",
                 "select mod(7, 3), mod(-7, 3), mod(7, -3), mod(5.5, 2), mod(7, 0), mod(0.3, 0.1), mod(null, 2) from dual",
                 {"1 | -1 | 1 | 1.5 | 7 | 0 | NULL"}},
        RowsCase{"SignAbsCeilFloorPower",
                 "select sign(-3), sign(0), abs(-2.5), ceil(1.1), ceil(-1.1), floor(-1.1), power(2, 10), power(1.1, 2), "
                 "power(4, 0.5), power(2, -2) from dual",
                 {"-1 | 0 | 2.5 | 2 | -1 | -2 | 1024 | 1.21 | 2 | 0.25"}},
        RowsCase{"CastToNumberTextAndDate",
                 "select cast('12.5' as number), cast(1.256 as number(5,2)), cast(2.5 as integer), cast(12 as varchar2(5)), "
                 "cast('ab' as char(4)), cast('2024-03-15' as date), cast(null as number), cast(null as number(5,2)), "
                 "cast(null as varchar2(3)) from dual",
                 {"12.5 | 1.26 | 3 | '12' | 'ab  ' | 2024-03-15 00:00:00 | NULL | NULL | NULL"}}),
    EngineCaseName());

// ---- dates ----

INSTANTIATE_TEST_SUITE_P(
    Dates, Functions,
    ON_BOTH_ENGINES(
        RowsCase{"AddMonthsKeepsTheMonthEnd",
                 "select add_months(date '2024-01-31', 1), add_months(date '2024-02-29', 12), add_months(date '2024-02-29', 1), "
                 "add_months(date '2024-03-15', -1) from dual",
                 {"2024-02-29 00:00:00 | 2025-02-28 00:00:00 | 2024-03-31 00:00:00 | 2024-02-15 00:00:00"}},
        RowsCase{"LastDay", "select last_day(date '2024-02-10'), last_day(date '2023-02-10') from dual",
                 {"2024-02-29 00:00:00 | 2023-02-28 00:00:00"}},
        RowsCase{"MonthsBetween",
                 "select months_between(date '2024-03-31', date '2024-02-29'), months_between(date '2024-03-15', date '2024-01-15'), "
                 "round(months_between(date '2024-03-16', date '2024-03-15'), 6), months_between(date '2024-01-15', date '2024-03-15') "
                 "from dual",
                 {"1 | 2 | 0.032258 | -2"}},
        RowsCase{"NextDay",
                 "select next_day(date '2024-03-15', 'MONDAY'), next_day(date '2024-03-18', 'mon'), "
                 "next_day(to_date('15/03/2024 10:30', 'DD/MM/YYYY HH24:MI'), 'Friday') from dual",
                 {"2024-03-18 00:00:00 | 2024-03-25 00:00:00 | 2024-03-22 10:30:00"}},
        RowsCase{"Extract",
                 "select extract(year from date '2024-03-15'), extract(month from date '2024-03-15'), extract(day from date '2024-03-15'), "
                 "extract(year from cast(null as date)) from dual",
                 {"2024 | 3 | 15 | NULL"}},
        RowsCase{"DateArithmeticInDays",
                 "select date '2024-03-15' + 1.5, date '2024-03-15' - 1, 1 + date '2024-03-15', date '2024-03-16' - date '2024-03-15', "
                 "to_date('15/03/2024 18:00', 'DD/MM/YYYY HH24:MI') - date '2024-03-15' from dual",
                 {"2024-03-16 12:00:00 | 2024-03-14 00:00:00 | 2024-03-16 00:00:00 | 1 | 0.75"}}),
    EngineCaseName());

// ---- aggregates ----

INSTANTIATE_TEST_SUITE_P(
    ListAgg, Functions,
    ON_BOTH_ENGINES(
        RowsCase{"OrderedWithoutNulls",
                 "select listagg(v, '-') within group (order by v desc) from "
                 "(select 'a' v from dual union all select 'c' from dual union all select null from dual union all select 'b' from dual)",
                 {"'c-b-a'"}},
        RowsCase{"PerGroupNumbersInNumericOrder",
                 "select k, listagg(n, ',') within group (order by n) from (select 1 k, 10 n from dual union all "
                 "select 1, 2 from dual union all select 2, 5 from dual union all select 1, 1 from dual) group by k order by k",
                 {"1 | '1,2,10'", "2 | '5'"}},
        RowsCase{"WithoutSeparatorAndByAnotherKey",
                 "select listagg(v) within group (order by k desc nulls last) from "
                 "(select 'x' v, 1 k from dual union all select 'y', null from dual union all select 'z', 2 from dual)",
                 {"'zxy'"}},
        RowsCase{"OfNoRowsIsNull", "select listagg(dummy, ',') within group (order by dummy) from dual where 1 = 0", {"NULL"}}),
    EngineCaseName());

// ---- format models, Oracle's default session ----

INSTANTIATE_TEST_SUITE_P(
    FormatModels, Functions,
    ON_BOTH_ENGINES(
        RowsCase{"ToCharOfDatesWithNames",
                 "select to_char(date '2024-03-05', 'DY DAY MON MONTH'), to_char(date '2024-03-05', 'FMDay, DD Month YYYY'), "
                 "to_char(date '2024-03-05', 'fmdd/mm/yy'), to_char(to_date('05/03/2024 14:07:09', 'DD/MM/YYYY HH24:MI:SS'), 'HH24:MI:SS') "
                 "from dual",
                 {"'TUE TUESDAY   MAR MARCH    ' | 'Tuesday, 5 March 2024' | '5/3/24' | '14:07:09'"}},
        RowsCase{"ToCharOfNumbers",
                 "select to_char(1234567.891, 'FM9G999G999D00'), to_char(0.5, '0.00'), to_char(-1234.5, '9,999.9'), "
                 "to_char(5, 'FM990'), to_char(12, '09') from dual",
                 {"'1,234,567.89' | ' 0.50' | '-1,234.5' | '5' | ' 12'"}},
        RowsCase{"ToDateWithNames",
                 "select to_date('05-MAR-2024', 'DD-MON-YYYY'), to_date('5 march 2024', 'DD MONTH YYYY'), "
                 "to_date('tue 05/03/2024', 'DY DD/MM/YYYY') from dual",
                 {"2024-03-05 00:00:00 | 2024-03-05 00:00:00 | 2024-03-05 00:00:00"}}),
    EngineCaseName());

// ---- format models, the suite's session: Portuguese names, ',' for decimals ----

INSTANTIATE_TEST_SUITE_P(
    FormatModels, FunctionsInBrazilianSession,
    ON_BOTH_ENGINES(
        RowsCase{"ToCharOfDatesWithPortugueseNames",
                 "select to_char(date '2024-03-05', 'DY DAY MON MONTH'), to_char(date '2024-03-02', 'FMDay, DD \"de\" Month \"de\" YYYY'), "
                 "to_char(date '2024-12-01', 'fmmonth/dy') from dual",
                 {"'TER TERÇA-FEIRA   MAR MARÇO    ' | 'Sábado, 2 de Março de 2024' | 'dezembro/dom'"}},
        RowsCase{"ToCharOfNumbersWithTheSessionsSeparators",
                 "select to_char(1234567.891, 'FM9G999G999D00'), to_char(0.5, '0D00'), to_char(1234.5, '9,999.9') from dual",
                 {"'1.234.567,89' | ' 0,50' | ' 1,234.5'"}},
        RowsCase{"ToNumberWithTheSessionsSeparators", "select to_number('1.234,56', '9G999D99'), to_number('-0,5', 'S0D9') from dual",
                 {"1234.56 | -0.5"}},
        RowsCase{"ToDateWithPortugueseNames",
                 "select to_date('05/março/2024', 'DD/MONTH/YYYY'), to_date('5-FEV-2024', 'DD-MON-YYYY'), "
                 "to_date('sáb 02/03/2024', 'DY DD/MM/YYYY') from dual",
                 {"2024-03-05 00:00:00 | 2024-02-05 00:00:00 | 2024-03-02 00:00:00"}},
        RowsCase{"NextDayInPortuguese", "select next_day(date '2024-03-15', 'SEGUNDA-FEIRA'), next_day(date '2024-03-15', 'dom') from dual",
                 {"2024-03-18 00:00:00 | 2024-03-17 00:00:00"}}),
    EngineCaseName());

// ---- NUMBER in decimal ----

INSTANTIATE_TEST_SUITE_P(
    Money, Functions,
    ON_BOTH_ENGINES(
        RowsCase{"SumDifferenceProductAndQuotientAreDecimal",
                 "select 0.1 + 0.2, 0.3 - 0.1, 1.15 * 3, 0.3 / 0.1, case when 0.1 + 0.2 = 0.3 then 'igual' end, 1 / 4, 2 / 3 * 3 "
                 "from dual",
                 {"0.3 | 0.2 | 3.45 | 3 | 'igual' | 0.25 | 2"}},
        RowsCase{"SumAndAverageOfAmounts",
                 "select sum(v), avg(v), sum(v * 3) from (select 0.1 v from dual union all select 0.2 from dual union all "
                 "select 0.7 from dual union all select null from dual)",
                 {"1 | 0.3333333333333333 | 3"}},
        RowsCase{"SumOfAHundredThousandAmountsHasNoResidue",
                 "select sum(0.01 * (a.d * 10000 + b.d * 1000 + c.d * 100 + e.d * 10 + f.d) + 0.07), count(*) / 1000, "
                 "sum(case when f.d = 3 then 0.13 end) from "
                 "(select 0 d from dual union all select 1 from dual union all select 2 from dual union all select 3 from dual union all "
                 "select 4 from dual union all select 5 from dual union all select 6 from dual union all select 7 from dual union all "
                 "select 8 from dual union all select 9 from dual) a, "
                 "(select 0 d from dual union all select 1 from dual union all select 2 from dual union all select 3 from dual union all "
                 "select 4 from dual union all select 5 from dual union all select 6 from dual union all select 7 from dual union all "
                 "select 8 from dual union all select 9 from dual) b, "
                 "(select 0 d from dual union all select 1 from dual union all select 2 from dual union all select 3 from dual union all "
                 "select 4 from dual union all select 5 from dual union all select 6 from dual union all select 7 from dual union all "
                 "select 8 from dual union all select 9 from dual) c, "
                 "(select 0 d from dual union all select 1 from dual union all select 2 from dual union all select 3 from dual union all "
                 "select 4 from dual union all select 5 from dual union all select 6 from dual union all select 7 from dual union all "
                 "select 8 from dual union all select 9 from dual) e, "
                 "(select 0 d from dual union all select 1 from dual union all select 2 from dual union all select 3 from dual union all "
                 "select 4 from dual union all select 5 from dual union all select 6 from dual union all select 7 from dual union all "
                 "select 8 from dual union all select 9 from dual) f",
                 {"50006500 | 100 | 1300"}},
        RowsCase{"RunningSumOverAWindow",
                 "select v, sum(v) over (order by v) from (select 0.1 v from dual union all select 0.2 from dual union all "
                 "select 0.4 from dual) order by v",
                 {"0.1 | 0.1", "0.2 | 0.3", "0.4 | 0.7"}}),
    EngineCaseName());

// ---- refusals ----


class FunctionsRefuse : public ::testing::TestWithParam<std::tuple<Engine, ErrorCase>> {
 protected:
  static void TearDownTestSuite() {
    for (auto& engine : fixtures)
      for (auto& db : engine) db.reset();
  }
};

TEST_P(FunctionsRefuse, WithAMessageNamingTheProblem) {
  const auto& [engine, row] = GetParam();
  try {
    Shared(engine, false).Rows(row.sql);
    FAIL() << "no error";
  } catch (const dbe::DatabaseError& e) {
    EXPECT_NE(std::string(e.what()).find(row.message), std::string::npos) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Errors, FunctionsRefuse,
    ::testing::Combine(::testing::ValuesIn(Engines()), ::testing::Values(
        ErrorCase{"MalformedDateFormat", "select to_char(sysdate, 'DD/XX/YYYY') from dual",
                  "malformed format model: character 4 of the format: unsupported date format element \"XX/Y\" at 1:8"},
        ErrorCase{"MalformedNumberFormat", "select to_number('1', '9,9X') from dual",
                  "malformed format model: character 4 of the format: unsupported number format element 'X' at 1:8"},
        ErrorCase{"UnterminatedQuoteInFormat", "select to_char(sysdate, 'DD \"de') from dual",
                  "character 4 of the format: unterminated quoted text at 1:8"},
        ErrorCase{"ExtractOfATimeFromADate", "select extract(hour from sysdate) from dual",
                  "ORA-30076: invalid extract field HOUR for extract source DATE at 1:8"},
        ErrorCase{"TrimSetOfTwoCharacters", "select trim('ab' from 'abc') from dual", "ORA-30001: trim set should have only one character at 1:8"},
        ErrorCase{"InstrOccurrenceZero", "select instr('a', 'a', 1, 0) from dual", "ORA-01428"},
        ErrorCase{"TextNotFittingThePicture", "select to_number('12a', '999') from dual", "ORA-01722: invalid number"},
        ErrorCase{"TooManyDigitsForThePicture", "select to_number('1234', '999') from dual", "ORA-01722: invalid number"},
        ErrorCase{"CastTextTooLong", "select cast('abcdef' as varchar2(3)) from dual", "ORA-25137"},
        ErrorCase{"CastNumberBeyondItsPrecision", "select cast(1234 as number(3)) from dual", "ORA-01438"},
        ErrorCase{"NextDayOfNoDay", "select next_day(date '2024-01-01', 'xyz') from dual", "ORA-01846: not a valid day of the week"},
        ErrorCase{"ChrOfNoCharacter", "select chr(200) from dual", "CHR(200) is no character of the database's character set"},
        ErrorCase{"ListaggOverAWindow", "select listagg(dummy) within group (order by dummy) over () from dual",
                  "unsupported construct LISTAGG ... OVER at 1:8"},
        ErrorCase{"CastToATypeLeftOut", "select cast(sysdate as timestamp) from dual", "unsupported construct CAST AS TIMESTAMP at 1:8"},
        ErrorCase{"WithinGroupOfAnotherFunction", "select count(*) within group (order by 1) from dual",
                  "unsupported construct WITHIN GROUP at 1:17"},
        ErrorCase{"DivisionByZeroInDecimal", "select 0.5 / (codigo_empresa - codigo_empresa) from orbex_fis.empresa",
                  "ORA-01476: divisor is equal to zero"})),
    EngineCaseName());

// ---- the round trip of the calls written with keywords ----

struct PrintCase {
  const char* name;
  const char* text;
  const char* printed;
};

class KeywordCallsPrint : public ::testing::TestWithParam<PrintCase> {};

TEST_P(KeywordCallsPrint, AndParseAgainToTheSameTree) {
  const std::string first = orasql::PrintStatement(*orasql::Parse(GetParam().text));
  EXPECT_EQ(first, GetParam().printed);
  EXPECT_EQ(orasql::PrintStatement(*orasql::Parse(first)), first);
}

INSTANTIATE_TEST_SUITE_P(
    Constructs, KeywordCallsPrint,
    ::testing::Values(
        PrintCase{"Extract", "select extract(year from d), extract ( day from sysdate ) from t",
                  "SELECT extract(YEAR FROM d), extract(DAY FROM SYSDATE) FROM t"},
        PrintCase{"Cast", "select cast(a as number(12, 2)), cast(b as varchar2(10 char)), cast(c as date) from t",
                  "SELECT cast(a AS NUMBER(12,2)), cast(b AS VARCHAR2(10)), cast(c AS DATE) FROM t"},
        PrintCase{"TrimFrom", "select trim(leading '0' from a), trim(both from b), trim('x' from c), trim(d) from t",
                  "SELECT trim(LEADING '0' FROM a), trim(BOTH FROM b), trim('x' FROM c), trim(d) FROM t"},
        PrintCase{"ListaggWithinGroup",
                  "select listagg(a, ', ') within group (order by b desc nulls last, c) from t group by d",
                  "SELECT listagg(a, ', ') WITHIN GROUP (ORDER BY b DESC NULLS LAST, c) FROM t GROUP BY d"}),
    CaseName());

}  // namespace
}  // namespace sqltest
