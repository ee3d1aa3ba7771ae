// The forms tests' database: a small demo suite database made once per
// test program and adopted by the "Data_Base" component of the default
// session, as the module has it after DBSync; and the capture of what the
// application's exception handler receives.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/db/database.h"
#include "platform/ui/form.h"

namespace formstest {

/// The demo database (natures of operation from the suite's reference data).
dbe::Database& SuiteDatabase();

/// The statement of the export-sales filter form's nature-of-operation lookup.
extern const char* const kNaturezas;

/// Records every exception that reaches the application's handler while alive.
class ExceptionLog {
 public:
  ExceptionLog();
  ~ExceptionLog();
  std::vector<std::string> messages;
};

/// Makes `form`'s window the active one (inside a modal loop too).
void Activate(ui::Form& form);

}  // namespace formstest
