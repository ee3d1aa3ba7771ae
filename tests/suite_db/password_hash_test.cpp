// SHA-256, HMAC-SHA256 and PBKDF2 against published test vectors, and the
// stored-hash check of role passwords.
#include "suite_db/password_hash.h"

#include <gtest/gtest.h>

namespace suitedb {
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

TEST(PasswordHashTest, VerifiesOnlyTheRightPassword) {
  const PasswordHash h = HashPassword("K3Y9ROLEPASSWORD0123456789ABC", "salt-1", 100);
  EXPECT_TRUE(VerifyPassword("K3Y9ROLEPASSWORD0123456789ABC", h));
  EXPECT_FALSE(VerifyPassword("K3Y9ROLEPASSWORD0123456789ABD", h));
  EXPECT_FALSE(VerifyPassword("", h));
  EXPECT_EQ(h.hash_hex.find("K3Y9"), std::string::npos);
  // The same password with another salt gives another hash.
  EXPECT_NE(HashPassword("K3Y9ROLEPASSWORD0123456789ABC", "salt-2", 100).hash_hex, h.hash_hex);
}

}  // namespace
}  // namespace suitedb
