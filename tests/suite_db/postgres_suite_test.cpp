// The suite database on the PostgreSQL server against the file of the same
// seed: the session routines, error messages, index values and the online
// accounting give the same transcript on both engines; and what only a
// server has: each session's own hand-over rows, the login user that reads
// nothing without the role, and a role password that is checked and never shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <memory>
#include <sstream>

#include "platform/db/database.h"
#include "platform/db/database_error.h"
#include "tests/suite_db/suite_fixture.h"
#include "tests/support/pg_cluster.h"

namespace testsupport {
namespace {

using dbe::Value;
using Params = std::vector<std::pair<std::string, Value>>;

/// The "ORA-nnnnn: text" of an error (the first line from the code on), or the whole message.
std::string OracleError(const std::string& message) {
  const size_t at = message.find("ORA-");
  std::string text = at == std::string::npos ? message : message.substr(at);
  return text.substr(0, text.find('\n'));
}

std::string ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const dbe::DatabaseError& e) {
    return e.Message();
  }
  return "";
}

/// The generated database on the server as the administrator who loaded it:
/// natively, or through the front end with `extra` = "DIALECT=ORACLE".
std::unique_ptr<dbe::Database> OpenAsAdministrator(const std::string& name, const std::string& extra = "") {
  auto db = std::make_unique<dbe::Database>();
  db->SetDatabaseName(name);
  db->SetDriverName("POSTGRESQL");
  db->SetParamsText("SERVER NAME=" + GeneratedPostgresSuite::Get().admin_server + (extra.empty() ? "" : "\n" + extra));
  db->Open();
  return db;
}

std::string Cells(const std::vector<std::vector<Value>>& rows) {
  std::string out;
  for (const auto& row : rows) {
    for (const Value& v : row) {
      // Numbers compared as numbers: the file keeps doubles, the server decimals.
      if (v.IsNumber()) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.6f", v.AsFloat());
        out += buf;
      } else if (const auto* d = v.IfDateTime()) {
        out += d->ToIso();
      } else {
        out += dbe::Describe(v);
      }
      out += "|";
    }
    out += "\n";
  }
  return out;
}

/// Runs the module's and the suite's routines on one session and writes down
/// what each gave (rows, or the error's ORA- text).
class Transcript {
 public:
  explicit Transcript(SuiteSession& session) : session_(session) {}
  void Exec(const std::string& label, const std::string& sql, const Params& params = {}) {
    const std::string error = ErrorOf([&] { session_.Exec(sql, params); });
    lines_.push_back(label + ": " + (error.empty() ? "ok" : OracleError(error)));
  }
  void Rows(const std::string& label, const std::string& sql, const Params& params = {}) {
    std::string got;
    const std::string error = ErrorOf([&] { got = Cells(session_.Rows(sql, params)); });
    lines_.push_back(label + ": " + (error.empty() ? got : OracleError(error)));
  }
  const std::vector<std::string>& Lines() const { return lines_; }

 private:
  SuiteSession& session_;
  std::vector<std::string> lines_;
};

/// A note whose posting fails (a tax line on a nature without an account) and one that posts.
std::pair<long long, long long> Notes(SuiteSession& session) {
  const std::string lines_without_account =
      "SELECT 1 FROM ORBEX_FIS__TRIBUTACAO_SAIDA T JOIN ORBEX_MAT__NATUREZA_OPERACAO N USING "
      "(CODIGO_NATUREZA_OPERACAO) WHERE T.SEQUENCIAL_NOTA_SAIDA = S.SEQUENCIAL_NOTA_SAIDA AND N.CONTA_CONTABIL IS NULL";
  const long long failing =
      session.NativeRows("SELECT min(S.SEQUENCIAL_NOTA_SAIDA) FROM ORBEX_MAT__NOTA_SAIDA S WHERE S.SITUACAO = 'N' "
                         "AND EXISTS (" + lines_without_account + ")")[0][0].AsInteger();
  const long long good =
      session.NativeRows("SELECT min(S.SEQUENCIAL_NOTA_SAIDA) FROM ORBEX_MAT__NOTA_SAIDA S WHERE S.SITUACAO = 'N' "
                         "AND NOT EXISTS (" + lines_without_account + ")")[0][0].AsInteger();
  return {failing, good};
}

