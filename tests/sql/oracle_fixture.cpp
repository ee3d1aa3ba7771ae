// The fixture database and the suite routines it stands in for.
#include "tests/sql/oracle_fixture.h"
#include "platform/db/postgres/connection_params.h"

#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/db/data_set.h"
#include "platform/db/database.h"
#include "platform/db/driver.h"
#include "platform/sql/catalogue.h"
#include "platform/sql/oracle_translator.h"
#include "tests/support/pg_cluster.h"

namespace sqltest {

namespace {

// The suite's routines in PostgreSQL's words, under the names the front end
// calls them by (SCHEMA.PACKAGE__FUNCTION). Calls are logged in a table, and
// SYSDATE stands still, as in the SQLite fixture.
const char* const kPostgresRoutines = R"sql(
CREATE SCHEMA IF NOT EXISTS orbex; CREATE SCHEMA IF NOT EXISTS orbex_fis; CREATE SCHEMA IF NOT EXISTS orbex_fin;
CREATE SCHEMA IF NOT EXISTS orasql_fixture;
CREATE TABLE IF NOT EXISTS orasql_fixture.calls (id serial PRIMARY KEY, call text NOT NULL);
CREATE OR REPLACE FUNCTION orasql_fixture.log(c text) RETURNS void LANGUAGE sql AS $f$
  INSERT INTO orasql_fixture.calls (call) VALUES ($1) $f$;
CREATE OR REPLACE FUNCTION orasql.sysdate() RETURNS timestamp LANGUAGE sql STABLE AS $f$
  SELECT TIMESTAMP '2024-03-15 10:20:30' $f$;
CREATE OR REPLACE FUNCTION orbex.pkg_orbex__get_empresa() RETURNS numeric LANGUAGE sql STABLE AS $f$
  SELECT CAST(COALESCE(NULLIF(current_setting('orasql_fixture.empresa', true), ''), '1') AS numeric) $f$;
CREATE OR REPLACE FUNCTION orbex.pkg_orbex__set_empresa(e numeric) RETURNS void LANGUAGE plpgsql AS $f$
BEGIN
  PERFORM set_config('orasql_fixture.empresa', CAST(e AS text), false);
  PERFORM orasql_fixture.log('SET_EMPRESA(' || CAST(trim_scale(e) AS text) || ')');
END $f$;
CREATE OR REPLACE FUNCTION orbex.set_nls_parameters() RETURNS void LANGUAGE sql AS $f$
  SELECT orasql_fixture.log('SET_NLS_PARAMETERS') $f$;
CREATE OR REPLACE FUNCTION orbex.pkg_erro__mensagem_erro(m text) RETURNS text LANGUAGE sql STRICT AS $f$
  SELECT 'Mensagem: ' || $1 $f$;
CREATE OR REPLACE FUNCTION orbex_fis.pkg_inconsistencia_contabil__grava_inconsistencia() RETURNS void LANGUAGE sql AS $f$
  SELECT orasql_fixture.log('GRAVA_INCONSISTENCIA') $f$;
CREATE OR REPLACE FUNCTION orbex_fis.pkg_inconsistencia_contabil__zera_inconsistencia() RETURNS void LANGUAGE sql AS $f$
  SELECT orasql_fixture.log('ZERA_INCONSISTENCIA') $f$;
-- The index value of a currency on a date: 5 plus the day of the month in hundredths (a stand-in curve).
CREATE OR REPLACE FUNCTION orbex_fin.valor_indice(moeda numeric, data timestamp) RETURNS numeric
LANGUAGE sql IMMUTABLE STRICT AS $f$ SELECT $1 + CAST(EXTRACT(DAY FROM $2) AS numeric) / 100 $f$;
CREATE OR REPLACE FUNCTION orbex.pkg_teste__falha() RETURNS void LANGUAGE plpgsql AS $f$
BEGIN
  RAISE EXCEPTION 'ORA-20001: falha de teste';
END $f$;
)sql";

// The URL with another database in its path.
std::string WithDatabase(const std::string& url, const std::string& database) {
  return dbe::postgres::ServerNameWithDatabase(url, database);
}

// A connection to the cluster's own database, for making and dropping the fixtures' databases.
dbe::Connection& Admin() {
  static dbe::Database* admin = [] {
    auto* db = new dbe::Database();
    db->SetDatabaseName("orasql_fixture_admin");
    db->SetDriverName("POSTGRESQL");
    db->SetParamsText("SERVER NAME=" + testsupport::SharedPostgresUrl());
    db->Open();
    // The test programs that run at once share the role, and so its password.
    db->GetConnection().ExecuteScript(
        "DO $$ BEGIN CREATE ROLE orbex_teste LOGIN SUPERUSER; EXCEPTION WHEN duplicate_object THEN NULL; END $$; "
        "ALTER ROLE orbex_teste PASSWORD '" + testsupport::SharedLoginPassword() + "'");
    return db;
  }();
  return admin->GetConnection();
}

}  // namespace

