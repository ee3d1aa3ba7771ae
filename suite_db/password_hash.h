// Password hashing for the stand-in's role passwords: PBKDF2-HMAC-SHA256,
// compared in constant time. Only salt, iteration count and hash are stored.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace suitedb {

using Sha256Digest = std::array<std::uint8_t, 32>;

Sha256Digest Sha256(std::string_view data);
Sha256Digest HmacSha256(std::string_view key, std::string_view data);
/// PBKDF2 with HMAC-SHA256, one block (32 bytes) of output.
Sha256Digest Pbkdf2Sha256(std::string_view password, std::string_view salt, int iterations);

std::string ToHex(const std::uint8_t* data, size_t size);
inline std::string ToHex(const Sha256Digest& d) {
  return ToHex(d.data(), d.size());
}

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
