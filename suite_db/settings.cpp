// Reading and writing the installation's settings file.
#include "suite_db/settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/db/postgres/connection_params.h"

namespace suitedb {
namespace {

std::string Trim(std::string s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  const auto last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

struct Key {
  const char* file_name;
  const char* env_name;
  std::string Settings::*member;
};

const Key kKeys[] = {
    {"SERVER NAME", "ORBEX_SERVER_NAME", &Settings::server_name},
    {"USER NAME", "ORBEX_USER_NAME", &Settings::user_name},
    {"PASSWORD", "ORBEX_PASSWORD", &Settings::password},
    {"ROLE PASSWORD", "ORBEX_ROLE_PASSWORD", &Settings::role_password},
};

}  // namespace

std::filesystem::path DefaultSettingsPath() {
  if (std::string p = Env(kSettingsEnv); !p.empty()) return p;
  if (std::string x = Env("XDG_CONFIG_HOME"); !x.empty())
    return std::filesystem::path(x) / "orbex" / "suite_db.conf";
  const std::string home = Env("HOME");
  return std::filesystem::path(home.empty() ? "." : home) / ".config" / "orbex" / "suite_db.conf";
}

std::filesystem::path SettingsPathFor(const std::string& database_file) {
  // A server's name is no file to look beside.
  if (!Env(kSettingsEnv).empty() || database_file.empty() || dbe::postgres::IsPostgresServerName(database_file))
    return DefaultSettingsPath();
  std::error_code ec;
  const std::filesystem::path beside = database_file + ".conf";
  return std::filesystem::is_regular_file(beside, ec) ? beside : DefaultSettingsPath();
}

ProgramConnection ResolveProgramConnection(const std::string& database, const std::string& user) {
  const Settings settings = LoadSettings(SettingsPathFor(database));
  ProgramConnection c{database.empty() ? settings.server_name : database,
                      user.empty() ? settings.user_name : user, settings.password, settings.role_password,
                      settings.warnings};
  if (c.database.empty()) {
    throw std::invalid_argument("no suite database: give --db FILE or SERVER NAME in the settings file " +
                                settings.looked_for.string());
  }
  return c;
}

const std::string& RequireSetting(const Settings& settings, const std::string& key) {
  for (const Key& k : kKeys) {
    if (!dbe::SameName(key, k.file_name)) continue;
    const std::string& value = settings.*(k.member);
    if (value.empty()) {
      const std::string file = settings.looked_for.empty() ? DefaultSettingsPath().string()
                                                            : settings.looked_for.string();
      throw std::runtime_error(std::string(k.file_name) + " is not set: give it in the settings file '" + file +
                               "'" + (settings.source.empty() ? " (there is none)" : "") + " or in " + k.env_name);
    }
    return value;
  }
  throw std::invalid_argument("unknown setting '" + key + "'");
}

namespace {

/// A settings file that holds a password and that every user of the machine
/// may read is refused, as libpq refuses such a password file; one that its
/// group may read (an installation shared by a group) gives a warning.
void CheckPrivate(Settings& s) {
  struct stat st {};
  if (::stat(s.source.c_str(), &st) != 0 || (s.password.empty() && s.role_password.empty())) return;
  const std::string file = s.source.string();
  if (st.st_mode & S_IROTH) {
    throw std::runtime_error("the settings file '" + file +
                             "' holds passwords and every user of this machine may read it; make it private with: "
                             "chmod 600 '" + file + "'");
  }
  if (st.st_mode & (S_IRWXG | S_IWOTH)) {
    s.warnings.push_back("the settings file '" + file +
                         "' holds passwords and other users may read or change it; make it private with: chmod 600 '" +
                         file + "'");
  }
}

}  // namespace

Settings LoadSettings(const std::filesystem::path& path) {
  Settings s;
  s.looked_for = path;
  std::error_code ec;
  if (!path.empty() && std::filesystem::exists(path, ec)) {
    std::ifstream in(path);
    if (!in) {
      throw std::runtime_error("cannot read the settings file '" + path.string() + "': " + std::strerror(errno));
    }
    s.source = path;
    std::string line;
    int line_no = 0;
    while (std::getline(in, line)) {
      ++line_no;
      const std::string t = Trim(line);
      if (t.empty() || t[0] == '#') continue;
      const auto eq = t.find('=');
      if (eq == std::string::npos) {
        throw std::runtime_error(path.string() + ":" + std::to_string(line_no) + ": expected NAME=value");
      }
      const std::string name = Trim(t.substr(0, eq));
      const std::string value = Trim(t.substr(eq + 1));
      bool known = false;
      for (const Key& k : kKeys) {
        if (dbe::SameName(name, k.file_name)) {
          s.*(k.member) = value;
          known = true;
        }
      }
      if (!known) {
        throw std::runtime_error(path.string() + ":" + std::to_string(line_no) + ": unknown setting '" +
                                 name + "'");
      }
    }
  }
  if (!s.source.empty()) CheckPrivate(s);
  for (const Key& k : kKeys) {
    if (std::string v = Env(k.env_name); !v.empty()) s.*(k.member) = v;
  }
  return s;
}

void WriteSettings(const std::filesystem::path& path, const Settings& settings) {
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
  std::ostringstream text;
  text << "# Settings of the ORBEX suite database. Holds passwords: keep it readable by its owner only.\n";
  for (const Key& k : kKeys) text << k.file_name << "=" << settings.*(k.member) << "\n";
  const std::string body = text.str();
  // Write a private temporary file and rename it over the old one, so the
  // passwords are never in a file that others may read, not even briefly.
  const std::string tmp = path.string() + ".tmp";
  ::unlink(tmp.c_str());
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) throw std::runtime_error("cannot write the settings file '" + tmp + "'");
  const bool ok = ::write(fd, body.data(), body.size()) == static_cast<ssize_t>(body.size());
  ::close(fd);
  if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0) {
    ::unlink(tmp.c_str());
    throw std::runtime_error("cannot write the settings file '" + path.string() + "'");
  }
}

dbe::ParameterList ConnectionParams(const Settings& settings) {
  dbe::ParameterList p;
  if (!settings.server_name.empty()) p.Add("SERVER NAME=" + settings.server_name);
  if (!settings.user_name.empty()) p.Add("USER NAME=" + settings.user_name);
  if (!settings.password.empty()) p.Add("PASSWORD=" + settings.password);
  return p;
}

}  // namespace suitedb