std::vector<std::string> RoutinesTranscript(SuiteEngine engine) {
  SuiteSession session("ORBEX_DEMO", {}, engine);
  SuiteSession admin("ORBEX_ADMIN", {}, engine);
  Transcript t(session);
  const Value day = session.NativeRows("SELECT DATA_VALOR FROM ORBEX_FIN__INDICE_VALOR WHERE CODIGO_INDICE = 2 "
                                       "ORDER BY DATA_VALOR LIMIT 1 OFFSET 40")[0][0];
  const dbe::DateTime date = *dbe::DateTime::FromIso(day.AsString());

  t.Exec("nls", "BEGIN ORBEX.SET_NLS_PARAMETERS; END;");
  // The session's formats: Portuguese names and separators here, Oracle's defaults in the other session.
  const std::string formats =
      "select to_char(to_date('05/03/2024', 'DD/MM/YYYY'), 'FMDD \"de\" MONTH \"de\" YYYY, DAY') data, "
      "to_char(1234.5, 'FM9G990D00') valor from dual";
  t.Rows("formats", formats);
  t.Rows("no company yet", "select ORBEX.PKG_ORBEX.Get_Empresa EMPRESA from dual");
  t.Exec("company 3", "BEGIN ORBEX.PKG_ORBEX.SET_EMPRESA(:empresa); END;", {{"empresa", Value(3.0)}});
  for (double bad : {99.0, 1.5, 0.0}) {
    t.Exec("company " + std::to_string(bad), "BEGIN ORBEX.PKG_ORBEX.SET_EMPRESA(:empresa); END;",
           {{"empresa", Value(bad)}});
  }
  t.Rows("company stays", "select ORBEX.PKG_ORBEX.Get_Empresa EMPRESA from dual");
  Transcript other(admin);
  other.Rows("other session has none", "select ORBEX.PKG_ORBEX.Get_Empresa EMPRESA from dual");
  other.Rows("formats of another session", formats);
  t.Rows("user", "select USER U from dual");
  t.Rows("permitted", "select codigo_empresa from orbex.empresas_permitidas order by 1");
  other.Rows("permitted to admin", "select codigo_empresa from orbex.empresas_permitidas order by 1");
  t.Rows("company list", "SELECT 0 CODIGO, '(00) Todas' NOME FROM DUAL UNION ALL SELECT E.CODIGO_EMPRESA, "
                         "E.RAZAO_SOCIAL FROM ORBEX_FIS.EMPRESA E, ORBEX.EMPRESAS_PERMITIDAS P WHERE "
                         "P.CODIGO_EMPRESA = E.CODIGO_EMPRESA ORDER BY 1");

  for (const char* text : {"falhou: ORA-01722: número inválido", "ORA-20900: CTB_ONLINE - x", "sem código",
                           "UNIQUE constraint failed: X", "ERROR: duplicate key value violates unique constraint \"pk\"",
                           "ORA-99999: sem mensagem", "aspas ' e \" e ORA-00001 depois"}) {
    t.Rows(std::string("message of ") + text, "select orbex.pkg_erro.mensagem_erro(:1) mensagem from dual",
           {{"1", Value(text)}});
  }
  t.Rows("message of null", "select orbex.pkg_erro.mensagem_erro(:1) mensagem from dual", {{"1", Value()}});
  // The engine's own error for a duplicate key, whatever its words, gives the suite's message.
  const std::string duplicate = ErrorOf(
      [&] { session.Exec("INSERT INTO ORBEX_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'X')"); });
  t.Rows("engine error", "select orbex.pkg_erro.mensagem_erro(:1) mensagem from dual", {{"1", Value(duplicate)}});

  t.Rows("index value", "select orbex_fin.valor_indice(2, :d) v from dual", {{"d", Value(date)}});
  t.Rows("index value later that day", "select orbex_fin.valor_indice(:m, :d) v from dual",
         {{"m", Value(2.0)}, {"d", Value(dbe::DateTime(date.Days() + 0.75))}});
  t.Rows("index without value", "select orbex_fin.valor_indice(2, :d) v from dual",
         {{"d", Value(dbe::DateTime::FromParts(1990, 5, 31))}});
  t.Rows("index of null", "select orbex_fin.valor_indice(2, :d) v from dual", {{"d", Value()}});

  const auto [failing, good] = Notes(session);
  const Params failing_note{{"nota", Value(static_cast<double>(failing))}};
  const Params good_note{{"nota", Value(static_cast<double>(good))}};
  const std::string post = "BEGIN ORBEX_FIS.PKG_CONTABILIZACAO.CONTABILIZA_NOTA_SAIDA(:nota); END;";
  const std::string listing =
      "select i.codigo_empresa, i.data, i.chave, i.especie, i.documento, substr(i.descricao_erro, 1, 250) descricao "
      "from orbex_fis.inconsistencia_contabilizacao i order by i.data, i.especie, i.descricao_erro";
  t.Exec("failing posting", post, failing_note);
  t.Rows("nothing posted", "select count(*) from orbex_fis.lancamento_contabil");
  t.Rows("nothing recorded yet", listing);
  t.Exec("record", "BEGIN  ORBEX_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;");
  t.Rows("recorded", listing);
  t.Exec("clear", "BEGIN  ORBEX_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  "
                  "DELETE ORBEX_FIS.INCONSISTENCIA_CONTABILIZACAO;END;");
  t.Exec("record after clearing", "BEGIN  ORBEX_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;");
  t.Rows("none recorded", listing);
  t.Exec("good posting", post, good_note);
  t.Exec("good posting again", post, good_note);
  t.Rows("posted", "select chave, especie, documento, conta_contabil, valor, nome_usuario from "
                   "orbex_fis.lancamento_contabil order by id_lancamento");
  t.Exec("missing note", post, {{"nota", Value(99999999.0)}});
  t.Exec("clean up", "DELETE ORBEX_FIS.LANCAMENTO_CONTABIL");

  std::vector<std::string> lines = t.Lines();
  lines.insert(lines.end(), other.Lines().begin(), other.Lines().end());
  return lines;
}

