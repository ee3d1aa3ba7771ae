// The statement lines of the lookups: the condition for each operator, the
// case modes, quoting of values and column names, the marker rules and the
// filter and order rewrites, line by line.
#include <gtest/gtest.h>

#include "forms/U_ClausulasPesquisa.h"

namespace {

using orbex::TModoCaixa;

dbe::StringList Lines(std::initializer_list<std::string> lines) { return dbe::StringList(lines); }

struct PredicadoCase {
  const char* name;
  const char* operador;
  const char* valor;
  const char* expected;
};

class PredicadoTest : public testing::TestWithParam<PredicadoCase> {};

TEST_P(PredicadoTest, BuildsTheConditionText) {
  EXPECT_EQ(orbex::Predicado(GetParam().operador, GetParam().valor), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Operators, PredicadoTest,
    testing::Values(PredicadoCase{"Iniciado", "Iniciado", "VEN", "LIKE 'VEN%' "},
                    PredicadoCase{"Finalizado", "Finalizado", "ção", "LIKE '%ção' "},
                    PredicadoCase{"Contendo", "Contendo", "VENDA", "LIKE '%VENDA%' "},
                    PredicadoCase{"Equal", "=", "7101", "= '7101' "},
                    PredicadoCase{"Less", "<", "7101", "< '7101' "},
                    PredicadoCase{"LessOrEqual", "<=", "7101", "<= '7101' "},
                    PredicadoCase{"Greater", ">", "7101", "> '7101' "},
                    PredicadoCase{"GreaterOrEqual", ">=", "7101", ">= '7101' "},
                    PredicadoCase{"Different", "<>", "7101", "<> '7101' "},
                    PredicadoCase{"EmptyContains", "Contendo", "", "LIKE '%%' "},
                    PredicadoCase{"EmptyEqual", "=", "", "= '' "},
                    PredicadoCase{"BlanksAroundIgnoredInnerKept", "Contendo", " \t de  pro \r", "LIKE '%de  pro%' "},
                    PredicadoCase{"QuoteDoubled", "Contendo", "D'Ávila", "LIKE '%D''Ávila%' "},
                    PredicadoCase{"QuotesCannotCloseTheLiteral", "=", "x' OR '1'='1", "= 'x'' OR ''1''=''1' "},
                    PredicadoCase{"OperatorComparedExactly", "contendo", "a", "contendo 'a' "}),
    [](const auto& row) { return std::string(row.param.name); });

struct CaseModeCase {
  const char* name;
  TModoCaixa modo;
  const char* coluna;
  const char* valor;
  const char* expected_where;
};

class CaseModeTest : public testing::TestWithParam<CaseModeCase> {};

TEST_P(CaseModeTest, BuildsTheWhereLine) {
  EXPECT_EQ(orbex::LinhaWhere(GetParam().coluna, "Contendo", GetParam().valor, GetParam().modo),
            GetParam().expected_where);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, CaseModeTest,
    testing::Values(
        CaseModeCase{"NatureLookupExample", TModoCaixa::Maiusculas, "Descrição", "venda",
                     "WHERE Upper(\"Descrição\") LIKE '%VENDA%' "},
        CaseModeCase{"UpperLeavesAccentedLetters", TModoCaixa::Maiusculas, "NOME", "ação",
                     "WHERE Upper(\"NOME\") LIKE '%AçãO%' "},
        CaseModeCase{"LowerLeavesAccentedLetters", TModoCaixa::Minusculas, "NOME", "AÇÃO Venda",
                     "WHERE Lower(\"NOME\") LIKE '%aÇÃo venda%' "},
        CaseModeCase{"IdenticalAsTyped", TModoCaixa::Identico, "NOME", "Venda",
                     "WHERE \"NOME\" LIKE '%Venda%' "},
        CaseModeCase{"ColumnQuoteDoubled", TModoCaixa::Maiusculas, "A\"B", "x", "WHERE Upper(\"A\"\"B\") LIKE '%X%' "},
        CaseModeCase{"ColumnQuoteDoubledAsTyped", TModoCaixa::Identico, "\"", "x", "WHERE \"\"\"\" LIKE '%x%' "}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(MarkerRules, TheLastLineHoldingTheMarkerAnywhereCountsAndNoneIsTheFirstLine) {
  const auto sql = Lines({"SELECT 1 FROM DUAL", "x /* Clausula WHERE */ y", "/* Clausula WHERE */",
                          "/* Clausula ORDER BY */", "ORDER BY 1"});
  EXPECT_EQ(orbex::PosicaoMarcador(sql, orbex::kClausulaWhere), 2);
  EXPECT_EQ(orbex::PosicaoMarcador(sql, orbex::kClausulaOrderBy), 3);
  EXPECT_EQ(orbex::PosicaoMarcador(Lines({"SELECT 1", "FROM DUAL"}), orbex::kClausulaOrderBy), 0);
  EXPECT_EQ(orbex::PosicaoMarcador(Lines({}), orbex::kClausulaOrderBy), 0);
}

TEST(FilterRewrite, ReplacesTheFilterRunAndKeepsTheOrder) {
  auto sql = Lines({"SELECT * FROM (", "select 1 A from dual", ")", "/* Clausula WHERE */", "/* Clausula ORDER BY */",
                    "ORDER BY \"A\""});
  orbex::SubstituiFiltro(sql, "WHERE \"A\" = '1' ");
  EXPECT_EQ(sql.Lines(), (std::vector<std::string>{"SELECT * FROM (", "select 1 A from dual", ")",
                                                   "/* Clausula WHERE */", "WHERE \"A\" = '1' ",
                                                   "/* Clausula ORDER BY */", "ORDER BY \"A\""}));
  orbex::SubstituiFiltro(sql, "WHERE \"A\" = '2' ");
  EXPECT_EQ(sql.Lines(), (std::vector<std::string>{"SELECT * FROM (", "select 1 A from dual", ")",
                                                   "/* Clausula WHERE */", "WHERE \"A\" = '2' ",
                                                   "/* Clausula ORDER BY */", "ORDER BY \"A\""}));
}

TEST(FilterRewrite, AValueHoldingTheMarkerTextStaysHarmless) {
  auto sql = Lines({"SELECT * FROM (", "q", ")", "/* Clausula WHERE */", "/* Clausula ORDER BY */"});
  const std::string odd = orbex::LinhaWhere("A", "=", "/* Clausula WHERE */", TModoCaixa::Identico);
  orbex::SubstituiFiltro(sql, odd);
  orbex::SubstituiFiltro(sql, "WHERE \"A\" = '3' ");
  // The odd line goes; an extra marker comment may stay, which changes nothing.
  EXPECT_EQ(sql.Lines(), (std::vector<std::string>{"SELECT * FROM (", "q", ")", "/* Clausula WHERE */",
                                                   "/* Clausula WHERE */", "WHERE \"A\" = '3' ",
                                                   "/* Clausula ORDER BY */"}));
}

TEST(OrderRewrite, EachSortLeavesExactlyOneOrderLine) {
  auto sql = Lines({"SELECT * FROM (", "q", ")", "/* Clausula WHERE */", "WHERE \"A\" = '1' ",
                    "/* Clausula ORDER BY */"});
  orbex::SubstituiOrdem(sql, "A");
  orbex::SubstituiOrdem(sql, "Descrição");
  orbex::SubstituiOrdem(sql, "Q\"X");
  EXPECT_EQ(sql.Lines(), (std::vector<std::string>{"SELECT * FROM (", "q", ")", "/* Clausula WHERE */",
                                                   "WHERE \"A\" = '1' ", "/* Clausula ORDER BY */",
                                                   "ORDER BY \"Q\"\"X\""}));
}

TEST(ConsultationSort, AStatementWithoutMarkersGetsThemAtItsEndThenOnlyTheOrderLineChanges) {
  auto sql = Lines({"select CODIGO, NOME", "from T"});
  orbex::OrdenaPorColuna(sql, "NOME");
  EXPECT_EQ(sql.Lines(), (std::vector<std::string>{"select CODIGO, NOME", "from T", "/* Clausula WHERE */",
                                                   "/* Clausula ORDER BY */", "ORDER BY \"NOME\""}));
  orbex::OrdenaPorColuna(sql, "CODIGO");
  EXPECT_EQ(sql.Lines(), (std::vector<std::string>{"select CODIGO, NOME", "from T", "/* Clausula WHERE */",
                                                   "/* Clausula ORDER BY */", "ORDER BY \"CODIGO\""}));
}

TEST(ConsultationSort, AMarkerOnTheFirstLineCountsAsNone) {
  auto sql = Lines({"/* Clausula ORDER BY */ select 1 A from dual"});
  orbex::OrdenaPorColuna(sql, "A");
  EXPECT_EQ(sql.Lines(), (std::vector<std::string>{"/* Clausula ORDER BY */ select 1 A from dual",
                                                   "/* Clausula WHERE */", "/* Clausula ORDER BY */",
                                                   "ORDER BY \"A\""}));
}

TEST(Trim, BlanksAndControlCharactersGoFromBothEndsOnly) {
  EXPECT_EQ(orbex::Apara(" \t\r\n a  b \x01"), "a  b");
  EXPECT_EQ(orbex::Apara("   "), "");
  EXPECT_EQ(orbex::Apara("ção "), "ção");
}

}  // namespace
