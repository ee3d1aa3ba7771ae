// A database of its own on the tests' PostgreSQL cluster, made fresh for
// each test program, and URLs for it.
#pragma once

#include <string>

namespace pgtest {

/// The shared cluster's URL with another database name.
std::string UrlWithDatabase(const std::string& url, const std::string& database);
/// The port of a cluster URL.
std::string PortOf(const std::string& url);
/// The administrator's password file a cluster URL names (its passfile=).
std::string PassfileOf(const std::string& url);

/// Creates (dropping an old one) the database `name` on the shared cluster
/// once per program and returns its URL.
std::string FreshDatabase(const std::string& name);

/// Runs one statement on `url` through libpq directly (set-up and checks
/// that must not depend on the driver under test); returns the first value
/// of the result, or "" when none. Throws std::runtime_error on failure.
std::string RawQuery(const std::string& url, const std::string& sql);

}  // namespace pgtest
