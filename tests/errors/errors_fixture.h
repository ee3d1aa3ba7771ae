// A generated suite database (one per test program) and, for each test, the
// module's database "Data_Base" adopting a fresh connection to it, with the
// error dialog created and installed as the application's exception handler.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "errors/U_Erro.h"
#include "platform/db/database.h"
#include "platform/db/value.h"
#include "platform/ui/test_kit.h"

namespace errorstest {

class ErroTest : public ::testing::Test {
 public:
  void SetUp() override;
  void TearDown() override;

  /// Runs one Oracle statement on "Data_Base".
  void Exec(const std::string& sql);
  /// First column of the first row (Null when none).
  dbe::Value Scalar(const std::string& sql);
  /// Raises `action`'s error as a form's handler would: through the dispatcher.
  void FailInHandler(const std::function<void()>& action);
  /// The online posting of an outgoing note (fails with CTB_ONLINE when the note has problems).
  void ContabilizaNota(double sequencial);
  /// Sets the session's current company.
  void SetEmpresa(double codigo);
  /// A folder for pictures and files the tests leave for people to look at.
  static std::string OutputDir();

  /// Statements run since the test began, each as its lines joined.
  std::vector<std::string> statements;
  dbe::DatabaseHandle handle = 0;
  dbe::Database Data_Base;
  ui::test::ScriptedDialogs dialogs;
};

}  // namespace errorstest
