// The installation's settings for the suite database: server name (the
// database file), user name, password and role password. They come from a
// settings file and the environment, never from code.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/db/parameter_list.h"

namespace suitedb {

/// Environment variable naming the settings file.
inline constexpr const char* kSettingsEnv = "ORBEX_SETTINGS";

struct Settings {
  std::string server_name;    ///< SERVER NAME: the database file
  std::string user_name;      ///< USER NAME: the session's user
  std::string password;       ///< PASSWORD
  std::string role_password;  ///< ROLE PASSWORD: for SET ROLE ORBEX_USER
  /// The file read, or empty when there was none.
  std::filesystem::path source;
  /// The file looked for (read or not), for messages.
  std::filesystem::path looked_for;
  /// Things the caller should tell the user (a file readable by others).
  std::vector<std::string> warnings;
};

/// $ORBEX_SETTINGS, else $XDG_CONFIG_HOME/orbex/suite_db.conf, else
/// $HOME/.config/orbex/suite_db.conf.
std::filesystem::path DefaultSettingsPath();

/// The settings of a program given `database_file` (may be empty):
/// $ORBEX_SETTINGS when set, else FILE.conf beside the database when there
/// is one (orbex-demo-db writes it there), else DefaultSettingsPath().
std::filesystem::path SettingsPathFor(const std::string& database_file);

/// Reads `path` when it exists ("NAME=value" lines; '#' starts a comment),
/// then lets the environment override each value: ORBEX_SERVER_NAME,
/// ORBEX_USER_NAME, ORBEX_PASSWORD, ORBEX_ROLE_PASSWORD. A file that group
/// or others may read gives a warning. Throws std::runtime_error when the
/// file exists but cannot be read, or holds a line without '=' or an unknown name.
Settings LoadSettings(const std::filesystem::path& path);
inline Settings LoadSettings() {
  return LoadSettings(DefaultSettingsPath());
}

/// The value of `key` ("SERVER NAME", "USER NAME", "PASSWORD" or "ROLE
/// PASSWORD"). Throws std::runtime_error naming the key, the settings file
/// (or that there was none) and its environment variable when it is empty.
const std::string& RequireSetting(const Settings& settings, const std::string& key);

/// What a program connects with: `database` and `user` as its command line
/// gave them (either may be empty), completed from the settings for that
/// database (SettingsPathFor): SERVER NAME, USER NAME, PASSWORD, ROLE
/// PASSWORD, and the settings' warnings. Throws std::invalid_argument naming the settings file
/// when no database is given anywhere.
struct ProgramConnection {
  std::string database;
  std::string user;
  std::string password;
  std::string role_password;  ///< ROLE PASSWORD: a server's tables are read through the role
  std::vector<std::string> warnings;
};
ProgramConnection ResolveProgramConnection(const std::string& database, const std::string& user);

/// Writes the settings so that only the owner may read them (mode 0600;
/// the folder is created when missing). An existing file is replaced.
void WriteSettings(const std::filesystem::path& path, const Settings& settings);

/// Connection parameters of the suite database from the settings: SERVER
/// NAME, USER NAME and PASSWORD lines (empty values left out).
dbe::ParameterList ConnectionParams(const Settings& settings);

}  // namespace suitedb
