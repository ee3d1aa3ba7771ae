// The module's own statements, as its units write them, on a generated
// database: the connection set-up, the session hand-over, the session
// routines, the company list and the nature-of-operation look-ups, each
// checked against values read from the raw tables.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/db/database_error.h"
#include "tests/suite_db/suite_fixture.h"

namespace testsupport {
namespace {

using dbe::Value;
using Rows = std::vector<std::vector<Value>>;

// Loads a statement file from the export_sales statements folder under SourceDir. If the file
// cannot be opened it throws runtime_error with the path, so the test fails and names the missing
// file.
std::string Statement(const std::string& name) {
  const auto path = SourceDir() / "reports" / "export_sales" / "statements" / name;
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class ModuleStatementsTest : public testing::Test {
 protected:
  SuiteSession session_;
  // Queries the raw tables, whose names join schema and table with a double underscore
  // (ORBEX_FIS__EMPRESA for ORBEX_FIS.EMPRESA). session_.Rows takes the module's dotted names.
  Rows Native(const std::string& sql) { return session_.NativeRows(sql); }
};

// Runs the connection set-up steps in order: the role is enabled with the generated password, the
// NLS parameters are set, and company 1 is selected. Get_Empresa must then return 1.
TEST_F(ModuleStatementsTest, ConnectionSetUpSelectsTheDefaultCompany) {
  const auto& settings = GeneratedSuite::Get().settings;
  session_.Exec("SET ROLE ORBEX_USER IDENTIFIED BY " + settings.role_password);
  session_.Exec("BEGIN ORBEX.SET_NLS_PARAMETERS; END;");
  session_.Exec("BEGIN ORBEX.PKG_ORBEX.SET_EMPRESA(:empresa); END;", {{"empresa", Value(1.0)}});
  const Rows rows = session_.Rows("select ORBEX.PKG_ORBEX.Get_Empresa EMPRESA from dual");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][0].AsInteger(), 1);
}

TEST_F(ModuleStatementsTest, SessionHandOverReadsAndDeletesTheHostsRows) {
  // Each tuple is a name, its text value and an n_value that sets the read-back order. "OTHER
  // PROGRAM" and the lower-case "*bde*lower" do not match the upper-case prefix, so neither is
  // returned nor deleted.
  const std::vector<std::tuple<std::string, std::string, double>> written = {
      {"*BDE*SERVER NAME", "suite.db", 1}, {"*BDE*USER NAME", "ORBEX_DEMO", 2}, {"*BDE*LANGUAGE", "2", 4},
      {"*BDE*DEFAULT COMPANY", "3", 3},    {"*BDE*X*BDE*Y", "a=b=c", 5},        {"OTHER PROGRAM", "kept", 0},
      {"*bde*lower", "not a parameter", 6}};
  for (const auto& [name, value, order] : written) {
    session_.Exec("insert into orbex.orbex_session (name, c_value, n_value) values (:n, :c, :v)",
                  {{"n", Value(name)}, {"c", Value(value)}, {"v", Value(order)}});
  }
  const Rows rows =
      session_.Rows("select * from orbex.orbex_session where name like '*BDE*%' order by n_value");
  std::vector<std::string> got;
  for (const auto& r : rows) got.push_back(r[0].AsString() + "=" + r[1].AsString());
  // The order follows n_value (1 to 5), not the insertion order. "*BDE*X*BDE*Y=a=b=c" shows that a
  // repeated prefix in the name and '=' signs in the value come back unchanged.
  EXPECT_EQ(got,
            (std::vector<std::string>{"*BDE*SERVER NAME=suite.db", "*BDE*USER NAME=ORBEX_DEMO",
                                      "*BDE*DEFAULT COMPANY=3", "*BDE*LANGUAGE=2", "*BDE*X*BDE*Y=a=b=c"}));
  session_.Exec("delete orbex.orbex_session where name like '*BDE*%'");
  // The rows left, read natively from the file; the server's session table is the session's own, so
  // only the session itself can read it there.
  const Rows left = session_.Engine() == SuiteEngine::Sqlite
                        ? Native("SELECT NAME FROM ORBEX__ORBEX_SESSION ORDER BY NAME")
                        : session_.Rows("select name from orbex.orbex_session order by name");
  ASSERT_EQ(left.size(), 2u);
  // Ordered by name, '*' sorts before 'O', so "*bde*lower" comes first.
  EXPECT_EQ(left[0][0].AsString(), "*bde*lower");
  EXPECT_EQ(left[1][0].AsString(), "OTHER PROGRAM");
  // Empties the table so the next test starts from no session rows.
  session_.Exec("delete orbex.orbex_session");
}

// For each raw company row, the name lookup by bound code and the logo lookup through SET_EMPRESA
// and GET_EMPRESA must both match the raw values, including the company whose logo is NULL.
TEST_F(ModuleStatementsTest, CompanyNameAndLogo) {
  for (const auto& company :
       Native("SELECT CODIGO_EMPRESA, RAZAO_SOCIAL, LOGOTIPO FROM ORBEX_FIS__EMPRESA")) {
    const Rows name =
        session_.Rows("select RAZAO_SOCIAL NOME from ORBEX_FIS.EMPRESA WHERE Codigo_Empresa=:empresa",
                      {{"empresa", Value(company[0].AsFloat())}});
    ASSERT_EQ(name.size(), 1u);
    EXPECT_EQ(name[0][0].AsString(), company[1].AsString());
    session_.Exec("BEGIN ORBEX.PKG_ORBEX.SET_EMPRESA(:empresa); END;",
                  {{"empresa", Value(company[0].AsFloat())}});
    const Rows logo = session_.Rows(
        "SELECT LOGOTIPO FROM ORBEX_FIS.EMPRESA\n WHERE CODIGO_EMPRESA = ORBEX.PKG_ORBEX.GET_EMPRESA");
    ASSERT_EQ(logo.size(), 1u);
    EXPECT_EQ(logo[0][0], company[2]) << company[1].AsString();
  }
  // Code 99 must match no company, which gives an empty result and not an error.
  EXPECT_TRUE(session_
                  .Rows("select RAZAO_SOCIAL NOME from ORBEX_FIS.EMPRESA WHERE Codigo_Empresa=:empresa",
                        {{"empresa", Value(99.0)}})
                  .empty());
}

TEST_F(ModuleStatementsTest, ServerDateIsADateColumnNamedData) {
  const Rows now = session_.Rows("SELECT SYSDATE \"Data\" FROM DUAL");
  ASSERT_EQ(now.size(), 1u);
  // A tolerance of 5.0 / 86400 days is five seconds.
  EXPECT_NEAR(now[0][0].AsDateTime().Days(), dbe::DateTime::Now().Days(), 5.0 / 86400);
  // The query opens through the "Data_Base" alias, and the quoted alias must keep its case as the
  // field name and come back typed as a date-time.
  dbe::Query q(&session_.Db().GetSession());
  q.SetDatabaseName("Data_Base");
  q.SQL().SetText("SELECT SYSDATE \"Data\" FROM DUAL");
  q.Open();
  EXPECT_EQ(q.Fields(0).FieldName(), "Data");
  EXPECT_EQ(q.Fields(0).DataType(), dbe::FieldType::DateTime);
}

// For each user the expected list starts with "0|(00) Todas", followed by that user's permitted
// companies in code order. Code 3 becomes "3|( 03) name" and code 12 becomes "12|( 12) name".
TEST_F(ModuleStatementsTest, CompanyListShowsAllThenThePermittedOnes) {
  for (const char* user : {"ORBEX_DEMO", "ORBEX_ADMIN"}) {
    // A separate session per user, so Q_Empresa.sql sees that user's permissions.
    SuiteSession s(user);
    std::vector<std::string> expected = {"0|(00) Todas"};
    for (const auto& r :
         s.NativeRows(std::string("SELECT E.CODIGO_EMPRESA, E.RAZAO_SOCIAL FROM ORBEX_FIS__EMPRESA E "
                                  "JOIN ORBEX__USUARIO_EMPRESA U USING (CODIGO_EMPRESA) WHERE "
                                  "U.NOME_USUARIO = '") +
                      user + "' ORDER BY 1")) {
      const long long code = r[0].AsInteger();
      expected.push_back(std::to_string(code) + "|(" + (code < 10 ? " 0" : " ") + std::to_string(code) +
                         ") " + r[1].AsString());
    }
    std::vector<std::string> got;
    for (const auto& r : s.Rows(Statement("Q_Empresa.sql")))
      got.push_back(std::to_string(r[0].AsInteger()) + "|" + r[1].AsString());
    EXPECT_EQ(got, expected) << user;
  }
}

// name labels a failure, typed is the text the user enters and binds as a string, and
// with_condition adds the export filter.
struct NatureCase {
  const char* name;
  const char* typed;
  bool with_condition;
};

TEST_F(ModuleStatementsTest, NatureOfOperationDescription) {
  const NatureCase cases[] = {
      {"export", "7101", true},   {"leading_zeros", "007", true},    {"without_account", "7127", true},
      {"domestic", "5101", true}, {"incoming_export", "7501", true}, {"other_abroad", "7949", true},
      {"unknown", "4242", true},  {"no_condition", "5101", false},
  };
  const std::string first =
      "SELECT nome FROM orbex_mat.natureza_operacao WHERE trunc(codigo_natureza_operacao) = :1";
  const std::string second = "AND ( operacao = 'S' AND tipo_natureza = 'EI' )";
  for (const auto& c : cases) {
    // stoll turns "007" into 7, so the expected rows match the numeric code whatever its leading
    // zeros. The cast to INTEGER stands for trunc in the module's statement.
    std::string where = "CAST(CODIGO_NATUREZA_OPERACAO AS INTEGER) = " + std::to_string(std::stoll(c.typed));
    if (c.with_condition) where += " AND OPERACAO = 'S' AND TIPO_NATUREZA = 'EI'";
    const Rows expected = Native("SELECT NOME FROM ORBEX_MAT__NATUREZA_OPERACAO WHERE " + where);
    // The module's text: the condition goes on its own line after a newline, and the code is bound
    // as text.
    const Rows got = session_.Rows(c.with_condition ? first + "\n" + second : first, {{"1", Value(c.typed)}});
    ASSERT_EQ(got.size(), expected.size()) << c.name;
    // Only the first row's name is compared. The row counts were already checked to match.
    if (!got.empty()) {
      EXPECT_EQ(got[0][0].AsString(), expected[0][0].AsString()) << c.name;
    }
  }
  // "7a" is not a number, so the statement must throw. If it returns, FAIL ends the test.
  try {
    session_.Rows(first + "\n" + second, {{"1", Value("7a")}});
    FAIL() << "a code that is not a number was accepted";
  } catch (const dbe::DatabaseError& e) {
    // The server reports the bound text's conversion in its own words, which the suite's message table knows.
    if (session_.Engine() == SuiteEngine::Sqlite) EXPECT_NE(e.Message().find("ORA-01722"), std::string::npos) << e.Message();
    // The raw server message goes through the suite's error package, which must return the
    // Portuguese text shown in the error dialog.
    const Value shown = session_.Scalar("select orbex.pkg_erro.mensagem_erro(:1) mensagem from dual",
                                        {{"1", Value(e.Message())}});
    EXPECT_EQ(shown.AsString(), "Número inválido. Verifique os valores numéricos informados.");
  }
}

TEST_F(ModuleStatementsTest, NatureOfOperationLookupListsTheExportNatures) {
  dbe::Query q(&session_.Db().GetSession());
  q.SetDatabaseName("Data_Base");
  q.SQL().SetText(
      "SELECT /*PRG #7317*/ trunc(O.codigo_natureza_operacao) \"Código\", O.nome \"Descrição\"   FROM "
      "orbex_mat.natureza_operacao O  WHERE O.operacao = 'S'    AND O.tipo_natureza = 'EI'  ORDER BY "
      "O.codigo_natureza_operacao ");
  q.Open();
  EXPECT_EQ(q.Fields(0).FieldName(), "Código");
  EXPECT_EQ(q.Fields(1).FieldName(), "Descrição");
  std::vector<std::string> got;
  for (q.First(); !q.Eof(); q.Next())
    got.push_back(q.Fields(0).AsVariant().AsString() + " " + q.Fields(1).AsString());
  std::vector<std::string> expected;
  for (const auto& r :
       Native("SELECT CAST(CODIGO_NATUREZA_OPERACAO AS INTEGER), NOME FROM ORBEX_MAT__NATUREZA_OPERACAO "
              "WHERE OPERACAO = 'S' AND TIPO_NATUREZA = 'EI' ORDER BY CODIGO_NATUREZA_OPERACAO"))
    expected.push_back(dbe::Value(r[0].AsFloat()).AsString() + " " + r[1].AsString());
  EXPECT_EQ(got, expected);
  // At least four export natures must be listed.
  EXPECT_GE(got.size(), 4u);
}

}  // namespace
}  // namespace testsupport
