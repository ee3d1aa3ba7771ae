// The demo database, start to finish: a private temporary file filled in one
// transaction, then renamed into place; the settings file beside it.
#include "suite_db/demo/demo_generator.h"

#include <stdlib.h>

#include <chrono>
#include <random>
#include <stdexcept>

#include "platform/db/database_error.h"
#include "suite_db/demo/demo_world.h"
#include "suite_db/postgres_suite.h"
#include "suite_db/resources.h"
#include "suite_db/schema.h"
#include "suite_db/settings.h"
#include "suite_db/suite_database.h"

namespace suitedb::demo {
namespace {

/// 29 capital letters and digits, as the suite's role passwords are, from
/// the system's random source (never from the seed: the seed is no secret).
/// It begins with a letter: the module writes it unquoted after IDENTIFIED
/// BY, where Oracle reads it as an identifier.
std::string RandomPassword() {
  static const char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::random_device device;
  std::string out;
  out += kChars[device() % 26];
  for (int i = 1; i < 29; ++i) out += kChars[device() % 36];
  return out;
}

/// Closes the connection whatever happens.
struct HandleGuard {
  dbe::DatabaseHandle handle;
  ~HandleGuard() {
    if (dbe::Engine::Instance().IsOpen(handle)) dbe::Engine::Instance().CloseConnection(handle);
  }
};

void RemoveFile(const std::filesystem::path& p) {
  std::error_code ec;
  std::filesystem::remove(p, ec);
  std::filesystem::remove(p.string() + "-journal", ec);
}

/// Writes the database file `out` (through a private ".part" file renamed into place).
void WriteDemoFile(const std::filesystem::path& out, const DemoOptions& options, const Settings& settings,
                   DemoSummary& summary) {
  if (!std::filesystem::is_directory(out.parent_path())) {
    throw std::runtime_error("the folder '" + out.parent_path().string() +
                             "' for the database does not exist");
  }
  const std::filesystem::path temp = out.string() + ".part";
  RemoveFile(temp);
  try {
    dbe::ParameterList params{"DATABASE=" + temp.string(), "CREATE=TRUE", "USER NAME=" + options.user_name};
    HandleGuard guard{OpenSuiteDatabase(params)};
    Target target = TargetOf(guard.handle);
    // A bulk load into a file nobody else sees yet: no need to sync every page.
    target.connection.ExecuteScript("PRAGMA synchronous=OFF; PRAGMA cache_size=-65536;");

    World world(target, options.seed);
    world.invoices = options.invoices;
    world.first_day = dbe::DateTime::FromParts(2024, 1, 1);
    world.days = 548;  // eighteen months
    world.first_value_day = AddDays(world.first_day, -120);
    world.value_days = world.days + 120 + 90;

    target.connection.BeginAtomic();
    CreateTables(target);
    LoadReferenceData(target);
    // The salt follows the seed, so the same seed and settings give the same file.
    SetRolePassword(target, "ORBEX_USER", settings.role_password,
                    "orbex-demo-" + std::to_string(options.seed));
    WriteMasterData(world);
    WriteSales(world);
    CreateIndexesAndViews(target);
    target.connection.CommitAtomic();
    target.connection.ExecuteScript("ANALYZE");
    summary.rows = world.rows;
  } catch (...) {
    RemoveFile(temp);
    throw;
  }
  RemoveFile(out);
  std::filesystem::rename(temp, out);
}

/// A folder only this user may enter, removed with everything in it.
struct PrivateFolder {
  std::filesystem::path path;
  PrivateFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "orbex-demo.XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder for the demo");
    path = pattern;
  }
  ~PrivateFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

/// The demo on a PostgreSQL server: the same rows as the file of the same
/// seed (made first in a private temporary file), copied in bulk, with a
/// login role for every demo user.
void WriteDemoServer(const std::string& server, const DemoOptions& options, const Settings& settings,
                     DemoSummary& summary) {
  CheckPostgresServer(server);  // before the rows are made: an unreachable server is told at once
  PrivateFolder folder;
  WriteDemoFile(folder.path / "suite.db", options, settings, summary);
  PostgresSuiteLoad load;
  load.admin_server = server;
  load.source = folder.path / "suite.db";
  const TsvTable users = ParseTsv(Resource("data/demo/orbex.usuario.tsv"), "data/demo/orbex.usuario.tsv");
  bool settings_user_listed = false;
  for (const auto& row : users.rows) {
    if (!row.empty() && row[0]) {
      load.logins.push_back({*row[0], settings.password});
      settings_user_listed = settings_user_listed || dbe::SameName(*row[0], settings.user_name);
    }
  }
  if (!settings_user_listed) load.logins.push_back({settings.user_name, settings.password});
  load.role_passwords.push_back({"ORBEX_USER", settings.role_password});
  const PostgresSuiteSummary copied = LoadSuiteIntoPostgres(load);
  summary.rows = copied.rows;
}

}  // namespace

DemoSummary GenerateDemoDatabase(const DemoOptions& options) {
  if (options.invoices < 0) throw std::invalid_argument("the number of invoices cannot be negative");
  const auto started = std::chrono::steady_clock::now();
  Install();

  const bool on_server = IsPostgresServer(options.out.string());
  if (on_server && options.settings.empty())
    throw std::invalid_argument("a database on a server needs a settings file to write (--settings FILE)");
  // Passwords already in the settings file are kept; missing ones are made.
  Settings settings = LoadSettings(options.settings);
  if (settings.role_password.empty()) settings.role_password = RandomPassword();
  if (settings.password.empty()) settings.password = RandomPassword();
  settings.user_name = options.user_name;
  DemoSummary summary;
  if (on_server) {
    settings.server_name = ServerNameWithoutLogin(options.out.string());
    WriteDemoServer(options.out.string(), options, settings, summary);
  } else {
    const std::filesystem::path out = std::filesystem::absolute(options.out);
    settings.server_name = out.string();
    WriteDemoFile(out, options, settings, summary);
  }
  if (!options.settings.empty()) {
    WriteSettings(options.settings, settings);
    summary.settings = options.settings;
  }
  summary.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  return summary;
}

}  // namespace suitedb::demo
