// The lookup dialogs' test fixture: a native SQLite database named
// "Data_Base" with a table of products (some inactive), the capture of what
// the application's exception handler receives, and a way to act inside a
// dialog's modal loop.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/db/database.h"
#include "platform/ui/form.h"
#include "platform/ui/test_kit.h"

namespace lookupstest {

using Lines = std::vector<std::string>;

/// PRODUTO (CODIGO, NOME, ATIVO): 1 Arroz, 2 Feijao, 3 Farinha (inactive),
/// 4 Milho, 5 Aveia (inactive), 6 Trigo.
void CreateProducts(dbe::Database& database);

/// Records every exception that reaches the application's handler while alive.
class ExceptionLog {
 public:
  ExceptionLog();
  ~ExceptionLog();
  std::vector<std::string> messages;
};

class LookupsTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  /// Runs `action` inside the next modal loop of `form` (fails the test when
  /// another form's loop takes it); a dialog the action leaves open is
  /// cancelled and the test fails.
  static void WhileModal(ui::Form& form, std::function<void()> action);
  /// Runs `action` as an event handler does: failures go to the
  /// application's handler, a silent abort is dropped.
  static void AsHandler(const std::function<void()>& action);

  dbe::Database db;
  ExceptionLog errors;
  ui::test::ScriptedDialogs dialogs;
};

}  // namespace lookupstest
