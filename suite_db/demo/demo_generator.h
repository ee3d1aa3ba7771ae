// orbex-demo-db's engine: creates a suite database with the data of an
// export business at a chosen scale, the same for the same seed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace suitedb::demo {

struct DemoOptions {
  std::filesystem::path out;  ///< the database file to create (replaced when it exists)
  long long invoices = 1000;
  std::uint64_t seed = 1;
  /// Settings file written for the database (server name, user, passwords).
  /// Passwords already in it are kept, so regenerating gives the same file.
  std::filesystem::path settings;
  std::string user_name = "ORBEX_DEMO";
};

struct DemoSummary {
  std::map<std::string, long long> rows;  ///< rows written per table
  std::filesystem::path settings;
  double seconds = 0;
};

/// Creates the database. Throws (dbe::DatabaseError, std::runtime_error)
/// on failure, leaving no half-made file at `out`.
DemoSummary GenerateDemoDatabase(const DemoOptions& options);

}  // namespace suitedb::demo
