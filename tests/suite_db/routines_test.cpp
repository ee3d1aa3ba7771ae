// The suite's packages on a generated database: per-connection session
// state, the role password, SYSDATE and USER, error messages, index values
// and the online accounting with its inconsistencies.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/db/database_error.h"
#include "suite_db/session_state.h"
#include "tests/suite_db/suite_fixture.h"

namespace testsupport {
namespace {

using dbe::Value;

// Runs the action and returns the message of any DatabaseError it throws, or an empty string when
// it finishes; other exception types pass through. Callers read the empty string as success, as
// Post does for a clean posting.
std::string ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const dbe::DatabaseError& e) {
    return e.Message();
  }
  return "";
}

// Each test gets its own SuiteSession, so session state such as the current company starts empty.
// suite_ refers to the generated suite, whose file path and role password the tests use.
class RoutinesTest : public testing::Test {
 protected:
  SuiteSession session_;
  const GeneratedSuite& suite_ = GeneratedSuite::Get();

  // The code is bound as a double, so non-integer codes such as 1.5 reach the package and are
  // refused there.
  void SetEmpresa(double code) {
    session_.Exec("BEGIN ORBEX.PKG_ORBEX.SET_EMPRESA(:empresa); END;", {{"empresa", Value(code)}});
  }
  Value GetEmpresa() { return session_.Scalar("select ORBEX.PKG_ORBEX.Get_Empresa EMPRESA from dual"); }
  // Reads the first cell of the first row, so the query must return at least one row, as a
  // count(*) does.
  long long NativeCount(const std::string& sql) { return session_.NativeRows(sql)[0][0].AsInteger(); }
};

// The company lives in the connection: a second SuiteSession still sees Null while the first keeps
// 3.
TEST_F(RoutinesTest, CurrentCompanyIsPerConnection) {
  EXPECT_TRUE(GetEmpresa().IsNull());
  SetEmpresa(3);
  EXPECT_EQ(GetEmpresa().AsInteger(), 3);
  SuiteSession other;
  EXPECT_TRUE(other.Scalar("select ORBEX.PKG_ORBEX.Get_Empresa EMPRESA from dual").IsNull());
  EXPECT_EQ(GetEmpresa().AsInteger(), 3);
}

TEST_F(RoutinesTest, UnknownCompanyIsRefusedAndTheCurrentOneStays) {
  SetEmpresa(1);
  // Out of range, zero, negative and fractional codes are each refused with ORA-20001.
  for (double bad : {99.0, 0.0, -1.0, 1.5}) {
    const std::string error = ErrorOf([&] { SetEmpresa(bad); });
    EXPECT_NE(error.find("ORA-20001"), std::string::npos) << bad << ": " << error;
  }
  // Text that is not a number fails earlier, in conversion, with ORA-06502 rather than the
  // package's own code.
  EXPECT_NE(ErrorOf([&] {
              session_.Exec("BEGIN ORBEX.PKG_ORBEX.SET_EMPRESA(:empresa); END;", {{"empresa", Value("abc")}});
            }).find("ORA-06502"),
            std::string::npos);
  // After every refusal the company set first is still current.
  EXPECT_EQ(GetEmpresa().AsInteger(), 1);
}

TEST_F(RoutinesTest, RoleNeedsItsPassword) {
  // Exec runs without ErrorOf, so a wrong configured password would fail the test with an
  // exception.
  session_.Exec("SET ROLE ORBEX_USER IDENTIFIED BY " + suite_.settings.role_password);
  const std::string wrong = "WRONGPASSWORD0123456789ABCDEF";
  const std::string error = ErrorOf([&] { session_.Exec("SET ROLE ORBEX_USER IDENTIFIED BY " + wrong); });
  EXPECT_NE(error.find("ORA-01979"), std::string::npos) << error;
  // The error must not repeat the password that was tried.
  EXPECT_EQ(error.find(wrong), std::string::npos) << error;
  EXPECT_NE(ErrorOf([&] { session_.Exec("SET ROLE ORBEX_NOBODY IDENTIFIED BY X"); }).find("ORA-01919"),
            std::string::npos);
}

