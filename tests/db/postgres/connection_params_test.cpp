// Server names as the programs take them: which are meant as a server (and so
// never as a file), the same server with another database, and what a
// malformed one is refused with (its key, never a value).
#include "platform/db/postgres/connection_params.h"

#include <gtest/gtest.h>

#include "platform/db/database_error.h"

namespace dbe::postgres {
namespace {

TEST(ServerNameTest, MeantAsAServerOrAFile) {
  const std::pair<const char*, bool> cases[] = {
      {"postgresql://127.0.0.1:5432/orbex", true},
      {"postgres://h/db", true},
      {"host=127.0.0.1 dbname=orbex", true},
      {"  dbname = orbex", true},
      {"host=127.0.0.1 password=S3cret bogus=1", true},  // malformed, still a server
      {"/data/orbex.db", false},
      {"orbex.db", false},
      {"/data/a=b.db", false},
      {"", false},
      {"=x", false},
  };
  for (const auto& [name, server] : cases) EXPECT_EQ(IsPostgresServerName(name), server) << name;
}

TEST(ServerNameTest, AnotherDatabaseOnTheSameServer) {
  const std::pair<const char*, const char*> cases[] = {
      {"postgresql://postgres@127.0.0.1:5432/postgres", "postgresql://postgres@127.0.0.1:5432/outra"},
      {"postgresql://postgres@127.0.0.1:5432/postgres?passfile=/tmp/a/pgpass",
       "postgresql://postgres@127.0.0.1:5432/outra?passfile=/tmp/a/pgpass"},
      {"postgresql://h:1", "postgresql://h:1/outra"},
      {"postgresql://h:1?sslmode=require", "postgresql://h:1/outra?sslmode=require"},
      {"host=h port=1", "host=h port=1 dbname='outra'"},
  };
  for (const auto& [server, expected] : cases) EXPECT_EQ(ServerNameWithDatabase(server, "outra"), expected) << server;
}

TEST(ServerNameTest, MalformedNamesAreRefusedByTheirKeyNeverAValue) {
  const std::pair<const char*, const char*> cases[] = {
      {"host=127.0.0.1 password=S3cret bogus=1", "the keyword 'bogus', which libpq does not know"},
      {"host=127.0.0.1 password='S3cret", "the value of 'password' has no closing quote"},
      {"host=127.0.0.1 password=S3cret S3cretToo", "after the value of 'password': a word without '='"},
      {"host=127.0.0.1 password=S3cret Odd$Word=1", "after the value of 'password': a keyword that libpq does not know"},
      {"postgresql://u:S3cret@h/db?bogus=1", "the parameter 'bogus', which libpq does not know"},
  };
  for (const auto& [server, message] : cases) {
    try {
      CheckServerName(server);
      ADD_FAILURE() << "taken: " << server;
    } catch (const DatabaseError& e) {
      EXPECT_EQ(e.Code(), kErrConnectFailed);
      EXPECT_NE(e.Message().find(message), std::string::npos) << server << ": " << e.Message();
      EXPECT_EQ(e.Message().find("S3cret"), std::string::npos) << e.Message();
    }
  }
  EXPECT_NO_THROW(CheckServerName("host=127.0.0.1 password='a b' dbname=x"));
  EXPECT_NO_THROW(CheckServerName("postgresql://h:1/db?sslmode=require"));
}

}  // namespace
}  // namespace dbe::postgres
