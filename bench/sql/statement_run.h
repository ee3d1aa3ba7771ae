// What the front end's benchmarks share: reading the statement files of the
// source tree, running a prepared statement to its end, and a script on the
// benchmarks' PostgreSQL server.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/db/driver.h"

namespace benchsql {

/// The source tree ($ORBEX_SOURCE_DIR, else the one the program was built from).
std::filesystem::path SourceDir();
/// A whole file as text.
std::string Read(const std::filesystem::path& path);
/// Resets `st` and binds `params` by name.
void Bind(dbe::Statement& st, const std::vector<std::pair<std::string, dbe::Value>>& params);
/// Binds `params` by name, steps every row and reads every column; returns the rows.
long long Run(dbe::Statement& st, const std::vector<std::pair<std::string, dbe::Value>>& params);
/// Runs `script` on the PostgreSQL server `url` natively (as its administrator:
/// dropping a benchmark's database at the end).
void ExecuteOnServer(const std::string& url, const std::string& script);

}  // namespace benchsql
