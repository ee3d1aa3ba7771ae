// The stand-in's role passwords as the database keeps them: PBKDF2-HMAC-SHA256
// of the password with a salt, compared in constant time. Only salt,
// iteration count and hash are stored.
#pragma once

#include <string>
#include <string_view>

namespace suitedb {

/// What the database keeps of a password.
struct PasswordHash {
  std::string salt_hex;
  int iterations = 0;
  std::string hash_hex;
};

constexpr int kPasswordIterations = 20000;

/// Hashes `password` with `salt` (any bytes; stored in hexadecimal).
PasswordHash HashPassword(std::string_view password, std::string_view salt,
                          int iterations = kPasswordIterations);
/// True when `password` gives the stored hash (constant-time comparison).
bool VerifyPassword(std::string_view password, const PasswordHash& stored);

}  // namespace suitedb
