// Installing the suite database's front end, driver alias and packages.
#include "suite_db/suite_database.h"

#include <mutex>

#include "platform/db/database_error.h"
#include "suite_db/routines.h"

namespace suitedb {
namespace {

/// Sits in front of the Oracle front end so that every new connection of
/// that dialect also gets the suite's packages (the engine calls
/// PrepareConnection once per connection).
class SuiteTranslator : public dbe::StatementTranslator {
 public:
  explicit SuiteTranslator(std::shared_ptr<dbe::StatementTranslator> inner) : inner_(std::move(inner)) {}
  std::string Dialect() const override { return inner_->Dialect(); }
  std::shared_ptr<const dbe::Translation> Translate(std::string_view text, dbe::Connection& connection) override {
    return inner_->Translate(text, connection);
  }
  void PrepareConnection(dbe::Connection& connection) override {
    inner_->PrepareConnection(connection);
    RegisterRoutines(connection);
  }

 private:
  std::shared_ptr<dbe::StatementTranslator> inner_;
};

std::shared_ptr<dbe::StatementTranslator> MakeOracleFrontEnd();

}  // namespace

void Install() {
  static std::once_flag once;
  std::call_once(once, [] {
    auto& engine = dbe::Engine::Instance();
    engine.RegisterTranslator(std::make_shared<SuiteTranslator>(MakeOracleFrontEnd()));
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

}  // namespace suitedb

// The Oracle front end comes from platform/sql.
#ifdef SUITEDB_HAS_ORASQL
#include "platform/sql/translator.h"
namespace suitedb {
namespace {
std::shared_ptr<dbe::StatementTranslator> MakeOracleFrontEnd() { return std::make_shared<orasql::Translator>(); }
}  // namespace
}  // namespace suitedb
#else
namespace suitedb {
namespace {
std::shared_ptr<dbe::StatementTranslator> MakeOracleFrontEnd() {
  throw dbe::DatabaseError(dbe::kErrUnknownDriver, "the Oracle front end is not part of this build");
}
}  // namespace
}  // namespace suitedb
#endif
