// The module frame with its code linked in: the hand-over of the host's
// connection, the after-connect statements of own logins, the server-clock
// check, non-modal forms and release.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "data/DataModule_Library.h"
#include "data/SessionRoutines.h"
#include "errors/U_Erro.h"
#include "forms/TF_PesquisaGlobal.h"
#include "forms/TF_PesquisaGlobal2.h"
#include "forms/TF_PesquisaGlobal5.h"
#include "forms/TF_PesquisaGlobal5Report.h"
#include "module/ModuleLifecycle.h"
#include "module/ReportForm.h"
#include "module/SharedInstances.h"
#include "platform/db/database_error.h"
#include "platform/ui/application.h"
#include "suite_db/session_state.h"
#include "platform/ui/test_kit.h"
#include "platform/ui/units_loader.h"
#include "suite_db/settings.h"
#include "suite_db/suite_database.h"
#include "tests/module/module_fixture.h"

namespace {

using moduletest::HostConnection;
using orbex::DataModule_Library;

// The suite creates the files and starts the module once. Each test gets a fresh host_ connection,
// and its SetUp starts the module again and empties the session table.
class ModuleFrameTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    moduletest::SuiteFiles::Get();
    orbex::ModuleStartup();
  }
  void SetUp() override {
    orbex::ModuleStartup();  // again after a test that released the module
    // With the table emptied first, the counts in each test cover only the rows that test wrote.
    host_.Exec("delete orbex.orbex_session");
  }
  std::string ParamsText() const { return DataModule_Library->Database1.Params().Text(); }
  int Language() const { return DataModule_Library->siLangDispatcher_Main.ActiveLanguage(); }
  HostConnection host_;
};

struct HandOverCase {
  const char* name;
  // Rows are tuples of name, value and n_value. The n_value orders the hand-over lines.
  std::vector<std::tuple<std::string, std::string, double>> rows;  // name, value, n_value
  std::string expected_params;
  int expected_language;
};

class HandOverTest : public ModuleFrameTest, public testing::WithParamInterface<HandOverCase> {};

TEST_P(HandOverTest, TakesOverTheParametersDeletesTheRowsAndSetsTheLanguage) {
  const auto& c = GetParam();
  for (const auto& [name, value, position] : c.rows) host_.AddSessionRow(name, value, position);
  host_.AddSessionRow("OUTRA COISA", "fica", 1);  // not a hand-over row
  orbex::DBSync(host_.Handle());
  EXPECT_EQ(ParamsText(), c.expected_params);
  EXPECT_EQ(Language(), c.expected_language);
  EXPECT_TRUE(DataModule_Library->Database1.HoldsAdoptedHandle());
  // Every row whose name starts with the marker is consumed.
  EXPECT_EQ(host_.Scalar("select count(*) from orbex.orbex_session where name like '*BDE*%'").AsInteger(), 0);
  // The rfind(..., 0) == 0 check is a prefix test. For "MarkerInSmallLettersIsNoMarker",
  // "*bde*LANGUAGE" is no prefix match, so kept becomes 2 and both rows must remain.
  long long kept = 1;  // the host's own row, and rows that are no hand-over rows
  for (const auto& row : c.rows) kept += std::get<0>(row).rfind("*BDE*", 0) == 0 ? 0 : 1;
  EXPECT_EQ(host_.Scalar("select count(*) from orbex.orbex_session").AsInteger(), kept);
}