TEST(SuiteOnPostgres, RoutinesGiveWhatTheyGiveOnTheFile) {
  const std::vector<std::string> file = RoutinesTranscript(SuiteEngine::Sqlite);
  const std::vector<std::string> server = RoutinesTranscript(SuiteEngine::Postgres);
  ASSERT_EQ(file.size(), server.size());
  for (size_t i = 0; i < file.size(); ++i) EXPECT_EQ(server[i], file[i]);
  // Both could agree on nothing: a few lines as they must read.
  const std::string all = [&] {
    std::string s;
    for (const auto& l : server) s += l + "\n";
    return s;
  }();
  for (const char* expected :
       {"company stays: 3.000000|", "company 99.000000: ORA-20001: Empresa 99 não cadastrada",
        "failing posting: ORA-20900: CTB_ONLINE", "none recorded: \n", "user: 'ORBEX_DEMO'|",
        "permitted: 1.000000|\n2.000000|\n3.000000|\n", "engine error: 'Registro já cadastrado.",
        "index without value: ORA-20010: Índice 2 sem valor cadastrado em 31/05/1990",
        "missing note: ORA-20020", "other session has none: NULL|", "4.000000|",
        "formats: '5 de MARÇO de 2024, TERÇA-FEIRA'|'1.234,50'|",
        "formats of another session: '5 de MARCH de 2024, TUESDAY'|'1,234.50'|"}) {
    EXPECT_NE(all.find(expected), std::string::npos) << expected << "\n" << all;
  }
}

// Two hosts handing over at the same moment: each session reads and deletes its own rows only.
TEST(SuiteOnPostgres, TwoSessionsHandingOverAtOnceKeepTheirRowsApart) {
  SuiteSession a("ORBEX_DEMO", {}, SuiteEngine::Postgres);
  SuiteSession b("ORBEX_DEMO", {}, SuiteEngine::Postgres);
  const std::string insert = "insert into orbex.orbex_session (name, c_value, n_value) values (:name, :value, :position)";
  const std::string read = "select * from orbex.orbex_session where name like '*BDE*%' order by n_value";
  for (int i = 1; i <= 3; ++i) {
    a.Exec(insert, {{"name", Value("*BDE*LANGUAGE")}, {"value", Value("a" + std::to_string(i))}, {"position", Value(i * 1.0)}});
    b.Exec(insert, {{"name", Value("*BDE*LANGUAGE")}, {"value", Value("b" + std::to_string(i))}, {"position", Value(i * 1.0)}});
  }
  auto values = [&](SuiteSession& s) {
    std::string out;
    for (const auto& r : s.Rows(read)) out += r[1].AsString() + " ";
    return out;
  };
  EXPECT_EQ(values(a), "a1 a2 a3 ");
  EXPECT_EQ(values(b), "b1 b2 b3 ");
  a.Exec("delete orbex.orbex_session where name like '*BDE*%'");
  EXPECT_EQ(values(a), "");
  EXPECT_EQ(values(b), "b1 b2 b3 ") << "one session's delete took another's rows";
  // A new connection starts with an empty table.
  SuiteSession c("ORBEX_ADMIN", {}, SuiteEngine::Postgres);
  EXPECT_EQ(values(c), "");
}

