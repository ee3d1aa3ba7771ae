// The forms tests' database and exception log.
#include "tests/forms/suite_fixture.h"

#include <QApplication>
#include <QTest>
#include <memory>

#include "platform/ui/application.h"
#include "platform/ui/test_kit.h"
#include "suite_db/demo/demo_generator.h"
#include "suite_db/suite_database.h"
#include "tests/support/temp_dir.h"

namespace formstest {

// Selects natures of operation whose operacao is 'S' and whose tipo_natureza is 'EI', as the
// columns Código and Descrição, ordered by code.
const char* const kNaturezas =
    "SELECT /*PRG #7317*/ trunc(O.codigo_natureza_operacao) \"Código\", O.nome \"Descrição\"   FROM "
    "orbex_mat.natureza_operacao O  WHERE O.operacao = 'S'    AND O.tipo_natureza = 'EI'  ORDER BY "
    "O.codigo_natureza_operacao ";

dbe::Database& SuiteDatabase() {
  static testsupport::TempDir dir;
  // These function-local statics build the database once per test program, on the first call; dir
  // is constructed first, so it is destroyed after the database that uses its files.
  static std::unique_ptr<dbe::Database> database = [] {
    suitedb::Install();
    suitedb::demo::DemoOptions options;
    options.out = dir.File("suite.db");
    options.settings = dir.File("suite_db.conf");
    options.invoices = 10;
    options.seed = 3;
    suitedb::demo::GenerateDemoDatabase(options);
    const dbe::DatabaseHandle handle =
        suitedb::OpenSuiteDatabase({"SERVER NAME=" + options.out.string(), "USER NAME=ORBEX_DEMO"});
    auto db = std::make_unique<dbe::Database>();
    // The module reaches the database through the component named "Data_Base".
    db->SetDatabaseName("Data_Base");
    db->SetHandle(handle);
    return db;
  }();
  return *database;
}

ExceptionLog::ExceptionLog() {
  // The handler captures this, so the destructor must clear it; a second live log replaces the
  // first one's handler, and either destructor then clears it for both.
  ui::Application::Instance().OnException = [this](ui::Component*, const std::exception& e) {
    messages.push_back(e.what());
  };
}

ExceptionLog::~ExceptionLog() { ui::Application::Instance().OnException = nullptr; }

void Activate(ui::Form& form) {
  QApplication::setActiveWindow(form.Widget());
  (void)QTest::qWaitForWindowActive(form.Widget(), 2000);
  ui::test::Settle();
}

}  // namespace formstest
