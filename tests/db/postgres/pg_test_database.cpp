// Test databases on the shared cluster.
#include "tests/db/postgres/pg_test_database.h"

#include <libpq-fe.h>

#include <map>
#include <stdexcept>

#include "platform/db/postgres/connection_params.h"
#include "tests/support/pg_cluster.h"

namespace pgtest {

std::string UrlWithDatabase(const std::string& url, const std::string& database) {
  return dbe::postgres::ServerNameWithDatabase(url, database);
}

std::string PortOf(const std::string& url) {
  const size_t colon = url.find(':', url.find("://") + 3);
  return url.substr(colon + 1, url.find('/', colon) - colon - 1);
}

std::string PassfileOf(const std::string& url) {
  const size_t at = url.find("passfile=");
  if (at == std::string::npos) return "";
  const std::string encoded = url.substr(at + 9, url.find('&', at) - at - 9);
  std::string path;
  for (size_t i = 0; i < encoded.size(); ++i) {
    if (encoded[i] == '%' && i + 2 < encoded.size()) {
      path += static_cast<char>(std::stoi(encoded.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      path += encoded[i];
    }
  }
  return path;
}

std::string RawQuery(const std::string& url, const std::string& sql) {
  PGconn* conn = PQconnectdb(url.c_str());
  if (PQstatus(conn) != CONNECTION_OK) {
    const std::string error = PQerrorMessage(conn);
    PQfinish(conn);
    throw std::runtime_error("cannot connect: " + error);
  }
  PGresult* r = PQexec(conn, sql.c_str());
  const auto status = PQresultStatus(r);
  std::string value;
  if (status == PGRES_TUPLES_OK && PQntuples(r) > 0) value = PQgetvalue(r, 0, 0);
  const std::string error = PQerrorMessage(conn);
  PQclear(r);
  PQfinish(conn);
  if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) throw std::runtime_error(sql + ": " + error);
  return value;
}

std::string FreshDatabase(const std::string& name) {
  static std::map<std::string, std::string> made;
  if (auto it = made.find(name); it != made.end()) return it->second;
  const std::string admin = testsupport::SharedPostgresUrl();
  RawQuery(admin, "DROP DATABASE IF EXISTS " + name + " WITH (FORCE)");
  RawQuery(admin, "CREATE DATABASE " + name);
  return made[name] = UrlWithDatabase(admin, name);
}

}  // namespace pgtest