// InOrderOfPosition writes positions 2, 1, 3 and expects SERVER NAME, LANGUAGE, DEFAULT COMPANY,
// each line ending in CRLF. MarkerTwiceInAName shows that both markers are stripped. An empty or
// non-numeric LANGUAGE is copied verbatim into the parameters while the active language stays 1.
INSTANTIATE_TEST_SUITE_P(
    SessionTable, HandOverTest,
    testing::Values(
        HandOverCase{"NoRows", {}, "", 1},
        HandOverCase{"InOrderOfPosition",
                     {{"*BDE*LANGUAGE", "3", 2}, {"*BDE*SERVER NAME", "suite", 1}, {"*BDE*DEFAULT COMPANY", "2", 3}},
                     "SERVER NAME=suite\r\nLANGUAGE=3\r\nDEFAULT COMPANY=2\r\n", 3},
        HandOverCase{"MarkerTwiceInAName", {{"*BDE*USER*BDE* NAME", "demo", 1}}, "USER NAME=demo\r\n", 1},
        HandOverCase{"ValueHoldingEquals", {{"*BDE*FILTER", "a=b=c", 1}}, "FILTER=a=b=c\r\n", 1},
        HandOverCase{"LanguageEmpty", {{"*BDE*LANGUAGE", "", 1}}, "LANGUAGE=\r\n", 1},
        HandOverCase{"LanguageNotANumber", {{"*BDE*LANGUAGE", "dois", 1}}, "LANGUAGE=dois\r\n", 1},
        HandOverCase{"LanguageSpanish", {{"*BDE*LANGUAGE", "2", 1}}, "LANGUAGE=2\r\n", 2},
        HandOverCase{"MarkerInSmallLettersIsNoMarker", {{"*bde*LANGUAGE", "2", 1}}, "", 1}),
    [](const auto& row) { return std::string(row.param.name); });

// Both rows share position 1. "LANGUAGE=" is 9 characters, so substr(9) of the first line is its
// value, and the lookup must return that value.
TEST_F(ModuleFrameTest, TiesInPositionKeepBothLinesAndALookupFindsTheFirst) {
  host_.AddSessionRow("*BDE*LANGUAGE", "2", 1);
  host_.AddSessionRow("*BDE*LANGUAGE", "3", 1);
  orbex::DBSync(host_.Handle());
  EXPECT_EQ(DataModule_Library->Database1.Params().Lines().size(), 2u);
  EXPECT_EQ(DataModule_Library->Database1.Params().Value("LANGUAGE"),
            DataModule_Library->Database1.Params().Lines()[0].substr(9));
}

// The first DBSync deletes the row, so the second one finds nothing. It clears the parameters and
// resets the language to 1.
TEST_F(ModuleFrameTest, ASecondDBSyncFindsNoRowsAndFallsBackToLanguageOne) {
  host_.AddSessionRow("*BDE*LANGUAGE", "3", 1);
  orbex::DBSync(host_.Handle());
  EXPECT_EQ(Language(), 3);
  orbex::DBSync(host_.Handle());
  EXPECT_EQ(ParamsText(), "");
  EXPECT_EQ(Language(), 1);
}

TEST_F(ModuleFrameTest, AHandleOfAnotherSessionReachesTheCallerAsAnError) {
  auto& engine = dbe::Engine::Instance();
  // The session is looked up before it is created, so a second run in the same process reuses it
  // instead of creating it twice.
  dbe::Session* other = engine.FindSession("HostSession2");
  if (!other) other = &engine.CreateSession("HostSession2");
  const auto handle =
      suitedb::OpenSuiteDatabase({"SERVER NAME=" + moduletest::SuiteFiles::Get().database, "USER NAME=ORBEX_DEMO"}, other);
  try {
    // The handle is valid but belongs to HostSession2. DBSync must throw the engine's
    // foreign-session error rather than adopt it.
    orbex::DBSync(handle);
    FAIL() << "a foreign handle was adopted";
  } catch (const dbe::DatabaseError& e) {
    EXPECT_EQ(e.Code(), dbe::kErrForeignSession);
  }
  // The connection is closed after the catch, on both the passing and the failing path.
  engine.CloseConnection(handle);
}

