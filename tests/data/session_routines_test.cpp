// The session routines against a generated suite database.
#include <gtest/gtest.h>

#include "data/SessionRoutines.h"
#include "platform/db/database_error.h"
#include "tests/module/module_fixture.h"

namespace {

using orbex::SubstituiTexto;

struct ReplaceCase {
  const char* name;
  const char* texto;
  const char* antigo;
  const char* novo;
  const char* expected;
};

class SubstituiTextoTest : public testing::TestWithParam<ReplaceCase> {};

TEST_P(SubstituiTextoTest, Replaces) {
  const auto& c = GetParam();
  EXPECT_EQ(SubstituiTexto(c.texto, c.antigo, c.novo), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SubstituiTextoTest,
    testing::Values(ReplaceCase{"Every", "a /*F*/ b /*F*/", "/*F*/", "x", "a x b x"},
                    ReplaceCase{"NoOverlap", "aaa", "aa", "b", "ba"},
                    ReplaceCase{"NewTextNotSearchedAgain", "ab", "a", "aa", "aab"},
                    ReplaceCase{"CaseSensitive", "Filtro FILTRO", "FILTRO", "x", "Filtro x"},
                    ReplaceCase{"EmptySearchNeverFound", "abc", "", "x", "abc"},
                    ReplaceCase{"Nothing", "abc", "z", "x", "abc"},
                    ReplaceCase{"Removal", "*BDE*A*BDE*B", "*BDE*", "", "AB"}),
    [](const auto& row) { return std::string(row.param.name); });

class SessionRoutinesTest : public testing::Test {
 protected:
  void SetUp() override {
    database_.SetDatabaseName("Data_Base");
    database_.SetHandle(host_.Handle());
  }
  void TearDown() override { database_.ReleaseHandle(); }
  moduletest::HostConnection host_;
  dbe::Database database_;
};

TEST(RazaoSocialEmpresa, AllCompaniesWithoutTouchingTheDatabase) {
  // No database "Data_Base" exists here: any query would fail.
  for (double code : {0.0, -1.0, -99.5}) EXPECT_EQ(orbex::RazaoSocialEmpresa(code), "<Todas>");
  EXPECT_THROW(orbex::RazaoSocialEmpresa(1), dbe::DatabaseError);
}

TEST_F(SessionRoutinesTest, CompanyNameInCapitalsLeavesAccentedLettersAlone) {
  host_.Exec("update orbex_fis.empresa set razao_social = 'Frigorífico ção do Sul' where codigo_empresa = 3");
  EXPECT_EQ(orbex::RazaoSocialEmpresa(3), "FRIGORíFICO çãO DO SUL");
  EXPECT_EQ(orbex::RazaoSocialEmpresa(987654), "");  // a company that exists nowhere
}

TEST_F(SessionRoutinesTest, BuscaValorBuildsOneOrTwoLinesAndBindsTheValue) {
  std::vector<std::vector<std::string>> statements;
  auto previous = dbe::Engine::Instance().SetStatementTrace(
      [&](const std::string&, const std::vector<std::string>& lines) { statements.push_back(lines); });
  const std::string code = host_.Scalar(
      "select min(codigo_natureza_operacao) from orbex_mat.natureza_operacao "
      "where operacao = 'S' and tipo_natureza = 'EI'").AsString();
  statements.clear();
  const dbe::Value found = orbex::BuscaValor("orbex_mat.natureza_operacao", "nome", "trunc(codigo_natureza_operacao)",
                                            " operacao = 'S' AND tipo_natureza = 'EI' ", dbe::Value(code));
  const dbe::Value plain = orbex::BuscaValor("orbex_mat.natureza_operacao", "nome", "trunc(codigo_natureza_operacao)",
                                            "", dbe::Value("00" + code));
  // A value with quotes is a value, never SQL: on a text key it finds nothing,
  // on a numeric key it is the database's conversion error.
  const dbe::Value none = orbex::BuscaValor("orbex_fis.empresa", "codigo_empresa", "razao_social", "",
                                           dbe::Value("x' or '1'='1"));
  EXPECT_THROW(orbex::BuscaValor("orbex_mat.natureza_operacao", "nome", "codigo_natureza_operacao", "",
                                 dbe::Value("1' or '1'='1")),
               dbe::DatabaseError);
  dbe::Engine::Instance().SetStatementTrace(previous);
  EXPECT_FALSE(found.IsNull());
  EXPECT_EQ(plain, found);  // "007" finds 7
  EXPECT_TRUE(none.IsNull());
  ASSERT_EQ(statements.size(), 4u);
  EXPECT_EQ(statements[0], (std::vector<std::string>{
                               "SELECT nome FROM orbex_mat.natureza_operacao WHERE trunc(codigo_natureza_operacao) = :1",
                               "AND ( operacao = 'S' AND tipo_natureza = 'EI' )"}));
  EXPECT_EQ(statements[1].size(), 1u);
}

TEST_F(SessionRoutinesTest, CurrentCompanyServerClockAndLogo) {
  host_.Exec("BEGIN ORBEX.PKG_ORBEX.SET_EMPRESA(2); END;");
  EXPECT_EQ(orbex::EmpresaAtual(), dbe::Value(2));
  const double now = dbe::DateTime::Now().Days();
  EXPECT_NEAR(orbex::DataHoraServidor().Days(), now, 5.0 / 86400);

  struct LogoCase {
    const char* name;
    const char* update;  // what company 2's logo becomes
    bool expected;
  };
  const LogoCase cases[] = {
      {"DemoBitmap",
       "update orbex_fis.empresa set logotipo = (select logotipo from orbex_fis.empresa where codigo_empresa = 1) "
       "where codigo_empresa = 2",
       true},
      {"NoLogo", "update orbex_fis.empresa set logotipo = null where codigo_empresa = 2", false},
      {"NotABitmap", "update orbex_fis.empresa set logotipo = 'GIF89a' where codigo_empresa = 2", false},
  };
  for (const auto& c : cases) {
    if (c.update) host_.Exec(c.update);
    EXPECT_EQ(orbex::LogotipoEmpresa() != nullptr, c.expected) << c.name;
  }
  database_.ReleaseHandle();  // no database at all: still nothing, no exception
  EXPECT_EQ(orbex::LogotipoEmpresa(), nullptr);
  database_.SetHandle(host_.Handle());
}

TEST_F(SessionRoutinesTest, SubstituiNoSqlReplacesWithinLinesAndReparses) {
  dbe::Query q;
  q.SQL().Add("select 1 /*A*/ /*A*/ from dual");
  q.SQL().Add("where /*A");
  q.SQL().Add("*/ 1 = 1");
  orbex::SubstituiNoSQL(q, "/*A*/", ":p");
  EXPECT_EQ(q.SQL().Lines(), (std::vector<std::string>{"select 1 :p :p from dual", "where /*A", "*/ 1 = 1"}));
  EXPECT_EQ(q.ParamCount(), 1);
}

}  // namespace
