// SHA-256 (FIPS 180-4), HMAC (RFC 2104) and PBKDF2 (RFC 8018), with the hex
// and base64 codings and the random bytes the password checks need; small
// enough to carry here rather than add a crypto library.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace dbe::crypto {

using Sha256Digest = std::array<std::uint8_t, 32>;

Sha256Digest Sha256(std::string_view data);
Sha256Digest HmacSha256(std::string_view key, std::string_view data);
/// PBKDF2 with HMAC-SHA256, one block (32 bytes) of output.
Sha256Digest Pbkdf2Sha256(std::string_view password, std::string_view salt, int iterations);

/// The digest's bytes as a string (for feeding one digest into the next step).
inline std::string_view Bytes(const Sha256Digest& d) {
  return {reinterpret_cast<const char*>(d.data()), d.size()};
}

std::string ToHex(std::string_view bytes);
inline std::string ToHex(const Sha256Digest& d) {
  return ToHex(Bytes(d));
}
/// The bytes of a hexadecimal text; nothing when it is not one.
std::optional<std::string> FromHex(std::string_view hex);

/// Base64 with padding (RFC 4648, section 4).
std::string ToBase64(std::string_view bytes);
/// The bytes of a padded base64 text; nothing when it is not one.
std::optional<std::string> FromBase64(std::string_view text);

/// `count` bytes from the kernel's random source. Throws std::runtime_error
/// when it cannot be read.
std::string RandomBytes(size_t count);

/// Whether two byte strings are equal, in time that does not depend on where they differ.
bool EqualInConstantTime(std::string_view a, std::string_view b);

}  // namespace dbe::crypto
