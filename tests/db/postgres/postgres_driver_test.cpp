// The PostgreSQL driver on a real server: the database's parameters choose
// it, values go in bound and come back in the engine's field types as from
// SQLite, big results are read lazily, atomic blocks leave nothing when they
// fail, and server errors arrive with their SQLSTATE and position.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/db/database.h"
#include "platform/db/database_error.h"
#include "platform/db/query.h"
#include "tests/db/postgres/pg_test_database.h"
#include "tests/support/temp_dir.h"

namespace {

using dbe::FieldType;

class PgDriverTest : public testing::Test {
 protected:
  void SetUp() override {
    url_ = pgtest::FreshDatabase("dbe_driver_tests");
    Connect(db_, "PgTest", {});
  }
  void Connect(dbe::Database& db, const std::string& name, std::vector<std::string> extra) {
    db.SetDatabaseName(name);
    db.SetDriverName("SQLITE");  // the server name alone chooses the driver
    dbe::ParameterList params{"SERVER NAME=" + url_, "APPLICATION NAME=dbe-driver-tests"};
    for (auto& line : extra) params.Add(line);
    db.SetParams(params);
    db.Open();
  }
  std::unique_ptr<dbe::Query> NewQuery(const std::string& sql, const std::string& database = "PgTest") {
    auto q = std::make_unique<dbe::Query>();
    q->SetDatabaseName(database);
    q->SQL().SetText(sql);
    return q;
  }
  void Exec(const std::string& sql) { db_.GetConnection().ExecuteScript(sql); }
  /// Cursors of this connection, other than the one that counts them.
  std::string OpenCursors() { return Scalar("select count(*) from pg_cursors where statement not like '%pg_cursors%'"); }
  std::string Scalar(const std::string& sql) {
    auto q = NewQuery(sql);
    q->Open();
    return q->Fields(0).AsString();
  }

