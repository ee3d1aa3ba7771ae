// orbex-report on the suite database on a PostgreSQL server, run as a user
// runs it: the same workbook as on the file of the same seed; eight runs at
// once (users and companies of their own), each with its own rows; and the
// server's failures: unreachable, a wrong role password, a server that stops
// in the middle of a report (a clear message, no file left behind).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/db/database.h"
#include "platform/db/postgres/connection_params.h"
#include "suite_db/demo/demo_generator.h"
#include "tests/suite_db/report_model.h"
#include "tests/suite_db/suite_fixture.h"
#include "tests/support/pg_cluster.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ProgramRun;

std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string ReportCommand(const fs::path& settings, const std::string& db, const std::string& args) {
  return "ORBEX_SETTINGS=" + Quoted(settings.string()) + " " +
         Quoted((testsupport::BinaryDir() / "bin" / "orbex-report").string()) + (db.empty() ? "" : " --db " + Quoted(db)) +
         " " + args + " 2>&1";
}

ProgramRun OnFile(const std::string& args) {
  const auto& suite = testsupport::GeneratedSuite::Get();
  return testsupport::RunProgram(ReportCommand(suite.settings_file, suite.file.string(), args));
}

std::string OnServerCommand(const std::string& args) {
  const auto& suite = testsupport::GeneratedPostgresSuite::Get();
  return ReportCommand(suite.settings_file, "", args);
}

/// "same N" when the two workbooks hold the same N rows (the header first):
/// numbers to a hundred-thousandth (the file computes in doubles, the server
/// in decimals), rows in any order among those the report's ORDER BY leaves
/// tied; else the first row of one that the other lacks.
std::string CompareWorkbooks(const std::string& a, const std::string& b) {
  const ProgramRun run = testsupport::RunProgram(
      "/usr/bin/python3 -c \"import openpyxl,sys\n"
      "rows=lambda p: list(openpyxl.load_workbook(p, read_only=True).worksheets[0].iter_rows(values_only=True))\n"
      "a=rows(sys.argv[1]); b=rows(sys.argv[2])\n"
      "if len(a)!=len(b) or a[:1]!=b[:1]: print('rows', len(a), len(b)); sys.exit()\n"
      "num=lambda v: isinstance(v,(int,float)) and not isinstance(v,bool)\n"
      "same=lambda x,y: all(u==v or (num(u) and num(v) and abs(u-v)<=1e-5*max(1,abs(u))) for u,v in zip(x,y))\n"
      "key=lambda r: tuple(v for v in r if not num(v))\n"
      "free={}\n"
      "for r in b[1:]: free.setdefault(key(r),[]).append(r)\n"
      "for i,r in enumerate(a[1:]):\n"
      "  cands=free.get(key(r),[])\n"
      "  k=next((k for k,c in enumerate(cands) if same(r,c)),None)\n"
      "  if k is None: print('row', i+1, 'missing from the other:', r); sys.exit()\n"
      "  cands.pop(k)\n"
      "print('same', len(a))\" " +
      Quoted(a) + " " + Quoted(b) + " 2>&1");
  return run.output;
}

struct WorkbookCase {
  const char* name;
  const char* args;
};

class ReportOnPostgres : public testing::TestWithParam<WorkbookCase> {};

TEST_P(ReportOnPostgres, WorkbookIsTheFilesOfTheSameSeed) {
  testsupport::TempDir temp;
  const std::string file_book = temp.File("arquivo.xlsx");
  const std::string server_book = temp.File("servidor.xlsx");
  const ProgramRun on_file = OnFile(std::string(GetParam().args) + " --xlsx " + Quoted(file_book));
  ASSERT_EQ(on_file.status, 0) << on_file.output;
  const ProgramRun on_server =
      testsupport::RunProgram(OnServerCommand(std::string(GetParam().args) + " --xlsx " + Quoted(server_book)));
  ASSERT_EQ(on_server.status, 0) << on_server.output;
  const std::string compared = CompareWorkbooks(file_book, server_book);
  EXPECT_EQ(compared.rfind("same ", 0), 0u) << compared;
  EXPECT_NE(compared, "same 1\n") << "no rows to compare";
}

