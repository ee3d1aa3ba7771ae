// Parameter names found in a statement's text.
#include <gtest/gtest.h>

#include "platform/db/database_error.h"
#include "platform/db/params.h"

namespace {

struct ParseCase {
  const char* name;
  const char* sql;
  std::vector<std::string> expected;
};

class ParameterParserTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParameterParserTest, FindsNames) {
  EXPECT_EQ(dbe::ParseParameterNames(GetParam().sql), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Statements, ParameterParserTest,
    testing::Values(
        ParseCase{"Named", "select * from t where a = :empresa", {"empresa"}},
        ParseCase{"Numbered", "SELECT nome FROM n WHERE trunc(c) = :1", {"1"}},
        ParseCase{"SharedNameWithoutCase", "where a >= :Data_Ini and b <= :DATA_INI and c = :x", {"Data_Ini", "x"}},
        ParseCase{"OrderOfFirstAppearance", ":b, :a, :b", {"b", "a"}},
        ParseCase{"InsideLiteralIgnored", "select ':no' || 'it''s :no' from dual where x = :yes", {"yes"}},
        ParseCase{"InsideQuotedIdentifierIgnored", "select 1 \":no\" from dual", {}},
        ParseCase{"InsideCommentsIgnored", "select /* :no */ 1 -- :no\n from dual where a = :yes", {"yes"}},
        ParseCase{"PlSqlAssignmentIgnored", "BEGIN x := :val; END;", {"val"}},
        ParseCase{"UnterminatedCommentSwallowsTheRest", "select :a /* :b", {"a"}},
        ParseCase{"LoneColon", "select ':' from dual where a = : b", {}},
        ParseCase{"MarkerCommentsOfReports", "/*FILTRO*/ where d between :data_inicial and :data_final",
                  {"data_inicial", "data_final"}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(Params, ResetKeepsValuesOfNamesThatStay) {
  dbe::Params params;
  params.Reset({"a", "b"});
  params.ParamByName("A").SetAsFloat(1.5);
  params.ParamByName("b").SetAsString("x");
  params.Reset({"B", "c"});
  ASSERT_EQ(params.Count(), 2);
  EXPECT_EQ(params.ParamByName("b").GetValue(), dbe::Value("x"));
  EXPECT_FALSE(params.ParamByName("c").Bound());
  EXPECT_THROW(params.ParamByName("a"), dbe::DatabaseError);
}

}  // namespace
