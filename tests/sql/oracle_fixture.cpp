// The fixture database and the suite routines it stands in for.
#include "tests/sql/oracle_fixture.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/db/data_set.h"
#include "platform/db/driver.h"
#include "platform/sql/catalogue.h"
#include "platform/sql/oracle_translator.h"

namespace sqltest {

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

OracleFixture::OracleFixture(const std::string& path, const std::string& name, bool load_schema)
    : name_(name),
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
  db_->SetDatabaseName(name);
  db_->SetDriverName("SQLITE");
  db_->SetParamsText("DATABASE=" + path + "\nDIALECT=ORACLE\nUSER NAME=orbex_teste");
  db_->Open();
  RegisterRoutines();
  if (load_schema) RunScript(SourceDir() + "/tests/sql/fixture/schema.sql");
}

OracleFixture::~OracleFixture() = default;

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
