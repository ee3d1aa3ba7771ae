// SET ROLE ... IDENTIFIED BY carried out on a connection: on a server the
// role's password is proved with SCRAM-SHA-256's exchange (RFC 5802, RFC
// 7677) and never sent; on an embedded database the registered function
// checks it in the same process.
#pragma once

#include <string>

namespace dbe {
class Connection;
}

namespace orasql {

/// Enables `role` for the connection's session with `password`. On
/// PostgreSQL it talks to two hooks of the database, each one call:
///   orasql.set_role_challenge(client_first_bare) -> server_first, or NULL
///     when the database checks no role password;
///   orasql.set_role_proof(role, client_final) -> server_final ("v=..."),
///     after which the role is the session's; it raises the database's
///     refusal (a wrong password, a locked login) itself.
/// The answer of the server is checked in turn (its signature), so a server
/// that does not hold the role's verifier is refused. Throws
/// dbe::DatabaseError; no message holds the password.
void EnableRole(dbe::Connection& connection, const std::string& role, const std::string& password);

}  // namespace orasql
