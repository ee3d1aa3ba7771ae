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

/// The keywords of a keyword/value string, split the way libpq reads it
/// (values bare or in single quotes, backslash escapes). Throws naming what
/// could not be read, by the keyword before it: a misplaced word may be part
/// of a password.
std::vector<std::string> KeywordsOf(const std::string& text) {
  std::vector<std::string> keys;
  auto fail = [&](const std::string& why) {
    const std::string where = keys.empty() ? "at its start" : "after the value of '" + keys.back() + "'";
    throw DatabaseError(kErrConnectFailed, "the PostgreSQL server name could not be read " + where + ": " + why);
  };
  size_t i = 0;
  auto skip_blanks = [&] {
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  };
  for (skip_blanks(); i < text.size(); skip_blanks()) {
    std::string key;
    while (i < text.size() && text[i] != '=' && !std::isspace(static_cast<unsigned char>(text[i]))) key += text[i++];
    skip_blanks();
    if (i >= text.size() || text[i] != '=') fail("a word without '='");
    if (!IsLibpqKeyword(key)) {
      // Named when it looks like a keyword, as libpq reads it; anything else
      // (a piece of a value written without quotes) only by its place.
      const bool plain = !key.empty() && key.size() <= 30 &&
                         key.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_") == std::string::npos;
      if (plain)
        throw DatabaseError(kErrConnectFailed,
                            "the PostgreSQL server name has the keyword '" + key + "', which libpq does not know");
      fail("a keyword that libpq does not know");
    }
    keys.push_back(key);
    ++i;
    skip_blanks();
    if (i < text.size() && text[i] == '\'') {
      for (++i; i < text.size() && text[i] != '\''; ++i)
        if (text[i] == '\\') ++i;
      if (i >= text.size()) {
        keys.pop_back();
        fail("the value of '" + key + "' has no closing quote");
      }
      ++i;
    } else {
      for (; i < text.size() && !std::isspace(static_cast<unsigned char>(text[i])); ++i)
        if (text[i] == '\\') ++i;
    }
  }
  return keys;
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
                                                     (key.size() <= 30 ? key : key.substr(0, 30) + "...") +
                                                     "', which libpq does not know");
      }
    }
    throw DatabaseError(kErrConnectFailed,
                        "the PostgreSQL server's URL could not be read (postgresql://USER@HOST:PORT/DATABASE)");
  }
  KeywordsOf(server);
  throw DatabaseError(kErrConnectFailed, "the PostgreSQL server name is not a valid keyword/value string");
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
