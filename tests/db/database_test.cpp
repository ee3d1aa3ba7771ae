// Sessions, handles and the database component: own logins, adoption of a
// host's connection, release without closing it.
#include <gtest/gtest.h>

#include "platform/db/database.h"
#include "platform/db/database_error.h"
#include "platform/db/query.h"
#include "tests/support/temp_dir.h"

namespace {

using testsupport::TempDirTest;

dbe::ParameterList FileParams(const std::string& path) { return {"DATABASE=" + path, "CREATE=TRUE"}; }

std::string Scalar(const std::string& database, const std::string& sql) {
  dbe::Query q;
  q.SetDatabaseName(database);
  q.SQL().Add(sql);
  q.Open();
  return q.Fields(0).AsString();
}

class DatabaseTest : public TempDirTest {
 protected:
  void SetUp() override {
    auto& engine = dbe::Engine::Instance();
    host_handle_ = engine.OpenConnection(engine.DefaultSession(), "SQLITE", FileParams(temp_.File("suite.db")));
    engine.ConnectionFor(host_handle_, engine.DefaultSession())
        .ExecuteScript("CREATE TABLE t (id INTEGER, name TEXT); INSERT INTO t VALUES (1, 'um'), (2, 'dois');");
  }
  void TearDown() override {
    if (dbe::Engine::Instance().IsOpen(host_handle_)) dbe::Engine::Instance().CloseConnection(host_handle_);
  }
  dbe::DatabaseHandle host_handle_ = 0;
};

TEST_F(DatabaseTest, AdoptingAHandleFiresNoAfterConnectAndReleaseLeavesTheHostsConnectionOpen) {
  int after_connect = 0;
  {
    dbe::Database db;
    db.SetDatabaseName("Data_Base");
    db.AfterConnect = [&](dbe::Database&) { ++after_connect; };
    db.SetHandle(host_handle_);
    EXPECT_TRUE(db.Connected());
    EXPECT_EQ(Scalar("data_base", "select count(*) from t"), "2");
    db.ReleaseHandle();
    EXPECT_FALSE(db.Connected());
    db.SetHandle(host_handle_);
  }  // destroyed while holding the handle: lets go, never closes
  EXPECT_EQ(after_connect, 0);
  ASSERT_TRUE(dbe::Engine::Instance().IsOpen(host_handle_));
  auto& host = dbe::Engine::Instance().ConnectionFor(host_handle_, dbe::Engine::Instance().DefaultSession());
  host.ExecuteScript("INSERT INTO t VALUES (3, 'tres')");
}

TEST_F(DatabaseTest, OwnLoginFiresAfterConnectEveryTimeAndClosesItsConnection) {
  dbe::Database db;
  db.SetDatabaseName("Own");
  db.SetDriverName("SQLITE");
  db.SetParams(FileParams(temp_.File("suite.db")));
  std::vector<std::string> seen;
  db.AfterConnect = [&](dbe::Database& sender) { seen.push_back(sender.DatabaseName()); };
  EXPECT_EQ(Scalar("OWN", "select name from t where id = 2"), "dois");  // a query logs in on demand
  EXPECT_EQ(seen, std::vector<std::string>{"Own"});
  const auto handle = db.Handle();
  db.Close();
  EXPECT_FALSE(dbe::Engine::Instance().IsOpen(handle));
  db.Open();
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(DatabaseTest, AFailingAfterConnectLeavesNoConnection) {
  dbe::Database db;
  db.SetDatabaseName("Own");
  db.SetDriverName("SQLITE");
  db.SetParams(FileParams(temp_.File("suite.db")));
  db.AfterConnect = [](dbe::Database&) { throw dbe::DatabaseError(99, "role refused"); };
  EXPECT_THROW(db.Open(), dbe::DatabaseError);
  EXPECT_FALSE(db.Connected());
}

TEST_F(DatabaseTest, AHandleOfAnotherSessionIsRefusedWithAMessageThatSaysSo) {
  auto& engine = dbe::Engine::Instance();
  dbe::Session* other = engine.FindSession("Other");
  if (!other) other = &engine.CreateSession("Other");
  dbe::Database db(other);
  db.SetDatabaseName("Data_Base");
  try {
    db.SetHandle(host_handle_);
    FAIL() << "a foreign handle was adopted";
  } catch (const dbe::DatabaseError& e) {
    EXPECT_EQ(e.Code(), dbe::kErrForeignSession);
    EXPECT_NE(std::string(e.what()).find("belongs to session 'Default'"), std::string::npos) << e.what();
  }
  EXPECT_FALSE(db.Connected());
  try {
    db.SetHandle(0xdeadbeef);
    FAIL();
  } catch (const dbe::DatabaseError& e) {
    EXPECT_EQ(e.Code(), dbe::kErrInvalidHandle);
  }
}

TEST_F(DatabaseTest, ParametersAreRefusedWhileConnectedAndLookedUpByFirstName) {
  dbe::Database db;
  db.SetDatabaseName("Data_Base");
  db.SetParamsText("SERVER NAME=x\r\nLANGUAGE=2\r\nlanguage=3\r\nFILTER=a=b\r\n");
  EXPECT_EQ(db.Params().Value("Language"), "2");
  EXPECT_EQ(db.Params().Value("FILTER"), "a=b");
  EXPECT_FALSE(db.Params().Find("MISSING"));
  db.SetHandle(host_handle_);
  EXPECT_THROW(db.SetParamsText("A=1"), dbe::DatabaseError);
  db.ReleaseHandle();
  db.SetParamsText("");
  EXPECT_TRUE(db.Params().Empty());
}

TEST_F(DatabaseTest, ClosingTheDatabaseClosesItsQueries) {
  dbe::Database db;
  db.SetDatabaseName("Data_Base");
  db.SetHandle(host_handle_);
  dbe::Query q;
  q.SetDatabaseName("DATA_BASE");
  q.SQL().Add("select * from t");
  q.Open();
  db.Close();
  EXPECT_FALSE(q.Active());
  EXPECT_TRUE(dbe::Engine::Instance().IsOpen(host_handle_));
}

TEST_F(DatabaseTest, ConnectionHooksRunForEveryNewConnectionAndAFailingOneLeavesNone) {
  // Hooks stay with the process-wide engine: this one only acts while the test runs.
  auto seen = std::make_shared<std::vector<std::string>>();
  auto active = std::make_shared<bool>(true);
  dbe::Engine::Instance().AddConnectionHook([seen, active](dbe::Connection& c, const dbe::ParameterList& params) {
    if (!*active) return;
    seen->push_back(params.Value("USER NAME"));
    if (params.Value("USER NAME") == "refused") throw dbe::DatabaseError(1017, "invalid username/password");
    c.RegisterFunction("hooked", 0, [](const std::vector<dbe::Value>&) { return dbe::Value("yes"); });
  });
  dbe::Database db;
  db.SetDatabaseName("Hooked");
  db.SetDriverName("SQLITE");
  db.SetParams({"DATABASE=" + temp_.File("suite.db"), "USER NAME=demo"});
  EXPECT_EQ(Scalar("Hooked", "select hooked()"), "yes");
  db.Close();
  db.SetParams({"DATABASE=" + temp_.File("suite.db"), "USER NAME=refused"});
  EXPECT_THROW(db.Open(), dbe::DatabaseError);
  EXPECT_FALSE(db.Connected());
  *active = false;
  EXPECT_EQ(*seen, (std::vector<std::string>{"demo", "refused"}));
}

TEST_F(DatabaseTest, AMissingDatabaseFileIsNamedInTheError) {
  dbe::Database db;
  db.SetDatabaseName("Missing");
  db.SetDriverName("SQLITE");
  const std::string path = temp_.File("nowhere.db");
  db.SetParams({"DATABASE=" + path});
  try {
    db.Open();
    FAIL();
  } catch (const dbe::DatabaseError& e) {
    EXPECT_EQ(e.Code(), dbe::kErrConnectFailed);
    EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
  }
  dbe::Query q;
  q.SetDatabaseName("nothing_by_that_name");
  q.SQL().Add("select 1");
  EXPECT_THROW(q.Open(), dbe::DatabaseError);
}

}  // namespace