TEST(SuiteOnPostgres, QuotedValuesAreBoundNotSpliced) {
  SuiteSession s("ORBEX_DEMO", {}, SuiteEngine::Postgres);
  const std::string nasty = "O'Brien'); DELETE FROM orbex_fis.empresa; --";
  s.Exec("insert into orbex.orbex_session (name, c_value, n_value) values (:name, :value, :position)",
         {{"name", Value("*BDE*Q'uote")}, {"value", Value(nasty)}, {"position", Value(1.0)}});
  const auto rows = s.Rows("select name, c_value from orbex.orbex_session where c_value = :v", {{"v", Value(nasty)}});
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][0].AsString(), "*BDE*Q'uote");
  EXPECT_EQ(rows[0][1].AsString(), nasty);
  EXPECT_EQ(s.Scalar("select count(*) from orbex_fis.empresa").AsInteger(), 4);
}

// The login user holds no rights of its own: every table needs the role.
TEST(SuiteOnPostgres, LoginUserWithoutTheRoleReadsNoTable) {
  SuiteSession login("ORBEX_DEMO", {}, SuiteEngine::Postgres, false);
  for (const char* table : {"orbex_fis.empresa", "orbex_ven.invoice", "orbex_fin.indice_valor", "orbex.usuario_empresa",
                            "orbex.funcao_senha", "orbex.orbex_session", "orbex.empresas_permitidas"}) {
    const std::string error = ErrorOf([&] { login.Rows(std::string("select count(*) from ") + table); });
    EXPECT_NE(error.find("permission denied"), std::string::npos) << table << ": " << error;
  }
  // With the role the same session reads them, except the role passwords' hashes.
  login.Exec("SET ROLE ORBEX_USER IDENTIFIED BY " + GeneratedPostgresSuite::Get().settings.role_password);
  EXPECT_EQ(login.Scalar("select count(*) from orbex_fis.empresa").AsInteger(), 4);
  EXPECT_NE(ErrorOf([&] { login.Rows("select * from orbex.funcao_senha"); }).find("permission denied"),
            std::string::npos);
}

TEST(SuiteOnPostgres, WrongRolePasswordIsRefusedAndShownNowhere) {
  const std::string wrong = "WRONGROLEPASSWORD4242";
  const std::string right = GeneratedPostgresSuite::Get().settings.role_password;
  SuiteSession login("ORBEX_DEMO", {}, SuiteEngine::Postgres, false);
  const std::string error = ErrorOf([&] { login.Exec("SET ROLE ORBEX_USER IDENTIFIED BY " + wrong); });
  EXPECT_NE(error.find("ORA-01979"), std::string::npos) << error;
  EXPECT_EQ(error.find(wrong), std::string::npos) << error;
  EXPECT_NE(ErrorOf([&] { login.Rows("select count(*) from orbex_fis.empresa"); }).find("permission denied"),
            std::string::npos)
      << "a refused password left the role enabled";
  // A role that does not exist is refused as a wrong password is: nothing
  // tells a caller who proved nothing which roles there are.
  EXPECT_NE(ErrorOf([&] { login.Exec("SET ROLE OUTRA_FUNCAO IDENTIFIED BY " + wrong); }).find("ORA-01979"),
            std::string::npos);
  login.Exec("SET ROLE ORBEX_USER IDENTIFIED BY " + right);

  // The database keeps SCRAM's verifier, not the password, nor the file's hash of it.
  auto admin = OpenAsAdministrator("SuiteAdmin");
  auto kept = admin->GetConnection().Prepare(
      "SELECT funcao || encode(sal, 'hex') || iteracoes || encode(stored_key, 'hex') || encode(server_key, 'hex') "
      "FROM orbex_seg.verificador");
  int count = 0;
  while (kept->Step()) {
    ++count;
    EXPECT_EQ(kept->ColumnValue(0).AsString().find(right), std::string::npos);
  }
  kept.reset();
  EXPECT_EQ(count, 1);
  auto hashes = admin->GetConnection().Prepare("SELECT count(*) FROM orbex.funcao_senha");
  ASSERT_TRUE(hashes->Step());
  EXPECT_EQ(hashes->ColumnValue(0).AsInteger(), 0) << "the file's password hashes reached the server";
  hashes.reset();
  admin->Close();

  const std::string log = SharedClusterLog();
  EXPECT_EQ(log.find(wrong), std::string::npos) << "the server's log holds the wrong password";
  EXPECT_EQ(log.find(right), std::string::npos) << "the server's log holds the role password";
}

