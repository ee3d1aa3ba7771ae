// The lookup dialogs' test fixture.
#include "tests/lookups/lookups_fixture.h"

#include <QApplication>
#include <QTest>

#include "platform/db/driver.h"
#include "platform/ui/application.h"

namespace lookupstest {

void CreateProducts(dbe::Database& database) {
  // Rows 3 and 5 have ATIVO 0; all the others have 1.
  database.GetConnection().ExecuteScript(
      "CREATE TABLE PRODUTO (CODIGO INTEGER, NOME TEXT, ATIVO INTEGER);"
      "INSERT INTO PRODUTO VALUES (1, 'Arroz', 1), (2, 'Feijao', 1), (3, 'Farinha', 0),"
      " (4, 'Milho', 1), (5, 'Aveia', 0), (6, 'Trigo', 1);");
}

ExceptionLog::ExceptionLog() {
  ui::Application::Instance().OnException = [this](ui::Component*, const std::exception& e) {
    messages.push_back(e.what());
  };
}

ExceptionLog::~ExceptionLog() {
  ui::Application::Instance().OnException = nullptr;
}

void LookupsTest::SetUp() {
  db.SetDatabaseName("Data_Base");
  db.SetDriverName("SQLITE");
  // An in-memory SQLite database, so each SetUp starts empty and creates PRODUTO anew.
  db.SetParamsText("DATABASE=:memory:");
  db.Open();
  CreateProducts(db);
}

void LookupsTest::TearDown() {
  // An Open that failed before its dialog showed leaves its action waiting: drain it.
  while (ui::test::PendingModalActions() > 0) {
    // Each throwaway modal form lets one waiting action run and end its loop; the loop stops when
    // none are left waiting.
    ui::Owned<ui::Form> drain(ui::Create<ui::Form>(nullptr));
    drain->ShowModal();
  }
  // FlushReleases runs only after the drain, once no modal loop is left.
  ui::Application::Instance().FlushReleases();
}

void LookupsTest::WhileModal(ui::Form& form, std::function<void()> action) {
  ui::test::WhileModal([&form, action](ui::Form& modal) {
    // A loop belonging to another form is cancelled at once, so it cannot hang the test.
    if (&modal != &form) {
      ADD_FAILURE() << "the action ran in another modal form";
      modal.SetModalResult(ui::mrCancel);
      return;
    }
    // The dialog is made active before the action so that keys and focus reach it; the result of
    // the wait is ignored.
    QApplication::setActiveWindow(form.Widget());
    (void)QTest::qWaitForWindowActive(form.Widget(), 2000);
    ui::test::Settle();
    action();
    if (form.GetModalResult() == ui::mrNone) {
      ADD_FAILURE() << "the action left the dialog open";
      // Cancelling ends the modal loop, so Open returns instead of waiting.
      form.SetModalResult(ui::mrCancel);
    }
  });
}

void LookupsTest::AsHandler(const std::function<void()>& action) {
  // The action is dispatched with a null component; Settle then processes whatever the action
  // queued.
  ui::Dispatch(nullptr, action);
  ui::test::Settle();
}

}  // namespace lookupstest
