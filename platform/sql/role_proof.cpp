// The client's side of the role password's proof.
#include "platform/sql/role_proof.h"

#include <charconv>
#include <optional>
#include <string_view>

#include "platform/db/crypto/scram.h"
#include "platform/db/database_error.h"
#include "platform/db/driver.h"

namespace orasql {
namespace {

namespace crypto = dbe::crypto;

/// More would let a hostile server keep the client busy for as long as it likes.
constexpr int kMaxIterations = 10'000'000;
constexpr size_t kClientNonceBytes = 18;  // 24 base64 characters, no padding

[[noreturn]] void Refuse(const std::string& why) {
  throw dbe::DatabaseError(dbe::kErrStatement, "SET ROLE: " + why);
}

/// A name as SCRAM writes it: '=' and ',' escaped.
std::string SaslName(const std::string& name) {
  std::string out;
  for (char c : name) {
    if (c == '=') out += "=3D";
    else if (c == ',') out += "=2C";
    else out += c;
  }
  return out;
}

/// One value of the server's text; nullopt when the call gave NULL.
std::optional<std::string> CallText(dbe::Connection& connection, const char* sql,
                                    std::initializer_list<std::string> args) {
  auto statement = connection.Prepare(sql);
  int i = 1;
  for (const std::string& arg : args) statement->Bind(i++, dbe::Value(arg));
  if (!statement->Step()) return std::nullopt;
  const dbe::Value v = statement->ColumnValue(0);
  if (v.IsNull()) return std::nullopt;
  return v.AsString();
}

/// The attributes of the server's first message: r=nonce,s=salt,i=iterations.
struct ServerFirst {
  std::string nonce;
  std::string salt;
  int iterations = 0;
};

ServerFirst ParseServerFirst(std::string_view text, std::string_view client_nonce) {
  ServerFirst out;
  bool has_salt = false;
  size_t at = 0;
  for (const char* key : {"r=", "s=", "i="}) {
    const size_t end = std::min(text.find(',', at), text.size());
    const std::string_view part = text.substr(at, end - at);
    if (part.substr(0, 2) != key) Refuse("the server's challenge is not one of SCRAM-SHA-256");
    const std::string_view value = part.substr(2);
    if (key[0] == 'r') {
      out.nonce = std::string(value);
    } else if (key[0] == 's') {
      auto salt = crypto::FromBase64(value);
      has_salt = salt && !salt->empty();
      if (has_salt) out.salt = *salt;
    } else {
      const auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), out.iterations);
      if (ec != std::errc() || ptr != value.data() + value.size()) out.iterations = 0;
    }
    at = end + 1;
  }
  // The server's nonce extends ours: a challenge made for another exchange is refused.
  if (out.nonce.size() <= client_nonce.size() || out.nonce.compare(0, client_nonce.size(), client_nonce) != 0 ||
      out.nonce.find(',') != std::string::npos || !has_salt || out.iterations < 1 || out.iterations > kMaxIterations)
    Refuse("the server's challenge is not one of SCRAM-SHA-256");
  return out;
}

void ProveOnServer(dbe::Connection& connection, const std::string& role, const std::string& password) {
  const std::string client_nonce = crypto::ToBase64(crypto::RandomBytes(kClientNonceBytes));
  const std::string client_first_bare = "n=" + SaslName(role) + ",r=" + client_nonce;
  const auto server_first =
      CallText(connection, "SELECT orasql.set_role_challenge(CAST(:1 AS text))", {client_first_bare});
  if (!server_first) return;  // a database that checks no role password

  const ServerFirst challenge = ParseServerFirst(*server_first, client_nonce);
  const crypto::Sha256Digest salted = crypto::scram::SaltedPassword(password, challenge.salt, challenge.iterations);
  const std::string client_final_without_proof = "c=biws,r=" + challenge.nonce;
  const std::string auth_message = client_first_bare + "," + *server_first + "," + client_final_without_proof;
  const std::string client_final =
      client_final_without_proof + ",p=" + crypto::ToBase64(crypto::Bytes(crypto::scram::ClientProof(salted, auth_message)));

  const auto server_final = CallText(connection, "SELECT orasql.set_role_proof(CAST(:1 AS text), CAST(:2 AS text))",
                                     {role, client_final});
  const std::string expected =
      "v=" + crypto::ToBase64(crypto::Bytes(crypto::scram::ServerSignature(salted, auth_message)));
  if (!server_final || !crypto::EqualInConstantTime(*server_final, expected))
    Refuse("the server did not prove that it holds the role's verifier");
}

}  // namespace

void EnableRole(dbe::Connection& connection, const std::string& role, const std::string& password) {
  if (connection.NativeDialect() == "POSTGRESQL") {
    ProveOnServer(connection, role, password);
    return;
  }
  // An embedded database checks in this process: nothing travels.
  auto statement = connection.Prepare("SELECT ORASQL_SET_ROLE(:1, :2)");
  statement->Bind(1, dbe::Value(role));
  statement->Bind(2, dbe::Value(password));
  while (statement->Step()) {
  }
}

}  // namespace orasql
