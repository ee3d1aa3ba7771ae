// Installing the suite database's front end, driver alias and packages.
#include "suite_db/suite_database.h"

#include <cctype>
#include <mutex>
#include <stdexcept>

#include "platform/db/database_error.h"
#include "platform/sql/catalogue.h"
#include "platform/sql/oracle_translator.h"
#include "suite_db/postgres_suite.h"
#include "suite_db/routines.h"

namespace suitedb {
namespace {

orasql::SqlType ToSqlType(dbe::FieldType type) {
  switch (type) {
    case dbe::FieldType::String:
      return orasql::SqlType::Text;
    case dbe::FieldType::Integer:
    case dbe::FieldType::Float:
      return orasql::SqlType::Number;
    case dbe::FieldType::DateTime:
      return orasql::SqlType::Date;
    default:
      return orasql::SqlType::Unknown;
  }
}

/// Tells the front end the names, argument counts and result types of the
/// routines, so that it can resolve them in statements.
void DescribeRoutinesToFrontEnd() {
  for (const Routine& r : SuiteRoutines()) {
    if (r.oracle_name.empty()) continue;  // the front end's own hooks (SET ROLE, SYSDATE, USER)
    orasql::Catalogue::Instance().Register(
        orasql::Routine{r.oracle_name, r.procedure ? orasql::SqlType::Unknown : ToSqlType(r.result),
                        r.procedure, r.arg_count, r.arg_count});
  }
}

}  // namespace

void Install(std::shared_ptr<dbe::StatementTranslator> front_end) {
  static std::once_flag once;
  std::call_once(once, [&front_end] {
    auto& engine = dbe::Engine::Instance();
    if (front_end) {
      engine.RegisterTranslator(front_end);
    } else {
      orasql::RegisterOracleDialect();
    }
    DescribeRoutinesToFrontEnd();
    // Every connection gets the packages, each with a session state of its own;
    // they replace the front end's default SYSDATE, USER and SET ROLE.
    engine.AddConnectionHook(
        [](dbe::Connection& connection, const dbe::ParameterList&) {
          // The packages are functions the program registers on SQLite; a
          // server's database holds its own (a PostgreSQL connection cannot call back).
          if (connection.NativeDialect() == "SQLITE") RegisterRoutines(connection);
        });
    engine.RegisterDriverAlias(kDriverName, "SQLITE", dbe::ParameterList{"DIALECT=ORACLE"});
  });
}

dbe::DatabaseHandle OpenSuiteDatabase(const dbe::ParameterList& params, dbe::Session* session) {
  Install();
  auto& engine = dbe::Engine::Instance();
  return engine.OpenConnection(session ? *session : engine.DefaultSession(), kDriverName, params);
}

Target TargetOf(dbe::DatabaseHandle handle, dbe::Session* session) {
  auto& engine = dbe::Engine::Instance();
  dbe::Connection& connection = engine.ConnectionFor(handle, session ? *session : engine.DefaultSession());
  return Target{connection, engine.TranslatorFor(handle)};
}

void EnableApplicationRole(dbe::DatabaseHandle handle, const std::string& role_password, dbe::Session* session) {
  Target target = TargetOf(handle, session);
  if (target.connection.NativeDialect() != "POSTGRESQL") return;
  if (role_password.empty()) {
    throw std::runtime_error(
        "ROLE PASSWORD is not set: on a database server the tables are read through the role ORBEX_USER; "
        "give it in the settings file or in ORBEX_ROLE_PASSWORD");
  }
  // The statement is written as the module writes it, the password as a word;
  // anything else could change the statement (and a parse error would quote it).
  for (char c : role_password) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '$' && c != '#')
      throw std::runtime_error("ROLE PASSWORD holds characters other than letters, digits, '_', '$' and '#'");
  }
  RunOracle(target, "SET ROLE ORBEX_USER IDENTIFIED BY " + role_password);
}

}  // namespace suitedb