TEST_F(RoutinesTest, SetNlsParametersSetsTheSessionsLanguageAndSeparators) {
  // The weekday, the month name and the group and decimal separators all show in one string, so
  // the language and the separators are checked together.
  const std::string sql = "select to_char(date '2024-03-05', 'FMDay, DD \"de\" Month') || ' ' || "
                          "to_char(1234.5, 'FM9G999D00') x from dual";
  EXPECT_EQ(session_.Scalar(sql).AsString(), "Tuesday, 5 de March 1,234.50");
  session_.Exec("BEGIN ORBEX.SET_NLS_PARAMETERS; END;");
  EXPECT_EQ(session_.Scalar(sql).AsString(), "Terça-feira, 5 de Março 1.234,50");
  SuiteSession other;  // another connection keeps Oracle's defaults
  EXPECT_EQ(other.Scalar(sql).AsString(), "Tuesday, 5 de March 1,234.50");
}

TEST_F(RoutinesTest, SysdateFollowsTheServerClockOffset) {
  // Read before the query; the tolerances below allow five seconds, as a fraction of a day.
  const double before = dbe::DateTime::Now().Days();
  const Value now = session_.Scalar("SELECT SYSDATE \"Data\" FROM DUAL");
  SuiteSession shifted_session("ORBEX_DEMO");
  // The offset of 4 * 3600 seconds is 4 / 24 of a day and applies only to shifted_session's
  // connection.
  suitedb::SetServerClockOffset(shifted_session.Connection(), 4 * 3600);
  const Value shifted = shifted_session.Scalar("SELECT SYSDATE \"Data\" FROM DUAL");
  const double now_days = now.AsDateTime().Days();
  EXPECT_NEAR(now_days, before, 5.0 / 86400);
  EXPECT_NEAR(shifted.AsDateTime().Days() - now_days, 4.0 / 24, 5.0 / 86400);
}

TEST_F(RoutinesTest, ServerClockOffsetFromTheConnectionParameters) {
  const std::string file = "SERVER NAME=" + suite_.file.string();
  // The offset can also come as a connection parameter: -7200 seconds is -2 / 24 of a day.
  const auto handle = suitedb::OpenSuiteDatabase({file, "SERVER CLOCK OFFSET=-7200"});
  suitedb::Target target = suitedb::TargetOf(handle);
  auto st = target.connection.Prepare("SELECT ORASQL_SYSDATE()");
  ASSERT_TRUE(st->Step());
  const double got = dbe::DateTime::FromIso(st->ColumnValue(0).AsString())->Days();
  // The prepared statement is released before its connection is closed.
  st.reset();
  dbe::Engine::Instance().CloseConnection(handle);
  EXPECT_NEAR(got - dbe::DateTime::Now().Days(), -2.0 / 24, 5.0 / 86400);
  // An offset that does not parse makes opening fail, and the message quotes the value given.
  const std::string error = ErrorOf([&] { suitedb::OpenSuiteDatabase({file, "SERVER CLOCK OFFSET=soon"}); });
  EXPECT_NE(error.find("SERVER CLOCK OFFSET 'soon'"), std::string::npos) << error;
}

TEST_F(RoutinesTest, UserIsTheConnectionsUserName) {
  // The user name is given in lower case and USER returns it in capitals.
  SuiteSession lower("orbex_admin");
  EXPECT_EQ(lower.Scalar("SELECT USER FROM DUAL").AsString(), "ORBEX_ADMIN");
  EXPECT_EQ(session_.Scalar("SELECT USER FROM DUAL").AsString(), "ORBEX_DEMO");
}