const char* EngineName(Engine engine) { return engine == Engine::Sqlite ? "Sqlite" : "Postgres"; }

std::vector<Engine> Engines() { return {Engine::Sqlite, Engine::Postgres}; }

std::string SourceDir() {
  const char* dir = std::getenv("ORBEX_SOURCE_DIR");
  return dir ? dir : ".";
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string RowText(dbe::DataSet& data) {
  std::string row;
  for (int i = 0; i < data.FieldCount(); ++i) {
    if (i) row += " | ";
    row += dbe::Describe(data.Fields(i).AsVariant());
  }
  return row;
}

OracleFixture::OracleFixture(Engine engine, bool load_schema)
    : engine_(engine),
      // Fixtures of both engines may be open at once: the names tell their databases apart.
      name_(engine == Engine::Sqlite ? "Data_Base" : "Data_Base_Postgres"),
      calls_(std::make_shared<std::vector<std::string>>()),
      company_(std::make_shared<double>(1)) {
  orasql::RegisterOracleDialect();
  using orasql::Routine;
  using orasql::SqlType;
  auto& catalogue = orasql::Catalogue::Instance();
  catalogue.Register(Routine{"ORBEX.PKG_ORBEX.GET_EMPRESA", SqlType::Number, false, 0, 0});
  catalogue.Register(Routine{"ORBEX.PKG_ORBEX.SET_EMPRESA", SqlType::Unknown, true, 1, 1});
  catalogue.Register(Routine{"ORBEX.SET_NLS_PARAMETERS", SqlType::Unknown, true, 0, 0});
  catalogue.Register(Routine{"ORBEX.PKG_ERRO.MENSAGEM_ERRO", SqlType::Text, false, 1, 1});
  catalogue.Register(Routine{"ORBEX_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA", SqlType::Unknown, true, 0, 0});
  catalogue.Register(Routine{"ORBEX_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA", SqlType::Unknown, true, 0, 0});
  catalogue.Register(Routine{"ORBEX_FIN.VALOR_INDICE", SqlType::Number, false, 2, 2});
  catalogue.Register(Routine{"ORBEX.PKG_TESTE.FALHA", SqlType::Unknown, true, 0, 0});
  db_ = std::make_unique<dbe::Database>();
  db_->SetDatabaseName(name_);
  if (engine == Engine::Sqlite) {
    db_->SetDriverName("SQLITE");
    db_->SetParamsText("DATABASE=:memory:\nDIALECT=ORACLE\nUSER NAME=orbex_teste");
    db_->Open();
    RegisterRoutines();
  } else {
    static int count = 0;
    pg_database_ = "orasql_fixture_" + std::to_string(getpid()) + "_" + std::to_string(++count);
    Admin().ExecuteScript("DROP DATABASE IF EXISTS " + pg_database_);
    Admin().ExecuteScript("CREATE DATABASE " + pg_database_ + " OWNER orbex_teste");
    db_->SetDriverName("POSTGRESQL");
    db_->SetParamsText("SERVER NAME=" + WithDatabase(testsupport::SharedPostgresUrl(), pg_database_) +
                       "\nUSER NAME=orbex_teste\nPASSWORD=" + testsupport::SharedLoginPassword() + "\nDIALECT=ORACLE");
    db_->Open();
    CreatePostgresRoutines();
  }
  if (load_schema) RunScript(SourceDir() + "/tests/sql/fixture/schema.sql");
}

OracleFixture::~OracleFixture() {
  db_.reset();
  if (!pg_database_.empty()) Admin().ExecuteScript("DROP DATABASE IF EXISTS " + pg_database_ + " WITH (FORCE)");
}

void OracleFixture::CreatePostgresRoutines() { Connection().ExecuteScript(kPostgresRoutines); }

std::vector<std::string>& OracleFixture::Calls() {
  if (engine_ == Engine::Postgres) {
    calls_->clear();
    auto rows = Connection().Prepare("SELECT call FROM orasql_fixture.calls ORDER BY id");
    while (rows->Step()) calls_->push_back(rows->ColumnValue(0).AsString());
  }
  return *calls_;
}

void OracleFixture::RegisterRoutines() {
  using dbe::Value;
  dbe::Connection& c = Connection();
  auto calls = calls_;
  auto company = company_;
  // The suite's database replaces the server clock; the fixture's stands still, so results can be compared.
  c.RegisterFunction("ORASQL_SYSDATE", 0, [](const std::vector<Value>&) {
    return Value(dbe::DateTime::FromParts(2024, 3, 15, 10, 20, 30));
  }, true);
  c.RegisterFunction("ORBEX__PKG_ORBEX__GET_EMPRESA", 0, [company](const std::vector<Value>&) { return Value(*company); });
  c.RegisterFunction("ORBEX__PKG_ORBEX__SET_EMPRESA", 1, [calls, company](const std::vector<Value>& a) {
    *company = a[0].AsFloat();
    calls->push_back("SET_EMPRESA(" + dbe::Describe(a[0]) + ")");
    return Value();
  });
  c.RegisterFunction("ORBEX__SET_NLS_PARAMETERS", 0, [calls](const std::vector<Value>&) {
    calls->push_back("SET_NLS_PARAMETERS");
    return Value();
  });
  c.RegisterFunction("ORBEX__PKG_ERRO__MENSAGEM_ERRO", 1, [](const std::vector<Value>& a) {
    return a[0].IsNull() ? Value() : Value("Mensagem: " + a[0].AsString());
  });
  c.RegisterFunction("ORBEX_FIS__PKG_INCONSISTENCIA_CONTABIL__GRAVA_INCONSISTENCIA", 0, [calls](const std::vector<Value>&) {
    calls->push_back("GRAVA_INCONSISTENCIA");
    return Value();
  });
  c.RegisterFunction("ORBEX_FIS__PKG_INCONSISTENCIA_CONTABIL__ZERA_INCONSISTENCIA", 0, [calls](const std::vector<Value>&) {
    calls->push_back("ZERA_INCONSISTENCIA");
    return Value();
  });
  // The index value of a currency on a date: 5 plus the day of the month in hundredths (a stand-in curve).
  c.RegisterFunction("ORBEX_FIN__VALOR_INDICE", 2, [](const std::vector<Value>& a) {
    if (a[0].IsNull() || a[1].IsNull()) return Value();
    auto date = dbe::DateTime::FromIso(a[1].AsString());
    if (!date) throw std::invalid_argument("valor_indice: not a date");
    return Value(a[0].AsFloat() + date->Decode().day / 100.0);
  }, true);
  c.RegisterFunction("ORBEX__PKG_TESTE__FALHA", 0, [calls](const std::vector<Value>&) -> Value {
    calls->push_back("FALHA");
    throw std::runtime_error("ORA-20001: falha de teste");
  });
}

void OracleFixture::Exec(const std::string& sql) {
  dbe::Query q;
  q.SetDatabaseName(name_);
  q.SQL().SetText(sql);
  q.ExecSQL();
}

std::vector<std::string> OracleFixture::Rows(const std::string& sql) {
  dbe::Query q;
  q.SetDatabaseName(name_);
  q.SQL().SetText(sql);
  q.Open();
  std::vector<std::string> rows;
  for (q.First(); !q.Eof(); q.Next()) rows.push_back(RowText(q));
  return rows;
}

std::vector<std::string> OracleFixture::Fields(const std::string& sql) {
  dbe::Query q;
  q.SetDatabaseName(name_);
  q.SQL().SetText(sql);
  q.Open();
  std::vector<std::string> fields;
  for (int i = 0; i < q.FieldCount(); ++i)
    fields.push_back(q.Fields(i).FieldName() + ":" + dbe::FieldTypeName(q.Fields(i).DataType()));
  return fields;
}

void OracleFixture::RunScript(const std::string& path) {
  std::string text = ReadFile(path);
  std::string statement;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("--", 0) == 0) continue;
    statement += line + "\n";
    size_t end = line.find_last_not_of(" \t\r");
    if (end != std::string::npos && line[end] == ';') {
      statement.erase(statement.find_last_of(';'));
      Exec(statement);
      statement.clear();
    }
  }
}

}  // namespace sqltest