const WorkbookCase kWorkbookCases[] = {
    {"AllCompaniesByBillOfLading", "--from 01/01/2024 --to 31/12/2025"},
    {"OneCompanyByIssueDateMergedForTheAdministrator",
     "--from 01/01/2024 --to 30/06/2025 --company 2 --date-type faturamento --no-contract-numbers --doc due "
     "--user ORBEX_ADMIN"},
};
INSTANTIATE_TEST_SUITE_P(Options, ReportOnPostgres, testing::ValuesIn(kWorkbookCases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

/// Starts `command` through the shell in the background.
pid_t Start(const std::string& command) {
  const pid_t pid = fork();
  if (pid == 0) {
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
}

int Wait(pid_t pid) {
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

/// The invoice of every row of a workbook, sorted.
std::vector<long long> InvoicesOf(const std::string& book) {
  const ProgramRun read = testsupport::RunProgram(
      "/usr/bin/python3 -c \"import openpyxl,sys\n"
      "rows=list(openpyxl.load_workbook(sys.argv[1], read_only=True).worksheets[0].iter_rows(values_only=True))\n"
      "i=rows[0].index('ID_INVOICE'); print(' '.join(str(int(r[i])) for r in rows[1:]))\" " +
      Quoted(book) + " 2>&1");
  std::istringstream in(read.output);
  std::vector<long long> ids;
  for (long long id; in >> id;) ids.push_back(id);
  std::sort(ids.begin(), ids.end());
  return ids;
}

struct LoadRun {
  const char* user;
  double company;
  bool by_bill_of_lading;
  bool every_movement;
};

// Eight report runs at once, each a user and company of its own: each writes
// the rows the report computed from the raw tables has for it (its invoices,
// each as often), and none waits for another for ever.
TEST(ReportOnPostgresLoad, EightRunsAtOnceEachWithItsOwnRows) {
  const LoadRun kRuns[] = {{"ORBEX_DEMO", 1, true, true},   {"ORBEX_DEMO", 2, true, true},
                           {"ORBEX_DEMO", 3, false, true},  {"ORBEX_DEMO", 0, true, false},
                           {"ORBEX_ADMIN", 4, true, true},  {"ORBEX_ADMIN", 0, true, true},
                           {"ORBEX_ADMIN", 1, true, false}, {"ORBEX_ADMIN", 2, false, true}};
  testsupport::TempDir temp;
  auto book = [&](size_t i) { return temp.File("servidor" + std::to_string(i) + ".xlsx"); };
  auto said = [&](size_t i) { return temp.File("servidor" + std::to_string(i) + ".out"); };
  std::vector<pid_t> running;
  for (size_t i = 0; i < std::size(kRuns); ++i) {
    const LoadRun& r = kRuns[i];
    const std::string args = std::string("--from 01/01/2024 --to 31/12/2025 --user ") + r.user + " --company " +
                             std::to_string(static_cast<int>(r.company)) +
                             (r.by_bill_of_lading ? "" : " --date-type faturamento") +
                             (r.every_movement ? "" : " --no-contract-numbers") + " --xlsx " + Quoted(book(i));
    running.push_back(Start(OnServerCommand(args) + " > " + Quoted(said(i))));
  }
  for (size_t i = 0; i < running.size(); ++i) EXPECT_EQ(Wait(running[i]), 0) << i << ": " << ReadText(said(i));

  testsupport::SuiteSession session;
  for (const char* user : {"ORBEX_DEMO", "ORBEX_ADMIN"}) {
    testsupport::ReportModel model(session, user);
    for (size_t i = 0; i < std::size(kRuns); ++i) {
      const LoadRun& r = kRuns[i];
      if (std::string(r.user) != user) continue;
      testsupport::ReportFilters filters;
      filters.company = r.company;
      filters.by_bill_of_lading = r.by_bill_of_lading;
      filters.every_movement = r.every_movement;
      filters.from = dbe::DateTime::FromParts(2024, 1, 1);
      filters.to = dbe::DateTime::FromParts(2025, 12, 31);
      std::vector<long long> expected;
      for (const auto& row : model.Compute(filters).rows) expected.push_back(row.at("ID_INVOICE").AsInteger());
      std::sort(expected.begin(), expected.end());
      EXPECT_FALSE(expected.empty()) << i;
      EXPECT_EQ(InvoicesOf(book(i)), expected) << "run " << i << " (" << r.user << ", company " << r.company << ")";
    }
  }
}

/// A settings file of the server's with one line replaced.
fs::path SettingsWith(testsupport::TempDir& temp, const std::string& key, const std::string& value) {
  std::ifstream in(testsupport::GeneratedPostgresSuite::Get().settings_file);
  std::string text;
  for (std::string line; std::getline(in, line);)
    if (line.rfind(key + "=", 0) != 0) text += line + "\n";
  text += key + "=" + value + "\n";
  const fs::path path = temp.File("suite_db.conf");
  std::ofstream(path) << text;
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
  return path;
}

TEST(ReportOnPostgresFailures, UnreachableServerIsNamed) {
  testsupport::TempDir temp;
  const fs::path settings = SettingsWith(temp, "SERVER NAME", "postgresql://127.0.0.1:1/orbex_suite");
  const std::string pdf = temp.File("r.pdf");
  const ProgramRun run = testsupport::RunProgram(
      ReportCommand(settings, "", "--from 01/01/2024 --to 31/12/2025 --pdf " + Quoted(pdf)));
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.output.find("127.0.0.1:1"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find(testsupport::GeneratedPostgresSuite::Get().settings.password), std::string::npos);
  EXPECT_FALSE(fs::exists(pdf));
}

TEST(ReportOnPostgresFailures, WrongRolePasswordIsRefusedWithoutShowingIt) {
  testsupport::TempDir temp;
  const std::string wrong = "SENHAERRADA0123456789";
  const fs::path settings = SettingsWith(temp, "ROLE PASSWORD", wrong);
  const std::string pdf = temp.File("r.pdf");
  const ProgramRun run = testsupport::RunProgram(
      ReportCommand(settings, "", "--from 01/01/2024 --to 31/12/2025 --pdf " + Quoted(pdf)));
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.output.find("ORA-01979"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find(wrong), std::string::npos) << run.output;
  EXPECT_FALSE(fs::exists(pdf));
}

// With every statement logged, as sites that audit do, a report run leaves
// neither the role password nor the login's password in the server's log.
TEST(ReportOnPostgresLog, NeitherPasswordReachesTheServersLog) {
  const auto& suite = testsupport::GeneratedPostgresSuite::Get();
  dbe::Database admin;
  admin.SetDatabaseName("LogAdmin");
  admin.SetDriverName("POSTGRESQL");
  admin.SetParamsText("SERVER NAME=" + suite.admin_server);
  admin.Open();
  std::string database;
  {
    auto st = admin.GetConnection().Prepare("SELECT quote_ident(current_database())");
    ASSERT_TRUE(st->Step());
    database = st->ColumnValue(0).AsString();
  }
  const char* kLogged[] = {"log_statement = 'all'", "log_min_duration_statement = 0"};
  for (const char* setting : kLogged) admin.GetConnection().ExecuteScript("ALTER DATABASE " + database + " SET " + setting);
  struct Reset {
    dbe::Database& admin;
    const std::string& database;
    ~Reset() {
      for (const char* name : {"log_statement", "log_min_duration_statement"})
        admin.GetConnection().ExecuteScript("ALTER DATABASE " + database + " RESET " + name);
    }
  } reset{admin, database};

  testsupport::TempDir temp;
  const ProgramRun run = testsupport::RunProgram(OnServerCommand(
      "--from 01/01/2024 --to 31/12/2025 --pdf " + Quoted(temp.File("r.pdf")) + " --xlsx " + Quoted(temp.File("r.xlsx"))));
  ASSERT_EQ(run.status, 0) << run.output;

  const std::string log = testsupport::SharedClusterLog();
  if (log.empty()) GTEST_SKIP() << "the cluster's log is out of reach (ORBEX_PG_URL given by hand)";
  // It was logged: the role's proof and the report's statement are there.
  EXPECT_NE(log.find("orasql.set_role_proof"), std::string::npos);
  EXPECT_NE(log.find("orbex_ven.container_produto"), std::string::npos);
  EXPECT_EQ(log.find(suite.settings.role_password), std::string::npos) << "the role password is in the server's log";
  EXPECT_EQ(log.find(suite.settings.password), std::string::npos) << "the login's password is in the server's log";
}

struct DemoRefusal {
  const char* name;
  const char* args;     ///< after orbex-demo-db ("%s": the temp folder)
  const char* message;  ///< part of what it says
};

// orbex-demo-db refuses a server it cannot use before making anything, and
// never repeats a password written in the URL or the keyword string.
TEST(DemoOnPostgres, RefusalsSayWhyAndWriteNothing) {
  const DemoRefusal cases[] = {
      {"NoSettingsFile", "--out postgresql://postgres@127.0.0.1:1/orbex", "needs --settings FILE"},
      {"NoDatabase", "--out postgresql://postgres:SEGREDO99@127.0.0.1:1 --settings %s/s.conf", "names no database"},
      {"Unreachable", "--out postgresql://postgres:SEGREDO99@127.0.0.1:1/orbex --settings %s/s.conf",
       "cannot connect to the PostgreSQL server 127.0.0.1:1"},
      // Meant as a server, so never a file named after it, password and all.
      {"MisspeltKeyword", "--out 'host=127.0.0.1 password=SEGREDO99 bogus=1' --settings %s/s.conf",
       "the keyword 'bogus', which libpq does not know"},
      {"UnclosedQuote", "--out \"host=127.0.0.1 password='SEGREDO99\" --settings %s/s.conf", "has no closing quote"},
      {"UnknownUrlParameter", "--out 'postgresql://postgres:SEGREDO99@127.0.0.1:1/orbex?sslmod=require' "
                              "--settings %s/s.conf", "the parameter 'sslmod', which libpq does not know"},
  };
  for (const DemoRefusal& c : cases) {
    testsupport::TempDir temp;
    std::string args = c.args;
    for (size_t at = args.find("%s"); at != std::string::npos; at = args.find("%s")) args.replace(at, 2, temp.Path().string());
    // Run in the folder, so that a file named after the argument would be seen.
    const ProgramRun run = testsupport::RunProgram("cd " + Quoted(temp.Path().string()) + " && env -u ORBEX_SETTINGS " +
                                                   Quoted((testsupport::BinaryDir() / "bin" / "orbex-demo-db").string()) +
                                                   " " + args + " 2>&1");
    EXPECT_NE(run.status, 0) << c.name;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << c.name << ": " << run.output;
    EXPECT_EQ(run.output.find("SEGREDO99"), std::string::npos) << c.name << ": " << run.output;
    EXPECT_TRUE(fs::is_empty(temp.Path())) << c.name << ": a file was written";
  }
}

/// Runs orbex-report with `outputs` ("%s": the folder of `temp`) on the suite
/// database `admin` (its settings `settings`) while its statement is held on
/// the server by a lock; `cut` then ends the report's connection. Returns the
/// run's exit status and what it said.
std::pair<int, std::string> CutReport(testsupport::TempDir& temp, const std::string& admin, const fs::path& settings,
                                      const std::string& outputs_pattern, const std::function<void(dbe::Connection&)>& cut) {
  auto connect = [&](const char* name) {
    auto db = std::make_unique<dbe::Database>();
    db->SetDatabaseName(name);
    db->SetDriverName("POSTGRESQL");
    db->SetParamsText("SERVER NAME=" + admin);
    db->Open();
    return db;
  };
  // The containers' products are read by the report's statement only, not by the form's look-ups.
  auto holder = connect("Holder");
  holder->GetConnection().BeginAtomic();
  holder->GetConnection().ExecuteScript("LOCK TABLE orbex_ven.container_produto IN ACCESS EXCLUSIVE MODE");

  std::string outputs = outputs_pattern;
  for (size_t at = outputs.find("%s"); at != std::string::npos; at = outputs.find("%s"))
    outputs.replace(at, 2, temp.Path().string());
  const std::string out = temp.File("run.out");
  const pid_t report = Start("ORBEX_SETTINGS=" + Quoted(settings.string()) + " " +
                             Quoted((testsupport::BinaryDir() / "bin" / "orbex-report").string()) +
                             " --from 01/01/2024 --to 31/12/2025 " + outputs + " > " + Quoted(out) + " 2>&1");
  auto poll = connect("Poll");
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  bool waiting = false;
  while (!waiting && std::chrono::steady_clock::now() < deadline) {
    // A statement of its own each time: the activity view is read once per transaction.
    auto st = poll->GetConnection().Prepare(
        "SELECT count(*) FROM pg_stat_activity WHERE usename = 'ORBEX_DEMO' AND wait_event_type = 'Lock'");
    waiting = st->Step() && st->ColumnValue(0).AsInteger() > 0;
    if (!waiting) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(waiting) << "the report's statement never reached the server";
  cut(poll->GetConnection());
  const int status = Wait(report);
  // Closing after the cut: on a stopped server these only let go of their connections.
  poll.reset();
  holder.reset();
  return {status, ReadText(out)};
}

/// The PDF and workbook files left in a folder.
std::vector<std::string> OutputsLeft(testsupport::TempDir& temp) {
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(temp.Path()))
    if (entry.path().extension() == ".pdf" || entry.path().extension() == ".xlsx") left.push_back(entry.path().filename());
  return left;
}

// The server stops while the report runs its statement: the run says the
// connection to the server was lost, names the server, and leaves neither
// PDF nor workbook. The statement is held on the server by a lock until the
// server stops, so the stop comes in the middle every time.
TEST(ReportOnPostgresFailures, ServerStopsDuringTheReport) {
  testsupport::TempDir temp;
  testsupport::PrivatePostgresCluster cluster;
  const std::string admin = dbe::postgres::ServerNameWithDatabase(cluster.Url(), "orbex_parada");
  suitedb::demo::DemoOptions options;
  options.out = admin;
  options.invoices = 300;
  options.seed = 11;
  options.settings = temp.File("suite_db.conf");
  suitedb::demo::GenerateDemoDatabase(options);
  const auto [status, said] = CutReport(temp, admin, options.settings, "--pdf %s/r.pdf --xlsx %s/r.xlsx",
                                        [&](dbe::Connection&) { cluster.Stop(); });
  EXPECT_NE(status, 0) << said;
  EXPECT_NE(said.find("was lost"), std::string::npos) << said;
  EXPECT_NE(said.find("orbex_parada"), std::string::npos) << "the message names the server: " << said;
  const auto left = OutputsLeft(temp);
  EXPECT_TRUE(left.empty()) << "left behind: " << (left.empty() ? "" : left.front());
}

// The same for the workbook alone, its connection ended by the server's
// administrator (the tests' shared server keeps running).
TEST(ReportOnPostgresFailures, ConnectionEndedDuringTheWorkbook) {
  testsupport::TempDir temp;
  const auto& suite = testsupport::GeneratedPostgresSuite::Get();
  const auto [status, said] =
      CutReport(temp, suite.admin_server, suite.settings_file, "--xlsx %s/r.xlsx", [](dbe::Connection& admin) {
        auto end = admin.Prepare("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE usename = 'ORBEX_DEMO' "
                                 "AND wait_event_type = 'Lock'");
        while (end->Step()) {
        }
      });
  EXPECT_NE(status, 0) << said;
  EXPECT_NE(said.find("PostgreSQL server"), std::string::npos) << said;
  const auto left = OutputsLeft(temp);
  EXPECT_TRUE(left.empty()) << "left behind: " << (left.empty() ? "" : left.front());
}

}  // namespace
