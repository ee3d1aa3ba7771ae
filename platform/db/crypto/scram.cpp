// SCRAM-SHA-256 keys and proofs (RFC 5802, section 3).
#include "platform/db/crypto/scram.h"

namespace dbe::crypto::scram {
namespace {

Sha256Digest ClientKey(const Sha256Digest& salted_password) {
  return HmacSha256(Bytes(salted_password), "Client Key");
}

Sha256Digest Xor(Sha256Digest a, std::string_view b) {
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) a[i] ^= static_cast<std::uint8_t>(b[i]);
  return a;
}

}  // namespace

Verifier VerifierOf(const Sha256Digest& salted_password, std::string_view salt, int iterations) {
  Verifier v;
  v.salt = std::string(salt);
  v.iterations = iterations;
  v.stored_key = Sha256(Bytes(ClientKey(salted_password)));
  v.server_key = HmacSha256(Bytes(salted_password), "Server Key");
  return v;
}

Sha256Digest ClientProof(const Sha256Digest& salted_password, std::string_view auth_message) {
  const Sha256Digest client_key = ClientKey(salted_password);
  const Sha256Digest stored_key = Sha256(Bytes(client_key));
  return Xor(client_key, Bytes(HmacSha256(Bytes(stored_key), auth_message)));
}

Sha256Digest ServerSignature(const Sha256Digest& salted_password, std::string_view auth_message) {
  const Sha256Digest server_key = HmacSha256(Bytes(salted_password), "Server Key");
  return HmacSha256(Bytes(server_key), auth_message);
}

bool ProofMatches(const Verifier& verifier, std::string_view auth_message, std::string_view proof) {
  if (proof.size() != verifier.stored_key.size()) return false;
  const Sha256Digest client_key = Xor(HmacSha256(Bytes(verifier.stored_key), auth_message), proof);
  return EqualInConstantTime(Bytes(Sha256(Bytes(client_key))), Bytes(verifier.stored_key));
}

}  // namespace dbe::crypto::scram
