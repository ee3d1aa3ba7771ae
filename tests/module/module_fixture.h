// A generated suite database with its settings, and a host connection in the
// engine's default session, as orbex-host opens it.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "tests/support/temp_dir.h"

namespace moduletest {

/// A small demo database made once per test program; ORBEX_SETTINGS points
/// at its settings file so the module reads its installation settings there.
struct SuiteFiles {
  static const SuiteFiles& Get();
  std::string database;
  std::string settings;
};

/// The host's side: its own connection and a database component on it.
class HostConnection {
 public:
  HostConnection();
  ~HostConnection();
  dbe::DatabaseHandle Handle() const { return handle_; }
  dbe::Connection& Connection();
  /// Writes session rows (name as given, value, position).
  void AddSessionRow(const std::string& name, const std::string& value, double position);
  void Exec(const std::string& oracle_sql);
  /// First column of the first row, Null when none.
  dbe::Value Scalar(const std::string& oracle_sql);

 private:
  dbe::DatabaseHandle handle_ = 0;
  dbe::Database database_;
};

}  // namespace moduletest
