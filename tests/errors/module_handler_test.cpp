// The module's load and hand-over put the error dialog in place: F_Erro is a
// shared instance, and DBSync makes its Translate the exception handler,
// replacing what was installed before; LibExit gives the earlier one back.
#include <gtest/gtest.h>

#include <stdexcept>

#include "errors/U_Erro.h"
#include "module/ModuleLifecycle.h"
#include "module/SharedInstances.h"
#include "platform/ui/application.h"
#include "platform/ui/test_kit.h"
#include "tests/module/module_fixture.h"

namespace {

TEST(ModuleErrorHandler, DBSyncInstallsTranslateOfTheSharedDialog) {
  moduletest::SuiteFiles::Get();
  orbex::ModuleStartup();
  ASSERT_NE(orbex::F_Erro, nullptr);
  moduletest::HostConnection host;
  ui::test::ScriptedDialogs dialogs;
  int earlier_handler = 0;
  ui::Application::Instance().OnException = [&](ui::Component*, const std::exception&) { ++earlier_handler; };
  orbex::DBSync(host.Handle());

  std::string shown;
  ui::test::WhileModal([&](ui::Form& form) {
    EXPECT_EQ(&form, orbex::F_Erro);
    shown = orbex::F_Erro->Memo1->Text();
    ui::test::ClickMouse(*orbex::F_Erro->SpeedButton1);
  });
  ui::Dispatch(nullptr, [] { throw std::runtime_error("ORA-01722: invalid number"); });
  EXPECT_EQ(earlier_handler, 0);
  EXPECT_EQ(shown, "Número inválido. Verifique os valores numéricos informados.");

  orbex::ModuleShutdown();
  EXPECT_EQ(orbex::F_Erro, nullptr);
  ui::Dispatch(nullptr, [] { throw std::runtime_error("depois do LibExit"); });
  EXPECT_EQ(earlier_handler, 1) << "the handler installed before DBSync is back";
  EXPECT_TRUE(dialogs.messages.empty());
  ui::Application::Instance().OnException = nullptr;
  orbex::ModuleUnload();
}

}  // namespace
