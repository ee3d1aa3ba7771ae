// Engine parameters to libpq connection keywords.
#include "platform/db/postgres/connection_params.h"

#include <libpq-fe.h>

#include <algorithm>
#include <cctype>
#include <sstream>
#include <memory>

#include "platform/db/database_error.h"

namespace dbe::postgres {
namespace {

std::string ServerName(const ParameterList& params) {
  std::string server = params.Value("SERVER NAME");
  return server.empty() ? params.Value("DATABASE") : server;
}

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

/// The options of a connection string as libpq parses them; null when it is none.
std::unique_ptr<PQconninfoOption, void (*)(PQconninfoOption*)> ParseConninfo(const std::string& text) {
  char* error = nullptr;
  PQconninfoOption* options = PQconninfoParse(text.c_str(), &error);
  PQfreemem(error);  // its text may quote the string, password included
  return {options, PQconninfoFree};
}


bool IsUrl(const std::string& text) { return StartsWith(text, "postgresql://") || StartsWith(text, "postgres://"); }

/// The keywords libpq knows ("host", "dbname", "password", ...).
bool IsLibpqKeyword(const std::string& key) {
  std::unique_ptr<PQconninfoOption, void (*)(PQconninfoOption*)> defaults(PQconndefaults(), PQconninfoFree);
  for (PQconninfoOption* o = defaults.get(); o && o->keyword; ++o)
    if (key == o->keyword) return true;
  return false;
}

/// One "keyword = value" of a keyword/value string, as libpq splits them.
struct Setting {
  std::string key;
  size_t value_start = 0, value_end = 0;  ///< the value's place in the text, quotes included
};

/// Splits a keyword/value string the way libpq reads it (values bare or in
/// single quotes, backslash escapes). Throws naming what could not be read.
std::vector<Setting> SplitKeywords(const std::string& text) {
  auto fail = [](const std::string& why) {
    throw DatabaseError(kErrConnectFailed, "the PostgreSQL server name could not be read: " + why);
  };
  std::vector<Setting> out;
  size_t i = 0;
  auto skip_blanks = [&] {
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  };
  for (skip_blanks(); i < text.size(); skip_blanks()) {
    Setting setting;
    while (i < text.size() && text[i] != '=' && !std::isspace(static_cast<unsigned char>(text[i])))
      setting.key += text[i++];
    skip_blanks();
    const std::string shown = setting.key.size() > 40 ? setting.key.substr(0, 40) + "..." : setting.key;
    if (i >= text.size() || text[i] != '=') fail("'" + shown + "' is not followed by '='");
    ++i;
    skip_blanks();
    setting.value_start = i;
    if (i < text.size() && text[i] == '\'') {
      for (++i; i < text.size() && text[i] != '\''; ++i)
        if (text[i] == '\\') ++i;
      if (i >= text.size()) fail("the value of '" + shown + "' has no closing quote");
      ++i;
    } else {
      for (; i < text.size() && !std::isspace(static_cast<unsigned char>(text[i])); ++i)
        if (text[i] == '\\') ++i;
    }
    setting.value_end = std::min(i, text.size());
    out.push_back(setting);
  }
  return out;
}

}  // namespace

bool IsPostgresServerName(const std::string& server) {
  if (IsUrl(server)) return true;
  // A keyword/value string begins with a keyword and '='.
  size_t i = 0;
  while (i < server.size() && std::isspace(static_cast<unsigned char>(server[i]))) ++i;
  const size_t key_start = i;
  while (i < server.size() && (std::isalnum(static_cast<unsigned char>(server[i])) || server[i] == '_')) ++i;
  if (i == key_start) return false;
  while (i < server.size() && std::isspace(static_cast<unsigned char>(server[i]))) ++i;
  return i < server.size() && server[i] == '=';
}

void CheckServerName(const std::string& server) {
  if (ParseConninfo(server)) return;
  if (IsUrl(server)) {
    // libpq takes its keywords as a URL's parameters too.
    const size_t query = server.find('?');
    if (query != std::string::npos) {
      std::stringstream parameters(server.substr(query + 1));
      for (std::string parameter; std::getline(parameters, parameter, '&');) {
        const std::string key = parameter.substr(0, parameter.find('='));
        if (!IsLibpqKeyword(key))
          throw DatabaseError(kErrConnectFailed, "the PostgreSQL server's URL has the parameter '" +
                                                     key.substr(0, 40) + "', which libpq does not know");
      }
    }
    throw DatabaseError(kErrConnectFailed,
                        "the PostgreSQL server's URL could not be read (postgresql://USER@HOST:PORT/DATABASE)");
  }
  for (const Setting& setting : SplitKeywords(server)) {
    if (!IsLibpqKeyword(setting.key))
      throw DatabaseError(kErrConnectFailed, "the PostgreSQL server name has the keyword '" +
                                                 setting.key.substr(0, 40) + "', which libpq does not know");
  }
  throw DatabaseError(kErrConnectFailed, "the PostgreSQL server name is not a valid keyword/value string");
}

std::string MaskedServerName(const std::string& server) {
  constexpr const char* kMask = "********";
  if (IsUrl(server)) {
    std::string out = server;
    // postgresql://user:password@host...: the password ends at the last '@' before the path.
    const size_t authority = out.find("://") + 3;
    const size_t authority_end = std::min(out.find_first_of("/?", authority), out.size());
    const size_t at = out.rfind('@', authority_end);
    if (at != std::string::npos && at >= authority) {
      const size_t colon = out.find(':', authority);
      if (colon < at) out.replace(colon + 1, at - colon - 1, kMask);
    }
    for (size_t p = out.find("password=", out.find('?')); p != std::string::npos && out.find('?') != std::string::npos;
         p = out.find("password=", p + 1)) {
      if (p == 0 || (out[p - 1] != '?' && out[p - 1] != '&')) continue;
      const size_t end = std::min(out.find('&', p), out.size());
      out.replace(p + 9, end - p - 9, kMask);
    }
    return out;
  }
  std::string out = server;
  try {
    const std::vector<Setting> settings = SplitKeywords(server);
    for (auto it = settings.rbegin(); it != settings.rend(); ++it)
      if (it->key == "password") out.replace(it->value_start, it->value_end - it->value_start, kMask);
  } catch (const DatabaseError&) {
    // Unreadable: anything after a password keyword could be the password.
    if (const size_t p = out.find("password"); p != std::string::npos) out = out.substr(0, p) + "password=" + kMask;
  }
  return out;
}

std::string ServerNameWithDatabase(const std::string& server, const std::string& database) {
  const size_t scheme = server.find("://");
  if (scheme == std::string::npos) {
    std::string quoted;
    for (char c : database) quoted += (c == '\\' || c == '\'') ? std::string("\\") + c : std::string(1, c);
    return server + " dbname='" + quoted + "'";
  }
  const size_t query = server.find('?', scheme + 3);
  const size_t path = server.find('/', scheme + 3);
  const size_t authority_end = std::min(path, query);
  return server.substr(0, authority_end) + "/" + database +
         (query == std::string::npos ? "" : server.substr(query));
}

ConnectKeywords BuildConnectKeywords(const ParameterList& params) {
  ConnectKeywords out;
  const std::string server = ServerName(params);
  if (server.empty()) {
    throw DatabaseError(kErrConnectFailed, "no PostgreSQL server given (SERVER NAME)");
  }
  auto parsed = ParseConninfo(server);
  // libpq's own message may repeat the string, and the string may hold a password.
  if (!parsed) CheckServerName(server);
  for (PQconninfoOption* o = parsed.get(); o->keyword; ++o) {
    if (std::string(o->keyword) == "password" && o->val && *o->val) out.secrets.emplace_back(o->val);
  }
  // "dbname" expands the URL or string; later keywords override what it sets.
  out.keys = {"dbname"};
  out.values = {server};
  auto add = [&](const char* key, const std::string& value) {
    out.keys.emplace_back(key);
    out.values.push_back(value);
  };
  if (auto user = params.Find("USER NAME"); user && !user->empty()) add("user", *user);
  if (auto password = params.Find("PASSWORD"); password && !password->empty()) {
    add("password", *password);
    out.secrets.push_back(*password);
  }
  std::string timeout = params.Value("CONNECT TIMEOUT");
  if (timeout.empty()) timeout = "10";
  if (timeout.find_first_not_of("0123456789") != std::string::npos || timeout.size() > 6) {
    throw DatabaseError(kErrConnectFailed, "CONNECT TIMEOUT '" + timeout + "' is not a number of seconds");
  }
  add("connect_timeout", timeout);
  if (const std::string role = params.Value("SESSION ROLE"); !role.empty()) {
    // Written into libpq's options unquoted, so it may hold nothing that
    // would end the option or start another.
    if (role.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_") != std::string::npos)
      throw DatabaseError(kErrConnectFailed, "SESSION ROLE may hold only letters, digits and '_'");
    add("options", "-c role=" + role);
  }
  const std::string application = params.Value("APPLICATION NAME");
  add("application_name", application.empty() ? "orbex" : application);
  add("client_encoding", "UTF8");
  return out;
}

std::string ClientMessage(std::string message, const std::vector<std::string>& secrets) {
  while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
  // libpq puts a hint on a second, tab-indented line.
  for (size_t at = message.find("\n\t"); at != std::string::npos; at = message.find("\n\t", at)) {
    message.replace(at, 2, " ");
  }
  for (const auto& secret : secrets) {
    if (secret.empty()) continue;
    for (size_t at = message.find(secret); at != std::string::npos; at = message.find(secret, at + 8)) {
      message.replace(at, secret.size(), "********");
    }
  }
  return message;
}

PGconn* OpenConnection(const ConnectKeywords& keywords) {
  std::vector<const char*> keys, values;
  for (size_t i = 0; i < keywords.keys.size(); ++i) {
    keys.push_back(keywords.keys[i].c_str());
    values.push_back(keywords.values[i].c_str());
  }
  keys.push_back(nullptr);
  values.push_back(nullptr);
  return PQconnectdbParams(keys.data(), values.data(), 1);
}

}  // namespace dbe::postgres
