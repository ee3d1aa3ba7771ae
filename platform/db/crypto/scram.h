// The arithmetic of SCRAM-SHA-256 (RFC 5802, RFC 7677): what a server keeps
// of a password, and the proofs both sides compute over the exchange's
// messages, so a password is checked without ever being sent.
#pragma once

#include <string>
#include <string_view>

#include "platform/db/crypto/sha256.h"

namespace dbe::crypto::scram {

/// What a server keeps of a password: the salt, the iteration count, StoredKey
/// and ServerKey. Neither key lets anyone prove the password; both let a
/// server check a proof.
struct Verifier {
  std::string salt;  ///< bytes
  int iterations = 0;
  Sha256Digest stored_key{};
  Sha256Digest server_key{};
};

/// SaltedPassword := Hi(password, salt, i), which is PBKDF2-HMAC-SHA256.
inline Sha256Digest SaltedPassword(std::string_view password, std::string_view salt, int iterations) {
  return Pbkdf2Sha256(password, salt, iterations);
}

/// The verifier of a salted password.
Verifier VerifierOf(const Sha256Digest& salted_password, std::string_view salt, int iterations);

/// ClientProof := ClientKey XOR HMAC(StoredKey, AuthMessage).
Sha256Digest ClientProof(const Sha256Digest& salted_password, std::string_view auth_message);

/// ServerSignature := HMAC(ServerKey, AuthMessage): the server's answer, which
/// shows the client that the server knows the verifier.
Sha256Digest ServerSignature(const Sha256Digest& salted_password, std::string_view auth_message);

/// The server's check: H(ClientProof XOR HMAC(StoredKey, AuthMessage)) = StoredKey.
bool ProofMatches(const Verifier& verifier, std::string_view auth_message, std::string_view proof);

}  // namespace dbe::crypto::scram