TEST_F(RoutinesTest, PermittedCompaniesFollowTheUser) {
  auto codes = [](SuiteSession& s) {
    std::vector<long long> out;
    for (const auto& row : s.Rows("SELECT CODIGO_EMPRESA FROM ORBEX.EMPRESAS_PERMITIDAS ORDER BY 1"))
      out.push_back(row[0].AsInteger());
    return out;
  };
  SuiteSession admin("ORBEX_ADMIN");
  SuiteSession stranger("SOMEONE_ELSE");
  // The default session's user sees companies 1 to 3, the admin also 4, and a user without grants
  // none.
  EXPECT_EQ(codes(session_), (std::vector<long long>{1, 2, 3}));
  EXPECT_EQ(codes(admin), (std::vector<long long>{1, 2, 3, 4}));
  EXPECT_TRUE(codes(stranger).empty());
}

// One text passed to the message function and the code whose stored message it should return.
struct MessageCase {
  const char* name;
  const char* text;
  const char* code;  // expected message's code; nullptr: NULL
};

TEST_F(RoutinesTest, ErrorMessagesByCode) {
  const MessageCase cases[] = {
      {"oracle_code", "ORA-00001: unique constraint (ORBEX.PK) violated", "ORA-00001"},
      {"code_inside_text", "Erro ao gravar: ORA-01400: cannot insert NULL", "ORA-01400"},
      {"first_code_wins", "ORA-06512: at line 1\nORA-20001: Empresa 9 não cadastrada", nullptr},
      {"engine_text", "UNIQUE constraint failed: ORBEX_FIS__EMPRESA.CODIGO_EMPRESA", "ORA-00001"},
      {"engine_foreign_key", "FOREIGN KEY constraint failed", "ORA-02291"},
      {"unknown_code", "ORA-99999: nothing", nullptr},
      {"no_code", "Access violation at address 0000", nullptr},
      {"lower_case_code", "ora-00001: x", nullptr},
  };
  // Each text goes through the package, and the answer is compared with the table row for the
  // expected code, read natively. The cases show that only the first code in the text counts
  // (ORA-06512 has no message, so Null), that engine texts map to Oracle codes and that lower case
  // is not recognised.
  for (const auto& c : cases) {
    const Value got =
        session_.Scalar("select orbex.pkg_erro.mensagem_erro(:1) mensagem from dual", {{"1", Value(c.text)}});
    if (!c.code) {
      EXPECT_TRUE(got.IsNull()) << c.name << ": " << dbe::Describe(got);
      continue;
    }
    const auto expected = session_.NativeRows(
        std::string("SELECT MENSAGEM FROM ORBEX__MENSAGEM_ERRO WHERE CODIGO_ERRO = '") + c.code + "'");
    // Exactly one stored message per code is required.
    ASSERT_EQ(expected.size(), 1u) << c.name;
    EXPECT_EQ(got.AsString(), expected[0][0].AsString()) << c.name;
  }
}

TEST_F(RoutinesTest, ARealEngineErrorIsTranslated) {
  // Company 1 already exists, so the insert violates its key and the engine's raw message must map
  // to the duplicate-record text.
  const std::string error = ErrorOf(
      [&] { session_.Exec("INSERT INTO ORBEX_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'X')"); });
  ASSERT_FALSE(error.empty());
  const Value got =
      session_.Scalar("select orbex.pkg_erro.mensagem_erro(:1) mensagem from dual", {{"1", Value(error)}});
  EXPECT_EQ(got.AsString(), "Registro já cadastrado. Verifique os dados informados.") << error;
}

TEST_F(RoutinesTest, IndexValueOfADay) {
  // The 201st value of index 2 by date, so the data must hold at least 201 of them.
  const auto row = session_.NativeRows(
      "SELECT CODIGO_INDICE, DATA_VALOR, VALOR FROM ORBEX_FIN__INDICE_VALOR WHERE CODIGO_INDICE = 2 "
      "ORDER BY DATA_VALOR LIMIT 1 OFFSET 200")[0];
  const dbe::DateTime day = *dbe::DateTime::FromIso(row[1].AsString());
  // The day plus 0.75 (18:00) must still find that day's value, so the time of day is ignored.
  const Value got =
      session_.Scalar("select orbex_fin.valor_indice(:moeda, :data) v from dual",
                      {{"moeda", Value(2.0)}, {"data", Value(dbe::DateTime(day.Days() + 0.75))}});
  EXPECT_DOUBLE_EQ(got.AsFloat(), row[2].AsFloat());
  // A currency without a value on the day is an error that names it.
  const std::string error = ErrorOf([&] {
    session_.Scalar("select orbex_fin.valor_indice(7, :data) v from dual", {{"data", Value(day)}});
  });
  EXPECT_NE(error.find("ORA-20010"), std::string::npos) << error;
  EXPECT_NE(error.find("Índice 7"), std::string::npos) << error;
  // A Null date gives Null rather than an error.
  EXPECT_TRUE(
      session_.Scalar("select orbex_fin.valor_indice(2, :data) v from dual", {{"data", Value()}}).IsNull());
}

