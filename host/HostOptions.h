// Command line and installation settings of the host program.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace host {

struct HostOptions {
  std::string database;        ///< the suite database file (settings: SERVER NAME)
  std::string user;            ///< the session's user (settings: USER NAME)
  std::string password;        ///< never handed over, never shown
  std::string role_password;   ///< enables ORBEX_USER on a database server; never shown
  int language = 1;            ///< 1 Portuguese, 2 Spanish, 3 English
  int company = 1;             ///< DEFAULT COMPANY handed to the module
  bool modal = true;
  std::string module_path;     ///< the module library; beside the host's own by default
  std::vector<std::string> warnings;
};

/// Reads the arguments: --db FILE, --user NAME, --language 1|2|3,
/// --company N, --non-modal, --module PATH; then the settings
/// (suitedb::SettingsPathFor the database) for what they leave out. Throws
/// std::invalid_argument naming a bad argument, std::runtime_error for a
/// settings file that cannot be read.
HostOptions ParseHostOptions(const std::vector<std::string>& args);

/// The usage text.
std::string HostUsage();

}  // namespace host