TEST_F(ModuleFrameTest, OwnLoginsRunTheSetUpStatementsAndTheHandOverNever) {
  auto& db = DataModule_Library->Database1;
  int logins = 0;
  const auto original = db.AfterConnect;
  db.AfterConnect = [&](dbe::Database& sender) {
    ++logins;
    original(sender);
  };
  orbex::DBSync(host_.Handle());
  orbex::EmpresaAtual();
  orbex::DataHoraServidor();
  // Queries on the adopted handle never log in, so the after-connect statements do not run for the
  // hand-over.
  EXPECT_EQ(logins, 0);

  const suitedb::Settings settings = suitedb::LoadSettings(moduletest::SuiteFiles::Get().settings);
  // Each case pairs an extra parameter line with the expected company. A numeric value is used as
  // given, while a non-numeric or missing one gives 1.
  const std::vector<std::pair<std::string, std::int64_t>> cases = {{"DEFAULT COMPANY=3", 3},
                                                                    {"DEFAULT COMPANY=abc", 1},
                                                                    {"", 1}};
  for (const auto& [line, company] : cases) {
    // Close drops the adopted handle or the previous own login, so the next query has to log in
    // again.
    db.Close();  // lets go of whatever it holds
    dbe::ParameterList params{"SERVER NAME=" + settings.server_name, "USER NAME=" + settings.user_name,
                              "PASSWORD=" + settings.password};
    if (!line.empty()) params.Add(line);
    db.SetParams(params);
    EXPECT_EQ(orbex::EmpresaAtual(), dbe::Value(company)) << line;  // the first query logs in
    EXPECT_FALSE(db.HoldsAdoptedHandle());
    // What the set-up statements left in the session: the role, the language settings.
    const auto& session = suitedb::SessionState::Of(db.GetConnection());
    EXPECT_EQ(session.enabled_roles, (std::set<std::string>{"ORBEX_USER"})) << line;
    EXPECT_TRUE(session.nls_set) << line;
  }
  // One login per case is expected, three in all.
  EXPECT_EQ(logins, 3);
  db.Close();
  db.AfterConnect = original;
}

struct ClockCase {
  const char* name;
  long long offset_seconds;  // server minus workstation
  bool opens;
};

class ClockCheckTest : public ModuleFrameTest, public testing::WithParamInterface<ClockCase> {
 protected:
  // Every case replaces LocalClock, so it is put back to the real clock for the tests that follow.
  void TearDown() override { orbex::LocalClock = [] { return dbe::DateTime::Now(); }; }
};

TEST_P(ClockCheckTest, OpensWithinThreeHoursAndWarnsBeyond) {
  const auto& c = GetParam();
  orbex::DBSync(host_.Handle());
  const auto local = dbe::DateTime::FromParts(2026, 6, 1, 12, 0, 0);
  // DateTime counts days, so the offset is divided by 86400. For example, 3 * 3600 seconds becomes
  // 0.125 of a day.
  const dbe::DateTime server(local.Days() + static_cast<double>(c.offset_seconds) / 86400.0);
  orbex::LocalClock = [local] { return local; };
  // The server's clock, fixed for the test: SYSDATE of this connection.
  host_.Connection().RegisterFunction("ORASQL_SYSDATE", 0, [server](const std::vector<dbe::Value>&) {
    return dbe::Value(server);
  });
  ui::test::ScriptedDialogs dialogs;
  bool shown = false;
  if (c.opens) {
    ui::test::WhileModal([&](ui::Form& form) {
      shown = true;
      form.Close();
    });
  }
  orbex::Ex_F_RFinanceiroVendasExportacao(true);
  EXPECT_EQ(shown, c.opens);
  if (c.opens) {
    EXPECT_TRUE(dialogs.messages.empty());
  } else {
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, orbex::kClockWarning);
    EXPECT_EQ(dialogs.messages[0].type, ui::MsgDlgType::Warning);
    EXPECT_EQ(dialogs.messages[0].buttons, ui::MsgDlgButtons{ui::MsgDlgBtn::OK});
  }
  // The global is cleared whether the report opened or was refused.
  EXPECT_EQ(orbex::F_RFinanceiroVendasExportacao, nullptr);  // destroyed either way
}

