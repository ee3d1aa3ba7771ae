// Engine parameters to libpq connection keywords.
#include "platform/db/postgres/connection_params.h"

#include <libpq-fe.h>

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

}  // namespace

bool IsPostgresServerName(const std::string& server) {
  if (StartsWith(server, "postgresql://") || StartsWith(server, "postgres://")) return true;
  // A keyword/value string: libpq accepts it, and it has at least one keyword.
  return server.find('=') != std::string::npos && ParseConninfo(server) != nullptr;
}

ConnectKeywords BuildConnectKeywords(const ParameterList& params) {
  ConnectKeywords out;
  const std::string server = ServerName(params);
  if (server.empty()) {
    throw DatabaseError(kErrConnectFailed, "no PostgreSQL server given (SERVER NAME)");
  }
  auto parsed = ParseConninfo(server);
  if (!parsed) {
    // libpq's own message may repeat the string, and the string may hold a password.
    throw DatabaseError(kErrConnectFailed,
                        "the PostgreSQL server name is not a valid postgresql:// URL or keyword/value string");
  }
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