  std::string url_;
  dbe::Database db_;
};

TEST_F(PgDriverTest, TheServerNameChoosesTheDriverAsUrlOrKeywordString) {
  EXPECT_EQ(db_.GetConnection().DriverName(), "POSTGRESQL");
  EXPECT_EQ(db_.GetConnection().NativeDialect(), "POSTGRESQL");
  EXPECT_EQ(Scalar("select application_name from pg_stat_activity where pid = pg_backend_pid()"),
            "dbe-driver-tests");

  dbe::Database keywords;
  keywords.SetDatabaseName("Keywords");
  keywords.SetDriverName("SQLITE");
  keywords.SetParams({"SERVER NAME=host=127.0.0.1 port=" + pgtest::PortOf(url_) +
                          " dbname=dbe_driver_tests passfile=" + pgtest::PassfileOf(url_),
                      "USER NAME=postgres"});
  EXPECT_EQ(keywords.GetConnection().DriverName(), "POSTGRESQL");
  auto q = NewQuery("select current_database(), current_user", "Keywords");
  q->Open();
  EXPECT_EQ(q->Fields(0).AsString(), "dbe_driver_tests");
  EXPECT_EQ(q->Fields(1).AsString(), "postgres");
}

// Each column type of the server maps to the field type the SQLite driver
// gives the same declared type, under each of the module's number settings.
TEST_F(PgDriverTest, FieldTypesAreTheOnesSqliteGivesForTheSameDeclaredTypes) {
  struct Column {
    const char* postgres;
    const char* sqlite;
  };
  const Column columns[] = {
      {"integer", "INTEGER"},         {"bigint", "BIGINT"},           {"smallint", "SMALLINT"},
      {"numeric(10)", "NUMBER(10)"},  {"numeric(15,2)", "NUMBER(15,2)"}, {"numeric", "NUMBER"},
      {"double precision", "DOUBLE PRECISION"}, {"real", "REAL"},
      {"varchar(40)", "VARCHAR2(40)"}, {"char(3)", "CHAR(3)"},       {"text", "TEXT"},
      {"date", "DATE"},               {"timestamp", "TIMESTAMP"},     {"bytea", "BLOB"},
  };
  std::string pg_create = "create table typed (", sqlite_create = pg_create, select = "select ";
  for (size_t i = 0; i < std::size(columns); ++i) {
    const std::string sep = i ? ", " : "";
    pg_create += sep + "c" + std::to_string(i) + " " + columns[i].postgres;
    sqlite_create += sep + "c" + std::to_string(i) + " " + columns[i].sqlite;
    select += sep + "c" + std::to_string(i);
  }
  Exec("drop table if exists typed; " + pg_create + ")");
  select += " from typed";
  testsupport::TempDir temp;
  for (const std::vector<std::string>& settings : std::vector<std::vector<std::string>>{
           {}, {"ENABLE INTEGERS=TRUE"}, {"ENABLE BCD=TRUE"}, {"ENABLE INTEGERS=TRUE", "ENABLE BCD=TRUE"}}) {
    dbe::Database pg, lite;
    Connect(pg, "PgTyped", settings);
    lite.SetDatabaseName("LiteTyped");
    lite.SetDriverName("SQLITE");
    dbe::ParameterList lite_params{"DATABASE=" + temp.File("typed.db"), "CREATE=TRUE"};
    for (const auto& s : settings) lite_params.Add(s);
    lite.SetParams(lite_params);
    lite.GetConnection().ExecuteScript("drop table if exists typed; " + sqlite_create + ")");
    auto pq = NewQuery(select, "PgTyped");
    auto lq = NewQuery(select, "LiteTyped");
    pq->Open();
    lq->Open();
    ASSERT_EQ(pq->FieldCount(), lq->FieldCount());
    for (int c = 0; c < pq->FieldCount(); ++c) {
      EXPECT_EQ(pq->Fields(c).DataType(), lq->Fields(c).DataType())
          << columns[c].postgres << " with " << testing::PrintToString(settings);
      EXPECT_EQ(pq->Fields(c).Size(), lq->Fields(c).Size()) << columns[c].postgres;
    }
  }
}

TEST_F(PgDriverTest, BoundValuesComeBackTypedIncludingNullsBlobsDatesAndLongAccentedTexts) {
  Exec("drop table if exists val; create table val (id integer primary key, n numeric(15,2), i bigint,"
       " t varchar(4000), big text, d date, ts timestamp, b bytea)");
  dbe::Bytes every_byte;
  for (int i = 0; i < 256; ++i) every_byte.push_back(static_cast<std::uint8_t>(i));
  std::string long_text;
  while (long_text.size() < 1'000'000) long_text += "Exportação à Ásia — ünïcödé ";
  const auto day = dbe::DateTime::FromParts(2026, 2, 28);
  const auto moment = dbe::DateTime::FromParts(1999, 12, 31, 23, 59, 58);

  auto insert = NewQuery("insert into val values (:id, :n, :i, :t, :big, :d, :ts, :b)");
  insert->ParamByName("id").SetAsInteger(1);
  insert->ParamByName("n").SetAsFloat(-1234.56);
  insert->ParamByName("i").SetAsInteger(9007199254740993LL);
  insert->ParamByName("t").SetAsString("Ação; DROP TABLE val; -- 'quoted' \"x\"");
  insert->ParamByName("big").SetAsString(long_text);
  insert->ParamByName("d").SetAsDateTime(day);
  insert->ParamByName("ts").SetAsDateTime(moment);
  insert->ParamByName("b").SetAsBlob(every_byte);
  insert->ExecSQL();
  EXPECT_EQ(insert->RowsAffected(), 1);
  insert->ParamByName("id").SetAsInteger(2);
  for (const char* name : {"n", "i", "t", "big", "d", "ts"}) insert->ParamByName(name).Clear(FieldType::String);
  insert->ParamByName("b").SetAsBlob({});
  insert->ExecSQL();

  dbe::Database integers;
  Connect(integers, "PgIntegers", {"ENABLE INTEGERS=TRUE"});
  auto q = NewQuery("select id, n, i, t, big, d, ts, b, length(big) from val order by id", "PgIntegers");
  q->Open();
  EXPECT_EQ(q->FieldByName("n").AsVariant(), dbe::Value(-1234.56));
  EXPECT_EQ(q->FieldByName("i").AsVariant(), dbe::Value(std::int64_t{9007199254740993LL}));
  EXPECT_EQ(q->FieldByName("t").AsVariant(), dbe::Value("Ação; DROP TABLE val; -- 'quoted' \"x\""));
  EXPECT_EQ(*q->FieldByName("big").AsVariant().IfText(), long_text);
  std::int64_t characters = 0;
  for (unsigned char ch : long_text) characters += (ch & 0xC0) != 0x80;
  EXPECT_EQ(q->Fields(8).AsInteger(), characters);  // the server got UTF-8, not bytes
  EXPECT_EQ(q->FieldByName("d").AsVariant(), dbe::Value(day));
  EXPECT_EQ(q->FieldByName("ts").AsVariant(), dbe::Value(moment));
  EXPECT_EQ(q->FieldByName("b").AsBytes(), every_byte);
  q->Next();
  for (const char* name : {"n", "i", "t", "big", "d", "ts"}) EXPECT_TRUE(q->FieldByName(name).IsNull()) << name;
  EXPECT_FALSE(q->FieldByName("b").IsNull());
  EXPECT_TRUE(q->FieldByName("b").AsBytes().empty());
  EXPECT_EQ(Scalar("select count(*) from val"), "2");  // the text with a statement in it stayed a value
}

TEST_F(PgDriverTest, AMillionRowResultOpensLazilyAndReadsToTheEnd) {
  auto q = NewQuery("select g, 'row ' || g as label from generate_series(1, 1000000) g");
  q->Open();
  for (int i = 0; i < 20; ++i) q->Next();
  EXPECT_EQ(q->Fields(0).AsInteger(), 21);
  EXPECT_LE(q->FetchedCount(), 100);
  // The rows stay on the server, behind a cursor, until they are asked for.
  EXPECT_EQ(OpenCursors(), "1");
  q->Close();
  EXPECT_EQ(OpenCursors(), "0");

  q->SetUniDirectional(true);
  q->Open();
  long long rows = 0;
  std::int64_t sum = 0;
  for (; !q->Eof(); q->Next()) {
    ++rows;
    sum += q->Fields(0).AsInteger();
  }
  EXPECT_EQ(rows, 1000000);
  EXPECT_EQ(sum, 1000000LL * 1000001 / 2);
  EXPECT_TRUE(q->AllFetched());
  EXPECT_EQ(OpenCursors(), "0");
}

TEST_F(PgDriverTest, EachTextIsPreparedOncePerConnectionEvenWhenTwoQueriesReadItAtOnce) {
  const std::string sql = "select g from generate_series(1, :n) g /* prepared once */";
  auto a = NewQuery(sql), b = NewQuery(sql);
  for (auto* q : {a.get(), b.get()}) q->ParamByName("n").SetAsInteger(500);
  a->Open();
  b->Open();
  a->Next();
  b->Next();
  b->Next();
  EXPECT_EQ(a->Fields(0).AsInteger(), 2);
  EXPECT_EQ(b->Fields(0).AsInteger(), 3);
  a->Close();
  b->Close();
  a->Open();
  EXPECT_EQ(Scalar("select count(*) from pg_prepared_statements where statement like '%prepared' || ' once%'"
                   " and statement not like 'DECLARE%'"),
            "1");
}

TEST_F(PgDriverTest, AFailedAtomicBlockLeavesNothingAndNestedBlocksAreSavepoints) {
  Exec("drop table if exists moves; create table moves (id integer primary key, note text)");
  dbe::Connection& c = db_.GetConnection();
  auto insert = [&](int id) {
    auto s = c.Prepare("insert into moves values (:id, 'x')");
    s->Bind(1, dbe::Value(id));
    while (s->Step()) {
    }
  };
  c.BeginAtomic();
  insert(1);
  insert(2);
  EXPECT_THROW(insert(1), dbe::DatabaseError);  // half-way
  c.RollbackAtomic();
  EXPECT_EQ(Scalar("select count(*) from moves"), "0");

  c.BeginAtomic();
  insert(10);
  c.BeginAtomic();
  insert(11);
  EXPECT_THROW(insert(10), dbe::DatabaseError);
  c.RollbackAtomic();
  insert(12);
  c.CommitAtomic();
  EXPECT_EQ(Scalar("select string_agg(id::text, ',' order by id) from moves"), "10,12");
}

TEST_F(PgDriverTest, AReadStaysOpenAcrossAutoCommitWritesAndTheirFailures) {
  Exec("drop table if exists log; create table log (id integer primary key)");
  auto write = NewQuery("insert into log values (:id)");
  auto failing_read = [&] {
    // Fails at row 3000, in a later batch than the first.
    auto q = NewQuery("select 10 / (g - 3000) from generate_series(1, 5000) g");
    q->Open();
    try {
      for (; !q->Eof(); q->Next()) {
      }
      ADD_FAILURE() << "the read did not fail";
    } catch (const dbe::DatabaseError& e) {
      EXPECT_EQ(e.SqlState(), "22012");
    }
  };

  auto reader = NewQuery("select g from generate_series(1, 5000) g");
  reader->Open();
  reader->Next();
  write->ParamByName("id").SetAsInteger(1);
  write->ExecSQL();
  EXPECT_THROW(write->ExecSQL(), dbe::DatabaseError);  // duplicate key, while the read is open
  EXPECT_THROW(Exec("select no_such_column from log"), dbe::DatabaseError);
  failing_read();  // a second read that fails half-way
  long long rows = 2;  // on the second row
  for (reader->Next(); !reader->Eof(); reader->Next()) ++rows;
  EXPECT_EQ(rows, 5000);
  reader->Close();
  // The write made during the read is committed: another connection sees it.
  EXPECT_EQ(pgtest::RawQuery(url_, "select count(*) from log"), "1");

  // A write made while the only open read later fails is kept too.
  auto lone = NewQuery("select 10 / (g - 3000) from generate_series(1, 5000) g");
  lone->Open();
  write->ParamByName("id").SetAsInteger(2);
  write->ExecSQL();
  EXPECT_THROW(
      {
        for (; !lone->Eof(); lone->Next()) {
        }
      },
      dbe::DatabaseError);
  lone->Close();
  EXPECT_EQ(pgtest::RawQuery(url_, "select count(*) from log"), "2");
  EXPECT_EQ(Scalar("select count(*) from log"), "2");
}

TEST_F(PgDriverTest, ServerErrorsCarryMessageSqlstateAndPosition) {
  Exec("drop table if exists uniq; create table uniq (id integer primary key)");
  Exec("create or replace function blocked() returns integer language plpgsql as $$"
       " begin raise exception 'Cliente bloqueado: crédito esgotado'; end $$");
  struct Case {
    std::string sql;
    std::string state;
    std::string message;
    int position;
  };
  const Case cases[] = {
      {"select :código, x from missing_table", "42P01", "relation \"missing_table\" does not exist", 24},
      {"select 1/0", "22012", "division by zero", 0},
      {"select blocked()", "P0001", "Cliente bloqueado: crédito esgotado", 0},
      {"insert into uniq values (1), (1)", "23505", "duplicate key value violates unique constraint \"uniq_pkey\"", 0},
      {"selec 1", "42601", "syntax error at or near \"selec\"", 1},
  };
  for (const auto& c : cases) {
    auto q = NewQuery(c.sql);
    if (q->GetParams().Count() > 0) q->ParamByName("código").SetAsInteger(1);
    try {
      if (c.sql.rfind("insert", 0) == 0) {
        q->ExecSQL();
      } else {
        q->Open();
      }
      ADD_FAILURE() << c.sql << " did not fail";
    } catch (const dbe::DatabaseError& e) {
      EXPECT_EQ(e.SqlState(), c.state) << c.sql;
      EXPECT_EQ(e.Message(), c.message) << c.sql;
      EXPECT_EQ(e.Position(), c.position) << c.sql;
    }
  }
  EXPECT_EQ(Scalar("select 42"), "42");  // the connection is still usable
}

TEST_F(PgDriverTest, ARunningStatementIsCancelledFromAnotherThread) {
  dbe::Connection& c = db_.GetConnection();
  auto q = NewQuery("select pg_sleep(60)");
  std::atomic<bool> done{false};
  std::thread canceller([&] {
    while (!done) {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      c.Cancel();
    }
  });
  try {
    q->Open();
    ADD_FAILURE() << "the statement was not cancelled";
  } catch (const dbe::DatabaseError& e) {
    EXPECT_EQ(e.SqlState(), "57014");
    EXPECT_NE(e.Message().find("cancel"), std::string::npos) << e.Message();
  }
  done = true;
  canceller.join();
  EXPECT_EQ(Scalar("select 'still usable'"), "still usable");
}

}  // namespace