// Every test runs inside an atomic transaction that TearDown rolls back, so postings, recorded
// inconsistencies and inserted rows never reach the next test.
class AccountingTest : public RoutinesTest {
 protected:
  /// A note whose tax lines name the export nature without an account, and one that posts cleanly.
  long long FailingNote() {
    // The smallest note with a tax line whose nature has no account; the test checks it is above
    // zero before use.
    return session_
        .NativeRows(
            "SELECT min(T.SEQUENCIAL_NOTA_SAIDA) FROM ORBEX_FIS__TRIBUTACAO_SAIDA T JOIN "
            "ORBEX_MAT__NATUREZA_OPERACAO N "
            "USING (CODIGO_NATUREZA_OPERACAO) WHERE N.CONTA_CONTABIL IS NULL")[0][0]
        .AsInteger();
  }
  // The smallest note in situation 'N' with no tax line lacking an account.
  long long GoodNote() {
    return session_
        .NativeRows(
            "SELECT min(S.SEQUENCIAL_NOTA_SAIDA) FROM ORBEX_MAT__NOTA_SAIDA S WHERE S.SITUACAO = 'N' AND NOT "
            "EXISTS "
            "(SELECT 1 FROM ORBEX_FIS__TRIBUTACAO_SAIDA T JOIN ORBEX_MAT__NATUREZA_OPERACAO N USING "
            "(CODIGO_NATUREZA_OPERACAO) WHERE T.SEQUENCIAL_NOTA_SAIDA = S.SEQUENCIAL_NOTA_SAIDA AND "
            "N.CONTA_CONTABIL IS NULL)")[0][0]
        .AsInteger();
  }
  // The note is bound as a double; the result is the error message, empty when posting succeeds.
  std::string Post(long long note) {
    return ErrorOf([&] {
      session_.Exec("BEGIN ORBEX_FIS.PKG_CONTABILIZACAO.CONTABILIZA_NOTA_SAIDA(:nota); END;",
                    {{"nota", Value(static_cast<double>(note))}});
    });
  }
  void SetUp() override { session_.Connection().BeginAtomic(); }
  void TearDown() override { session_.Connection().RollbackAtomic(); }
};

