// Role passwords hashed and checked with PBKDF2-HMAC-SHA256.
#include "suite_db/password_hash.h"

#include "platform/db/crypto/sha256.h"

namespace suitedb {

PasswordHash HashPassword(std::string_view password, std::string_view salt, int iterations) {
  PasswordHash h;
  h.salt_hex = dbe::crypto::ToHex(salt);
  h.iterations = iterations;
  h.hash_hex = dbe::crypto::ToHex(dbe::crypto::Pbkdf2Sha256(password, salt, iterations));
  return h;
}

bool VerifyPassword(std::string_view password, const PasswordHash& stored) {
  const auto salt = dbe::crypto::FromHex(stored.salt_hex);
  if (!salt || stored.iterations <= 0) return false;
  const std::string got = dbe::crypto::ToHex(dbe::crypto::Pbkdf2Sha256(password, *salt, stored.iterations));
  return dbe::crypto::EqualInConstantTime(got, stored.hash_hex);
}

}  // namespace suitedb