// Exactly three hours either way still opens the report, and one second more is refused, so the
// limit is inclusive and symmetric.
INSTANTIATE_TEST_SUITE_P(ServerClock, ClockCheckTest,
                         testing::Values(ClockCase{"Same", 0, true}, ClockCase{"ThreeHoursAhead", 3 * 3600, true},
                                         ClockCase{"ThreeHoursBehind", -3 * 3600, true},
                                         ClockCase{"ThreeHoursAndASecondAhead", 3 * 3600 + 1, false},
                                         ClockCase{"ThreeHoursAndASecondBehind", -3 * 3600 - 1, false}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(ServerClockAgrees, ComparesInWholeMilliseconds) {
  const auto local = dbe::DateTime::FromParts(2026, 12, 31, 23, 0, 0);
  // An offset of 0.125 of a day is exactly three hours and agrees. Adding one millisecond (0.001 /
  // 86400 of a day) crosses the limit, so a difference of a single millisecond is detected.
  EXPECT_TRUE(orbex::ServerClockAgrees(dbe::DateTime(local.Days() + 0.125), local));
  EXPECT_FALSE(orbex::ServerClockAgrees(dbe::DateTime(local.Days() + 0.125 + 0.001 / 86400), local));
}

TEST_F(ModuleFrameTest, NonModalFormsOpenWithoutAClockQueryAndLiveOn) {
  orbex::DBSync(host_.Handle());
  int clock_reads = 0;
  // The counter shows whether opening a non-modal form queries the server clock at all.
  host_.Connection().RegisterFunction("ORASQL_SYSDATE", 0, [&](const std::vector<dbe::Value>&) {
    ++clock_reads;
    return dbe::Value(dbe::DateTime::Now());
  });
  orbex::Ex_F_RFinanceiroVendasExportacao(false);
  ui::Form* first = orbex::F_RFinanceiroVendasExportacao;
  orbex::Ex_F_RFinanceiroVendasExportacao(false);
  ui::Form* second = orbex::F_RFinanceiroVendasExportacao;
  ASSERT_NE(first, nullptr);
  // Each call creates a new form, and the global points at the latest one.
  EXPECT_NE(first, second);
  EXPECT_EQ(clock_reads, 0);
  EXPECT_TRUE(first->IsShowing());
  first->Close();  // hides; the module keeps it until unload
  ui::test::Settle();
  EXPECT_FALSE(first->IsShowing());
  // Hiding the first form does not move the global away from the second.
  EXPECT_EQ(orbex::F_RFinanceiroVendasExportacao, second);
  // Releasing the application forms destroys both forms and clears the global.
  orbex::ReleaseApplicationForms();
  EXPECT_EQ(orbex::F_RFinanceiroVendasExportacao, nullptr);
}

TEST_F(ModuleFrameTest, LibExitReleasesEverythingTwiceHarmlesslyAndNeverClosesTheHostConnection) {
  host_.AddSessionRow("*BDE*LANGUAGE", "2", 1);
  orbex::DBSync(host_.Handle());
  orbex::ModuleShutdown();
  EXPECT_EQ(DataModule_Library, nullptr);
  EXPECT_TRUE(ui::UnitsLoader::Instance().Started().empty());
  // A second shutdown after everything is released must not fail.
  orbex::ModuleShutdown();
  // The hand-over row was consumed by DBSync, and the query still runs on the host's connection,
  // which the module never closed.
  EXPECT_EQ(host_.Scalar("select count(*) from orbex.orbex_session").AsInteger(), 0);
  EXPECT_FALSE(orbex::ModuleStarted());
}

TEST_F(ModuleFrameTest, ADBSyncAfterLibExitStartsTheModuleAnewAsALibraryKeptInMemoryIsLoadedAgain) {
  orbex::DBSync(host_.Handle());
  orbex::ModuleShutdown();
  host_.AddSessionRow("*BDE*LANGUAGE", "3", 1);
  // After ModuleShutdown, DBSync starts the module again and reads the new row. The fresh
  // DataModule_Library adopts the handle, and language 3 and F_Erro are set up anew.
  orbex::DBSync(host_.Handle());
  ASSERT_NE(DataModule_Library, nullptr);
  EXPECT_TRUE(DataModule_Library->Database1.HoldsAdoptedHandle());
  EXPECT_EQ(Language(), 3);
  EXPECT_NE(orbex::F_Erro, nullptr);
}

TEST_F(ModuleFrameTest, SharedInstancesAreMadeInOrderAndReleasedInTheSameOrderEachVariableClearedFirst) {
  // The module is shut down first so the trace starts from empty variables.
  orbex::ModuleShutdown();
  std::vector<std::string> events;
  orbex::SharedInstanceTrace = [&](std::string_view event, std::string_view name) {
    // While one is released its variable is already empty; those after it are still there.
    const std::vector<std::pair<std::string_view, const void*>> variables = {
        {"F_PesquisaGlobal", orbex::F_PesquisaGlobal},        {"F_PesquisaGlobal2", orbex::F_PesquisaGlobal2},
        {"F_PesquisaGlobal5", orbex::F_PesquisaGlobal5},      {"F_PesquisaGlobal5Report", orbex::F_PesquisaGlobal5Report},
        {"F_Erro", orbex::F_Erro},                            {"DataModule_Library", DataModule_Library}};
    std::string set;
    // Each event records one flag per variable, in the order listed above. For example, "releasing
    // F_PesquisaGlobal5 000111" means the first three variables are already cleared.
    for (const auto& [variable, object] : variables) set += object ? "1" : "0";
    events.push_back(std::string(event) + " " + std::string(name) + " " + set);
  };
  orbex::ModuleStartup();
  orbex::ModuleShutdown();
  // The trace is cleared so that later startups and shutdowns do not call into this test's
  // captured locals.
  orbex::SharedInstanceTrace = nullptr;
  EXPECT_EQ(events, (std::vector<std::string>{
                        "created F_PesquisaGlobal 100000",
                        "created F_PesquisaGlobal2 110000",
                        "created F_PesquisaGlobal5 111000",
                        "created F_PesquisaGlobal5Report 111100",
                        "created F_Erro 111110",
                        "created DataModule_Library 111111",
                        "releasing F_PesquisaGlobal 011111",
                        "releasing F_PesquisaGlobal2 001111",
                        "releasing F_PesquisaGlobal5 000111",
                        "releasing F_PesquisaGlobal5Report 000011",
                        "releasing F_Erro 000001",
                        "releasing DataModule_Library 000000",
                    }));
}

// A type of its own lets std::function::target<HostHandler> tell whether this handler is the one
// installed.
struct HostHandler {
  int* calls;
  void operator()(ui::Component*, const std::exception&) const { ++*calls; }
};

TEST_F(ModuleFrameTest, LibExitGivesTheHostItsExceptionHandlerBackButLeavesOneTheHostSetAfterDBSync) {
  auto& application = ui::Application::Instance();
  const auto before = application.OnException;
  int host_calls = 0;
  application.OnException = HostHandler{&host_calls};
  orbex::DBSync(host_.Handle());
  // DBSync replaces the host's handler with the module's error dialog.
  EXPECT_EQ(application.OnException.target<HostHandler>(), nullptr) << "the error dialog is the handler";
  orbex::ModuleShutdown();
  // Shutdown restores the handler that was in place when DBSync ran.
  ASSERT_NE(application.OnException.target<HostHandler>(), nullptr);
  application.HandleException(nullptr, std::make_exception_ptr(std::runtime_error("host")));
  EXPECT_EQ(host_calls, 1);

  orbex::DBSync(host_.Handle());
  int later_calls = 0;
  // This handler is set after DBSync, so shutdown must not overwrite it with the one saved
  // earlier.
  application.OnException = [&](ui::Component*, const std::exception&) { ++later_calls; };
  orbex::ModuleShutdown();
  application.HandleException(nullptr, std::make_exception_ptr(std::runtime_error("host")));
  EXPECT_EQ(later_calls, 1) << "the host's later choice stays";
  // The application's original handler is put back so that other tests see it unchanged.
  application.OnException = before;
}

TEST_F(ModuleFrameTest, LibExitDestroysTheNonModalFormsBeforeTheInstancesTheyUse) {
  orbex::DBSync(host_.Handle());
  orbex::Ex_F_RFinanceiroVendasExportacao(false);
  ui::Form* form = orbex::F_RFinanceiroVendasExportacao;
  ASSERT_NE(form, nullptr);
  bool data_module_there = false;
  // The wrapper records whether DataModule_Library still exists when the form is destroyed, then
  // runs the form's own handler, captured as forget.
  form->OnDestroy = [&, forget = form->OnDestroy](ui::Component* sender) {
    data_module_there = DataModule_Library != nullptr;
    forget(sender);
  };
  orbex::ModuleShutdown();
  EXPECT_TRUE(data_module_there);
  EXPECT_EQ(orbex::F_RFinanceiroVendasExportacao, nullptr);
}

}  // namespace
