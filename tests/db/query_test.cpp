// Queries: statement lines, parameters, typed binding, field types, lazy
// fetching, cached edits and failures that leave nothing behind.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/database_error.h"
#include "platform/db/query.h"
#include "tests/support/temp_dir.h"

namespace {

// Each test gets a fresh SQLite file in the temporary folder, opened through db_, and a table
// venda of three rows. Row 1 fills every column. Row 2 has a null valor and a null foto. Row 3 has
// a null data and a null foto. Later checks rest on these rows: codigo sums to 1+2+3 = 6, and the
// table holds 3 rows.
class QueryTest : public testsupport::TempDirTest {
 protected:
  void SetUp() override {
    db_.SetDatabaseName("Data_Base");
    db_.SetDriverName("SQLITE");
    // BUSY TIMEOUT=100 bounds how long a connection waits for a lock, so the test with a second
    // writer fails quickly instead of hanging.
    db_.SetParams({"DATABASE=" + temp_.File("q.db"), "CREATE=TRUE", "BUSY TIMEOUT=100"});
    db_.Open();
    // The script runs on the connection that Open gave db_, so Open comes first.
    Conn().ExecuteScript(
        "CREATE TABLE venda (codigo NUMBER(10), nome VARCHAR2(40), valor NUMBER(15,2), data DATE, foto BLOB);"
        "INSERT INTO venda VALUES (1, 'um', 10.5, '2026-01-02 00:00:00', x'424d');"
        "INSERT INTO venda VALUES (2, 'dois', NULL, '2026-01-03 10:30:00', NULL);"
        "INSERT INTO venda VALUES (3, 'três', 7, NULL, NULL);");
  }
  dbe::Connection& Conn() { return db_.GetConnection(); }
  // Queries find db_ by name: "data_base" here matches the "Data_Base" set above, so the lookup
  // ignores letter case. The statement trace receives this spelling.
  std::unique_ptr<dbe::Query> NewQuery(const std::string& sql) {
    auto q = std::make_unique<dbe::Query>();
    q->SetDatabaseName("data_base");
    // SetText replaces the whole statement; tests that extend it later use SQL().Add.
    q->SQL().SetText(sql);
    return q;
  }
  dbe::Database db_;
};

// Under the default settings every numeric column, declared NUMBER(10) or computed, comes back as
// a Float field; only ENABLE INTEGERS=TRUE gives Integer fields.
TEST_F(QueryTest, FieldTypesFollowTheSuitesConnectionSettings) {
  auto q = NewQuery("select codigo, nome, valor, data, foto, codigo * 2 AS dobro, 'x' || nome AS txt from venda");
  q->Open();
  const std::vector<std::pair<const char*, dbe::FieldType>> expected = {
      {"codigo", dbe::FieldType::Float},    {"nome", dbe::FieldType::String}, {"valor", dbe::FieldType::Float},
      {"data", dbe::FieldType::DateTime},   {"foto", dbe::FieldType::Blob},   {"dobro", dbe::FieldType::Float},
      {"txt", dbe::FieldType::String}};
  // Checking the count first ensures that no expected column is missing and no extra one appears.
  ASSERT_EQ(q->FieldCount(), static_cast<int>(expected.size()));
  for (const auto& [name, type] : expected) {
    EXPECT_EQ(q->FieldByName(name).DataType(), type) << name;
  }
  // FieldByName ignores case, so "CODIGO" finds codigo, and the stored 1 reads as 1.0.
  EXPECT_EQ(q->FieldByName("CODIGO").AsVariant(), dbe::Value(1.0));  // a float, not an integer
  EXPECT_EQ(q->FieldByName("data").AsDateTime(), dbe::DateTime::FromParts(2026, 1, 2));
  // The literal x'424d' holds the two bytes 'B' and 'M'.
  EXPECT_EQ(q->FieldByName("foto").AsBytes(), (dbe::Bytes{'B', 'M'}));
  q->Next();
  EXPECT_TRUE(q->FieldByName("valor").IsNull());
  // A null field reads as empty text rather than raising.
  EXPECT_EQ(q->FieldByName("valor").AsString(), "");
  // A DATE column is formatted as day/month/year with the time, so the stored '2026-01-03
  // 10:30:00' reads as 03/01/2026 10:30:00.
  EXPECT_EQ(q->FieldByName("data").AsString(), "03/01/2026 10:30:00");
}

// Size is the length declared in the column type: VARCHAR2(40) gives 40 for both Size and
// DisplayWidth. Expressions and numeric columns declare none and give 0.
TEST_F(QueryTest, TextFieldsTakeTheirDeclaredLengthAsDisplayWidth) {
  auto q = NewQuery("select codigo, nome, 'x' || nome AS txt from venda");
  q->Open();
  EXPECT_EQ(q->FieldByName("nome").Size(), 40);
  EXPECT_EQ(q->FieldByName("nome").DisplayWidth(), 40);
  EXPECT_EQ(q->FieldByName("txt").Size(), 0);  // an expression declares no length
  EXPECT_EQ(q->FieldByName("codigo").Size(), 0);
  EXPECT_EQ(q->FieldByName("codigo").DisplayWidth(), 0);
}

TEST_F(QueryTest, AForwardReadGivesEachRowsOwnValuesWhateverTheKindBefore) {
  // A unidirectional read reuses the storage of the row it dropped; a column
  // whose stored kind changes from row to row must still read right.
  auto q = NewQuery(
      "select 'a long text that needs its own storage' AS v, 1 AS n UNION ALL select 5, 2 UNION ALL"
      " select NULL, 3 UNION ALL select 'short', 4 UNION ALL select 2.5, 5 UNION ALL select '', 6 order by 2");
  // The order by 2 fixes the row order. A column with no declared type keeps each row's own kind:
  // 5 stays an integer Value and 2.5 a real one, unlike the Float fields of declared columns.
  q->SetUniDirectional(true);
  q->Open();
  std::vector<dbe::Value> seen;
  // Each value is copied into seen before Next replaces the current row.
  for (; !q->Eof(); q->Next()) seen.push_back(q->Fields(0).AsVariant());
  const std::vector<dbe::Value> expected{dbe::Value("a long text that needs its own storage"),
                                         dbe::Value(5),
                                         dbe::Value(),
                                         dbe::Value("short"),
                                         dbe::Value(2.5),
                                         dbe::Value("")};
  EXPECT_EQ(seen, expected);
}

TEST_F(QueryTest, IntegersOnGiveIntegerFields) {
  // A second Database on the same file, with integers enabled; the query opens without an explicit
  // own.Open() call.
  dbe::Database own;
  own.SetDatabaseName("Ints");
  own.SetDriverName("SQLITE");
  own.SetParams({"DATABASE=" + temp_.File("q.db"), "ENABLE INTEGERS=TRUE"});
  dbe::Query q;
  q.SetDatabaseName("Ints");
  q.SQL().Add("select codigo from venda");
  q.Open();
  // With ENABLE INTEGERS the NUMBER(10) column becomes an Integer field and 1 reads as Value(1),
  // not 1.0.
  EXPECT_EQ(q.Fields(0).DataType(), dbe::FieldType::Integer);
  EXPECT_EQ(q.Fields(0).AsVariant(), dbe::Value(1));
}

TEST_F(QueryTest, EveryOccurrenceOfANameSharesOneTypedValue) {
  auto q = NewQuery(
      "select :Texto AS t, :texto || '!' AS t2, typeof(:n) AS tn, :n + 1 AS n1, :i AS i, :d AS d, :nada AS z, "
      "length(:b) AS lb");
  // Names compare ignoring case, so :Texto and :texto are one parameter, and :n appears twice:
  // eight markers give six parameters (texto, n, i, d, nada, b).
  ASSERT_EQ(q->ParamCount(), 6);
  q->ParamByName("TEXTO").SetAsString("olá");
  q->ParamByName("n").SetAsFloat(1.5);
  q->ParamByName("i").SetAsInteger(7);
  q->ParamByName("d").SetAsDateTime(dbe::DateTime::FromParts(2026, 5, 1, 12));
  // Clear with a type binds a typed null, which counts as a value; only :b is still unset, so Open
  // fails.
  q->ParamByName("nada").Clear(dbe::FieldType::String);
  EXPECT_THROW(q->Open(), dbe::DatabaseError);  // :b has no value yet
  q->ParamByName("b").SetAsBlob({1, 2, 3});
  q->Open();
  EXPECT_EQ(q->FieldByName("t").AsString(), "olá");
  EXPECT_EQ(q->FieldByName("t2").AsString(), "olá!");
  // SetAsFloat binds a real, so typeof reports "real" and 1.5 + 1 gives 2.5.
  EXPECT_EQ(q->FieldByName("tn").AsString(), "real");
  EXPECT_EQ(q->FieldByName("n1").AsFloat(), 2.5);
  EXPECT_EQ(q->FieldByName("i").AsFloat(), 7);
  // The DateTime is bound as text in the form YYYY-MM-DD hh:mm:ss, and an expression keeps that
  // text.
  EXPECT_EQ(q->FieldByName("d").AsString(), "2026-05-01 12:00:00");  // expression: no declared type
  EXPECT_TRUE(q->FieldByName("z").IsNull());
  EXPECT_EQ(q->FieldByName("lb").AsFloat(), 3);
}

TEST_F(QueryTest, ChangingTheTextClosesAndReparsesKeepingValues) {
  auto q = NewQuery("select nome from venda where codigo = :c");
  q->ParamByName("c").SetAsFloat(2);
  q->Open();
  EXPECT_EQ(q->Fields(0).AsString(), "dois");
  // Adding a line closes the open query and reparses it: the parameters become c and n, and c
  // keeps its value 2.0.
  q->SQL().Add("and nome = :n");
  EXPECT_FALSE(q->Active());
  EXPECT_EQ(q->ParamCount(), 2);
  EXPECT_EQ(q->ParamByName("C").GetValue(), dbe::Value(2.0));
  // ParamByName on an unknown name throws kErrUnknownParameter with the name in its message; FAIL
  // is reached only if nothing is thrown.
  try {
    q->ParamByName("missing");
    FAIL();
  } catch (const dbe::DatabaseError& e) {
    EXPECT_EQ(e.Code(), dbe::kErrUnknownParameter);
    EXPECT_NE(std::string(e.what()).find("missing"), std::string::npos);
  }
}

TEST_F(QueryTest, CursorMovesBothWaysOverFetchedRows) {
  auto q = NewQuery("select codigo from venda order by codigo");
  q->Open();
  // Right after Open the cursor is on row 1 with Bof set; RecNo counts from 1.
  EXPECT_TRUE(q->Bof());
  EXPECT_EQ(q->RecNo(), 1);
  q->Next();
  q->Next();
  EXPECT_FALSE(q->Eof());
  q->Next();
  // Eof turns true only on a Next past the last row, and row 3 stays current.
  EXPECT_TRUE(q->Eof());
  EXPECT_EQ(q->Fields(0).AsInteger(), 3);  // Eof stays on the last row
  q->Prior();
  EXPECT_EQ(q->Fields(0).AsInteger(), 2);
  q->First();
  EXPECT_EQ(q->Fields(0).AsInteger(), 1);
  q->Last();
  EXPECT_EQ(q->RecNo(), 3);
  EXPECT_EQ(q->RecordCount(), 3);
  auto empty = NewQuery("select codigo from venda where 1 = 0");
  empty->Open();
  EXPECT_TRUE(empty->IsEmpty());
  EXPECT_TRUE(empty->Eof());
  // An empty result is at Eof at once and has RecNo 0.
  EXPECT_EQ(empty->RecNo(), 0);
}

TEST_F(QueryTest, OpeningAMillionRowResultComputesOnlyTheRowsAskedFor) {
  long long computed = 0;
  // counted counts its calls, so it shows how many of the million generated rows were actually
  // computed.
  Conn().RegisterFunction("counted", 1, [&](const std::vector<dbe::Value>& a) {
    ++computed;
    return a[0];
  });
  auto q = NewQuery(
      "with recursive n(i) as (select 1 union all select i + 1 from n where i < 1000000) select counted(i) from n");
  q->Open();
  EXPECT_LE(computed, 1);
  // Open steps at most one row; FetchUpTo(20) computes twenty and stops, leaving AllFetched false.
  q->FetchUpTo(20);
  EXPECT_EQ(q->FetchedCount(), 20);
  EXPECT_LE(computed, 20);
  EXPECT_FALSE(q->AllFetched());
  // RowValues is zero-based: index 9 is the tenth row, where i = 10, read as the Float 10.0.
  EXPECT_EQ(q->RowValues(9)[0], dbe::Value(10.0));
  EXPECT_EQ(q->RecNo(), 1);  // reading a row does not move the cursor
}

TEST_F(QueryTest, UniDirectionalKeepsOneRowAndRefusesToGoBack) {
  auto q = NewQuery("select codigo from venda order by codigo");
  q->SetUniDirectional(true);
  q->Open();
  double sum = 0;
  // 1 + 2 + 3 = 6.
  for (; !q->Eof(); q->Next()) sum += q->Fields(0).AsFloat();
  EXPECT_EQ(sum, 6);
  EXPECT_EQ(q->Fields(0).AsInteger(), 3);  // at the end the last row stays current
  EXPECT_EQ(q->RecNo(), 3);
  // A unidirectional query keeps no earlier rows, so returning to the first one raises.
  EXPECT_THROW(q->First(), dbe::DatabaseError);
}

TEST_F(QueryTest, CachedEditsStayInMemory) {
  auto q = NewQuery("select codigo, nome from venda order by codigo");
  q->Open();
  // SetValue outside the edit state raises.
  EXPECT_THROW(q->FieldByName("nome").SetValue("x"), dbe::DatabaseError);  // not in edit state
  q->Edit();
  q->FieldByName("nome").SetValue("UM");
  // Post keeps "UM" in the query's own rows; Cancel below drops "DOIS". A separate query still
  // reads "um" from the table.
  q->Post();
  q->Next();
  q->Edit();
  q->FieldByName("nome").SetValue("DOIS");
  q->Cancel();
  q->First();
  EXPECT_EQ(q->FieldByName("nome").AsString(), "UM");
  q->Next();
  EXPECT_EQ(q->FieldByName("nome").AsString(), "dois");
  auto check = NewQuery("select nome from venda where codigo = 1");
  check->Open();
  EXPECT_EQ(check->Fields(0).AsString(), "um");  // never written back
}

TEST_F(QueryTest, DataSourcesHearOpenMoveAndClose) {
  // Records every DataEvent that the DataSource forwards to its links.
  struct Recorder : dbe::DataLink {
    std::vector<dbe::DataEvent> events;
    void DataChanged(dbe::DataEvent e) override { events.push_back(e); }
  } recorder;
  auto q = NewQuery("select codigo from venda order by codigo");
  dbe::DataSource ds(q.get());
  ds.AddLink(&recorder);
  q->Open();
  q->Next();
  q->Prior();
  q->Close();
  // Open, Next, Prior and Close give at least four events. The size check guards the index: the
  // first is Opened, the last Closed and the third Scrolled.
  ASSERT_GE(recorder.events.size(), 4u);
  EXPECT_EQ(recorder.events.front(), dbe::DataEvent::Opened);
  EXPECT_EQ(recorder.events.back(), dbe::DataEvent::Closed);
  EXPECT_EQ(recorder.events[2], dbe::DataEvent::Scrolled);
}

TEST_F(QueryTest, BadNamesAndClosedQueriesRaiseErrorsNamingTheThing) {
  auto q = NewQuery("select codigo from venda");
  // Error messages begin with this name, as in "Q_Venda: Field 'NAO_EXISTE' not found".
  q->SetName("Q_Venda");
  EXPECT_THROW(q->First(), dbe::DatabaseError);  // closed
  q->Open();
  try {
    q->FieldByName("NAO_EXISTE");
    FAIL();
  } catch (const dbe::DatabaseError& e) {
    EXPECT_EQ(e.Code(), dbe::kErrUnknownField);
    EXPECT_EQ(std::string(e.what()), "Q_Venda: Field 'NAO_EXISTE' not found");
  }
  q->Close();
  try {
    // Moving a closed query raises kErrClosedDataSet.
    q->Next();
    FAIL();
  } catch (const dbe::DatabaseError& e) {
    EXPECT_EQ(e.Code(), dbe::kErrClosedDataSet);
  }
}

TEST_F(QueryTest, AFailingStatementRaisesCodeAndMessageAndLeavesNothingBehind) {
  // Throws on codigo 2. Without a sort the rows are computed one at a time, so Open succeeds on
  // row 1 and Next fails on row 2.
  Conn().RegisterFunction("fails_at_two", 1, [](const std::vector<dbe::Value>& a) -> dbe::Value {
    if (a[0].AsInteger() == 2) throw std::runtime_error("ORA-20001: falhou no dois");
    return a[0];
  });
  {
    auto q = NewQuery("select fails_at_two(codigo) from venda");  // no sort: rows computed one by one
    q->Open();
    try {
      q->Next();
      FAIL();
    } catch (const dbe::DatabaseError& e) {
      EXPECT_GT(e.Code(), 0);
      // The function's runtime_error text becomes the DatabaseError message unchanged, with a
      // positive code.
      EXPECT_EQ(std::string(e.what()), "ORA-20001: falhou no dois");
    }
  }  // destroyed after the failure
  {
    // An unknown table fails at Open; the message names the table, and the query stays inactive.
    auto q = NewQuery("select * from nao_existe");
    try {
      q->Open();
      FAIL();
    } catch (const dbe::DatabaseError& e) {
      EXPECT_NE(std::string(e.what()).find("nao_existe"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(q->Active());
  }
  // No statement is left reading the table: dropping it works at once.
  Conn().ExecuteScript("DROP TABLE venda");
}

TEST_F(QueryTest, AFailedExecLeavesNoTransactionForOtherConnections) {
  auto q = NewQuery("insert into venda (codigo, nome) values (:c, fails_at(:c))");
  // The function is registered after the query is built and before ExecSQL runs it.
  Conn().RegisterFunction("fails_at", 1, [](const std::vector<dbe::Value>&) -> dbe::Value {
    throw std::runtime_error("no");
  });
  q->ParamByName("c").SetAsFloat(9);
  // The insert fails. The second connection below still writes within the 100 ms busy timeout, and
  // the count of 3 + 1 = 4 shows that the failed insert left no row.
  EXPECT_THROW(q->ExecSQL(), dbe::DatabaseError);
  // Another program can write at once (the busy timeout is 100 ms).
  dbe::Database other;
  other.SetDatabaseName("Other");
  other.SetDriverName("SQLITE");
  other.SetParams({"DATABASE=" + temp_.File("q.db"), "BUSY TIMEOUT=100"});
  other.GetConnection().ExecuteScript("INSERT INTO venda (codigo) VALUES (4)");
  auto count = NewQuery("select count(*) from venda");
  count->Open();
  EXPECT_EQ(count->Fields(0).AsInteger(), 4);
}

TEST_F(QueryTest, AStatementOfABlockIsPreparedOnlyWhenItsTurnComes) {
  // A translation whose second statement names what the first creates.
  struct TwoStep : dbe::StatementTranslator {
    std::string Dialect() const override { return "TWOSTEP"; }
    std::shared_ptr<const dbe::Translation> Translate(std::string_view, dbe::Connection&) override {
      auto t = std::make_shared<dbe::Translation>();
      t->statements = {"CREATE TABLE made_here (x)", "INSERT INTO made_here VALUES (:x)"};
      t->atomic = true;
      return t;
    }
    void PrepareConnection(dbe::Connection&) override {}
  };
  // Registered on the engine singleton and chosen by DIALECT=TWOSTEP in the database params.
  dbe::Engine::Instance().RegisterTranslator(std::make_shared<TwoStep>());
  dbe::Database two;
  two.SetDatabaseName("TwoStep");
  two.SetDriverName("SQLITE");
  two.SetParams({"DATABASE=" + temp_.File("q.db"), "DIALECT=TWOSTEP"});
  dbe::Query q;
  q.SetDatabaseName("TwoStep");
  q.SQL().Add("anything :x");
  // :x of the written text is bound to the second statement of the translation.
  q.ParamByName("x").SetAsInteger(5);
  q.ExecSQL();
  auto check = NewQuery("select x from made_here");
  check->Open();
  EXPECT_EQ(check->Fields(0).AsInteger(), 5);
}

TEST_F(QueryTest, TheStatementTraceSeesTheLinesRun) {
  std::vector<std::vector<std::string>> seen;
  // SetStatementTrace returns the hook it replaces, which is restored after the first Close.
  auto previous = dbe::Engine::Instance().SetStatementTrace(
      [&](const std::string& db, const std::vector<std::string>& lines) {
        EXPECT_EQ(db, "data_base");
        seen.push_back(lines);
      });
  auto q = NewQuery("select 1\nfrom venda");
  q->Open();
  q->Close();
  dbe::Engine::Instance().SetStatementTrace(previous);
  q->Open();
  // Only the first Open is traced, and its text is split at the newline into two lines.
  EXPECT_EQ(seen, (std::vector<std::vector<std::string>>{{"select 1", "from venda"}}));
}

TEST_F(QueryTest, ExecSqlCountsChangedRowsAndReusesThePreparedStatement) {
  auto q = NewQuery("update venda set valor = :v where codigo >= :c");
  q->ParamByName("v").SetAsFloat(1);
  q->ParamByName("c").SetAsFloat(2);
  // codigo >= 2 matches rows 2 and 3, so 2 rows change; with >= 3 only row 3 changes.
  q->ExecSQL();
  EXPECT_EQ(q->RowsAffected(), 2);
  q->ParamByName("c").SetAsFloat(3);
  q->ExecSQL();
  EXPECT_EQ(q->RowsAffected(), 1);
}

TEST_F(QueryTest, ARunningStatementIsCancelledFromAnotherThread) {
  // A count over ten billion generated rows would run for minutes.
  auto q = NewQuery("with recursive n(i) as (select 1 union all select i + 1 from n where i < 10000000000)"
                    " select count(*) from n");
  dbe::Connection& connection = Conn();
  std::atomic<bool> done{false};
  // Cancel is repeated every 100 ms until Open returns, so a call that lands before the statement
  // starts does not leave it running. done is set and the thread joined before the captured locals
  // go out of scope.
  std::thread canceller([&] {
    while (!done) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      connection.Cancel();
    }
  });
  EXPECT_THROW(q->Open(), dbe::DatabaseError);
  done = true;
  canceller.join();
  auto after = NewQuery("select count(*) from venda");
  after->Open();
  // After the cancel the same connection still counts the 3 rows.
  EXPECT_EQ(after->Fields(0).AsInteger(), 3);  // the connection still works
}

}  // namespace
