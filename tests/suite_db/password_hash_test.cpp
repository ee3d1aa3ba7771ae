// The stored-hash check of role passwords.
#include "suite_db/password_hash.h"

#include <gtest/gtest.h>

namespace suitedb {
namespace {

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