namespace {

// The progress handler the report engine installs while a statement runs
// (Esc in the preview, Ctrl+C in orbex-report): the server's statement stops
// through a cancel request soon after the handler says so, both for a query
// read through a cursor and for a statement that runs whole.
TEST_F(PgDriverTest, TheProgressHandlerStopsARunningStatementOnTheServer) {
  struct Case {
    const char* what;
    std::function<void(const std::function<bool()>&)> run;
  };
  const Case cases[] = {
      {"a query read through a cursor",
       [&](const std::function<bool()>& handler) {
         auto q = NewQuery("select pg_sleep(60)");
         q->OnProgress = handler;
         q->Open();
       }},
      {"a statement that runs whole",
       [&](const std::function<bool()>& handler) {
         dbe::Connection& c = db_.GetConnection();
         auto st = c.Prepare("do $$ begin perform pg_sleep(60); end $$");
         c.SetProgressHandler(&handler);
         try {
           st->Step();
         } catch (...) {
           c.SetProgressHandler(nullptr);
           throw;
         }
         c.SetProgressHandler(nullptr);
       }},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    const auto start = std::chrono::steady_clock::now();
    int calls = 0;
    const std::function<bool()> handler = [&] {
      ++calls;
      return std::chrono::steady_clock::now() - start < std::chrono::milliseconds(300);
    };
    try {
      test.run(handler);
      ADD_FAILURE() << "the statement was not stopped";
    } catch (const dbe::DatabaseError& e) {
      EXPECT_EQ(e.SqlState(), "57014") << e.Message();
    }
    // Stopped by the handler's answer, not by the end of the 60 s it would take.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_GT(calls, 1);
    EXPECT_EQ(Scalar("select 'still usable'"), "still usable");
    EXPECT_EQ(OpenCursors(), "0");
  }
}

TEST_F(PgDriverTest, AProgressHandlerThatLetsItRunGetsTheWholeResult) {
  auto q = NewQuery("select g, pg_sleep(0.1) from generate_series(1, 3) g");
  int calls = 0;
  q->OnProgress = [&] {
    ++calls;
    return true;
  };
  q->Open();
  int rows = 0;
  for (; !q->Eof(); q->Next()) EXPECT_EQ(q->Fields(0).AsInteger(), ++rows);
  EXPECT_EQ(rows, 3);
  EXPECT_GT(calls, 0);  // asked while the server slept
}

// A handler that throws stops the statement too (an exception must not be
// lost between the driver's waits), and the connection stays usable.
TEST_F(PgDriverTest, AProgressHandlerThatThrowsStopsTheStatement) {
  auto q = NewQuery("select pg_sleep(60)");
  q->OnProgress = []() -> bool { throw std::runtime_error("handler failed"); };
  const auto start = std::chrono::steady_clock::now();
  EXPECT_THROW(q->Open(), dbe::DatabaseError);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  EXPECT_EQ(Scalar("select 'still usable'"), "still usable");
}

}  // namespace