// A later front end installs its run time again when the administrator
// connects as the owner: the database's own role check must survive it, or
// the login would either never get its role or get it without a password.
TEST(SuiteOnPostgres, ALaterRunTimeKeepsTheDatabasesRoleCheck) {
  OpenAsAdministrator("SuiteOwner")->GetConnection().ExecuteScript(
      "COMMENT ON SCHEMA orasql IS 'orasql run-time functions, version 1'");
  // The Oracle dialect's first connection brings the run time up to date.
  auto owner = OpenAsAdministrator("SuiteOwner", "DIALECT=ORACLE\nSESSION ROLE=orbex_owner");
  auto version = owner->GetConnection().Prepare("SELECT obj_description(to_regnamespace('orasql'), 'pg_namespace')");
  ASSERT_TRUE(version->Step());
  EXPECT_NE(version->ColumnValue(0).AsString(), "orasql run-time functions, version 1");
  version.reset();
  owner.reset();

  SuiteSession login("ORBEX_DEMO", {}, SuiteEngine::Postgres, false);
  EXPECT_NE(ErrorOf([&] { login.Exec("SET ROLE ORBEX_USER IDENTIFIED BY WRONGROLEPASSWORD4242"); }).find("ORA-01979"),
            std::string::npos);
  login.Exec("SET ROLE ORBEX_USER IDENTIFIED BY " + GeneratedPostgresSuite::Get().settings.role_password);
  EXPECT_EQ(login.Scalar("select count(*) from orbex_fis.empresa").AsInteger(), 4);
}

// orbex-demo-db on a server: every table holds the file's rows of the same
// seed (compared in full, not counted), and the settings are private.
TEST(SuiteOnPostgres, TheServerHoldsTheFilesRowsAndPrivateSettings) {
  const GeneratedPostgresSuite& server = GeneratedPostgresSuite::Get();
  auto admin = OpenAsAdministrator("SuiteRows");
  SuiteSession file("ORBEX_DEMO", {}, SuiteEngine::Sqlite);
  const auto tables = file.NativeRows(
      "SELECT name FROM sqlite_master WHERE type = 'table' AND name LIKE '%\\_\\_%' ESCAPE '\\' ORDER BY name");
  ASSERT_GT(tables.size(), 15u);
  for (const auto& t : tables) {
    const std::string name = t[0].AsString();
    // The session's own table on the server, and the role passwords' hashes, which it keeps as verifiers.
    if (name == "ORBEX__ORBEX_SESSION" || name == "ORBEX__FUNCAO_SENHA") continue;
    std::string lower = name;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string pg_table = lower.substr(0, lower.find("__")) + "." + lower.substr(lower.find("__") + 2);
    // Every row as text, in the order of all its columns; dates and numbers written alike on both.
    auto read = [](dbe::Connection& c, const std::string& sql) {
      std::vector<std::string> rows;
      auto st = c.Prepare(sql);
      while (st->Step()) {
        std::string row;
        for (int i = 0; i < st->ColumnCount(); ++i) {
          const Value v = st->ColumnValue(i);
          char buf[64];
          if (v.IsNumber()) {
            std::snprintf(buf, sizeof buf, "%.6f", v.AsFloat());
            row += buf;
          } else if (const auto* d = v.IfDateTime()) {
            row += d->ToIso();
          } else if (const auto* text = v.IfText(); text && dbe::DateTime::FromIso(*text)) {
            row += dbe::DateTime::FromIso(*text)->ToIso();
          } else {
            row += dbe::Describe(v);
          }
          row += "|";
        }
        rows.push_back(row);
      }
      std::sort(rows.begin(), rows.end());
      return rows;
    };
    const auto on_file = read(file.Connection(), "SELECT * FROM \"" + name + "\"");
    const auto on_server = read(admin->GetConnection(), "SELECT * FROM " + pg_table);
    EXPECT_EQ(on_server.size(), on_file.size()) << pg_table;
    EXPECT_TRUE(on_server == on_file) << pg_table << " differs";
  }
  admin->Close();

  EXPECT_EQ(std::filesystem::status(server.settings_file).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  EXPECT_EQ(server.settings.server_name.find("postgres@"), std::string::npos)
      << "the settings name the administrator: " << server.settings.server_name;
  EXPECT_EQ(server.settings.server_name.find("passfile"), std::string::npos)
      << "the settings name the administrator's password file: " << server.settings.server_name;
  EXPECT_NE(server.settings.server_name.find("/orbex_suite_test_"), std::string::npos) << server.settings.server_name;
}

}  // namespace
}  // namespace testsupport
