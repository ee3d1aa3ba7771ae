// SHA-256, HMAC-SHA256, PBKDF2, base64 and SCRAM-SHA-256 against published
// test vectors, and the codings' refusals.
#include "platform/db/crypto/scram.h"
#include "platform/db/crypto/sha256.h"

#include <gtest/gtest.h>

namespace dbe::crypto {
namespace {

struct Vector {
  const char* name;
  std::string input;
  const char* hex;
};

TEST(Sha256Test, PublishedVectors) {
  const Vector cases[] = {
      {"empty", "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"two_blocks", "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {"a_times_1000", std::string(1000, 'a'),
       "41edece42d63e8d9bf515a9ba6932e1c20cbc9f5a5d134645adb5db1b9737ea3"},
  };
  for (const auto& c : cases) EXPECT_EQ(ToHex(Sha256(c.input)), c.hex) << c.name;
}

TEST(HmacSha256Test, Rfc4231Case2) {
  EXPECT_EQ(ToHex(HmacSha256("Jefe", "what do ya want for nothing?")),
            "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
}

TEST(Pbkdf2Test, PublishedVectors) {
  EXPECT_EQ(ToHex(Pbkdf2Sha256("password", "salt", 1)),
            "120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b");
  EXPECT_EQ(ToHex(Pbkdf2Sha256("password", "salt", 2)),
            "ae4d0c95af6b46d32d0adff928f06dd02a303f8ef3c251dfd6e2d85a95474c43");
  EXPECT_EQ(ToHex(Pbkdf2Sha256("password", "salt", 4096)),
            "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a");
}

TEST(CodingTest, Rfc4648Base64AndHexRoundTrip) {
  const std::pair<const char*, const char*> base64[] = {
      {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"}};
  for (const auto& [bytes, text] : base64) {
    EXPECT_EQ(ToBase64(bytes), text) << bytes;
    EXPECT_EQ(FromBase64(text), std::string(bytes)) << text;
  }
  const std::string all = [] {
    std::string s;
    for (int i = 0; i < 256; ++i) s += static_cast<char>(i);
    return s;
  }();
  EXPECT_EQ(FromBase64(ToBase64(all)), all);
  EXPECT_EQ(FromHex(ToHex(all)), all);
  EXPECT_EQ(FromHex("0aFf"), std::string("\x0a\xff"));
}

TEST(CodingTest, MalformedTextsAreRefused) {
  for (const char* text : {"Zg=", "Zg===", "Z===", "Zm9v!A==", "=Zm9", "Zg==Zm9v", "Zm=v"})
    EXPECT_FALSE(FromBase64(text)) << text;
  for (const char* hex : {"a", "0g", "zz", " 0a"}) EXPECT_FALSE(FromHex(hex)) << hex;
}

TEST(RandomBytesTest, GivesTheCountAskedAndDiffers) {
  const std::string a = RandomBytes(32), b = RandomBytes(32);
  EXPECT_EQ(a.size(), 32u);
  EXPECT_NE(a, b);
}

// The exchange of RFC 7677, section 3 (user "user", password "pencil").
TEST(ScramTest, Rfc7677Exchange) {
  const std::string client_first_bare = "n=user,r=rOprNGfwEbeRWgbNEkqO";
  const std::string server_first =
      "r=rOprNGfwEbeRWgbNEkqO%hvYDpWUa2RaTCAfuxFIlj)hNlF$k0,s=W22ZaJ0SNY7soEsUEjb6gQ==,i=4096";
  const std::string client_final_without_proof = "c=biws,r=rOprNGfwEbeRWgbNEkqO%hvYDpWUa2RaTCAfuxFIlj)hNlF$k0";
  const std::string auth = client_first_bare + "," + server_first + "," + client_final_without_proof;
  const std::string salt = *FromBase64("W22ZaJ0SNY7soEsUEjb6gQ==");
  const Sha256Digest salted = scram::SaltedPassword("pencil", salt, 4096);

  const Sha256Digest proof = scram::ClientProof(salted, auth);
  EXPECT_EQ(ToBase64(Bytes(proof)), "dHzbZapWIk4jUhN+Ute9ytag9zjfMHgsqmmiz7AndVQ=");
  EXPECT_EQ(ToBase64(Bytes(scram::ServerSignature(salted, auth))), "6rriTRBi23WpRR/wtup+mMhUZUn/dB5nLTJRsjl95G4=");

  const scram::Verifier verifier = scram::VerifierOf(salted, salt, 4096);
  EXPECT_TRUE(scram::ProofMatches(verifier, auth, Bytes(proof)));
  // The same proof for another exchange, or a proof of another password, fails.
  EXPECT_FALSE(scram::ProofMatches(verifier, auth + "x", Bytes(proof)));
  EXPECT_FALSE(scram::ProofMatches(verifier, auth, Bytes(scram::ClientProof(
                                                       scram::SaltedPassword("pencil2", salt, 4096), auth))));
  EXPECT_FALSE(scram::ProofMatches(verifier, auth, "short"));
}

}  // namespace
}  // namespace dbe::crypto