TEST_F(AccountingTest, FailedPostingLeavesItsInconsistenciesPendingUntilRecorded) {
  const long long note = FailingNote();
  ASSERT_GT(note, 0);
  const std::string error = Post(note);
  // A failed posting writes neither entries nor inconsistency rows; the inconsistencies stay
  // pending in the session until recorded.
  EXPECT_NE(error.find("CTB_ONLINE"), std::string::npos) << error;
  EXPECT_EQ(NativeCount("SELECT count(*) FROM ORBEX_FIS__LANCAMENTO_CONTABIL"), 0);
  EXPECT_EQ(NativeCount("SELECT count(*) FROM ORBEX_FIS__INCONSISTENCIA_CONTABILIZACAO"), 0);

  // The error dialog's recording statement, then its list query.
  session_.Exec("BEGIN  ORBEX_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;");
  const auto rows = session_.Rows(
      "select i.*,\n       substr(i.descricao_erro, 1, 250) descricao\n  from "
      "orbex_fis.inconsistencia_contabilizacao i\n"
      "order by i.data,\n         i.especie\n ");
  ASSERT_FALSE(rows.empty());
  const auto expected = session_.NativeRows(
      "SELECT S.CODIGO_EMPRESA, S.NOTA_SAIDA || '/' || S.SERIE, N.CODIGO_NATUREZA_OPERACAO FROM "
      "ORBEX_MAT__NOTA_SAIDA S "
      "JOIN ORBEX_FIS__TRIBUTACAO_SAIDA T USING (SEQUENCIAL_NOTA_SAIDA) JOIN ORBEX_MAT__NATUREZA_OPERACAO N "
      "USING "
      "(CODIGO_NATUREZA_OPERACAO) WHERE S.SEQUENCIAL_NOTA_SAIDA = " +
      std::to_string(note) + " AND N.CONTA_CONTABIL IS NULL");
  // One inconsistency row per tax line of the note that lacks an account.
  ASSERT_EQ(rows.size(), expected.size());
  EXPECT_EQ(rows[0][0].AsInteger(), expected[0][0].AsInteger());  // CODIGO_EMPRESA
  EXPECT_EQ(rows[0][2].AsInteger(), note);                        // CHAVE
  EXPECT_EQ(rows[0][4].AsString(), expected[0][1].AsString());    // DOCUMENTO
  EXPECT_NE(rows[0][5].AsString().find("Natureza de operação " + expected[0][2].AsString()),
            std::string::npos);

  // The clean-up statement empties the table and forgets the pending ones.
  session_.Exec(
      "BEGIN  ORBEX_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  "
      "DELETE ORBEX_FIS.INCONSISTENCIA_CONTABILIZACAO;END;");
  // After zera_inconsistencia, recording again writes nothing, so the pending ones were forgotten
  // rather than only deleted from the table.
  EXPECT_EQ(NativeCount("SELECT count(*) FROM ORBEX_FIS__INCONSISTENCIA_CONTABILIZACAO"), 0);
  session_.Exec("BEGIN  ORBEX_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;");
  EXPECT_EQ(NativeCount("SELECT count(*) FROM ORBEX_FIS__INCONSISTENCIA_CONTABILIZACAO"), 0);
}

TEST_F(AccountingTest, CleanNotePostsOneEntryPerTaxLine) {
  const long long note = GoodNote();
  // A clean note posts without error, one entry per tax line.
  EXPECT_EQ(Post(note), "");
  const auto lines =
      NativeCount("SELECT count(*) FROM ORBEX_FIS__TRIBUTACAO_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " +
                  std::to_string(note));
  EXPECT_EQ(NativeCount("SELECT count(*) FROM ORBEX_FIS__LANCAMENTO_CONTABIL WHERE CHAVE = " +
                        std::to_string(note)),
            lines);
  EXPECT_EQ(Post(note), "");  // posting again replaces
  // The table-wide count still equals the note's lines, so reposting did not leave the earlier
  // entries beside the new ones.
  EXPECT_EQ(NativeCount("SELECT count(*) FROM ORBEX_FIS__LANCAMENTO_CONTABIL"), lines);
  // A note that does not exist is refused with ORA-20020.
  EXPECT_NE(Post(99999999).find("ORA-20020"), std::string::npos);
}

TEST_F(AccountingTest, FailedBlockChangesNothing) {
  // The block deletes every session row and then fails on company 99; the inserted row still being
  // there shows the whole block was undone, not just its failing call.
  session_.Exec("INSERT INTO ORBEX.ORBEX_SESSION (NAME, C_VALUE, N_VALUE) VALUES ('*BDE*X', 'v', 1)");
  const std::string error = ErrorOf(
      [&] { session_.Exec("BEGIN DELETE ORBEX.ORBEX_SESSION; ORBEX.PKG_ORBEX.SET_EMPRESA(99); END;"); });
  EXPECT_NE(error.find("ORA-20001"), std::string::npos);
  EXPECT_EQ(NativeCount("SELECT count(*) FROM ORBEX__ORBEX_SESSION"), 1);
}

}  // namespace
}  // namespace testsupport
