// orbex-demo-db and orbex-sql run as programs: arguments, output format,
// exit status and messages.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "tests/support/temp_dir.h"

namespace {

struct Outcome {
  int status = -1;
  std::string out, err;
};

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

class CommandsTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new testsupport::TempDir();
    db_ = dir_->File("demo.db");
    settings_ = dir_->File("demo.conf");
    const Outcome r =
        Exec("orbex-demo-db", {"--out", db_, "--invoices", "40", "--seed", "3", "--settings", settings_});
    ASSERT_EQ(r.status, 0) << r.err;
  }
  static void TearDownTestSuite() { delete dir_; }

  /// Runs a program of the build with ORBEX_SETTINGS set to the demo's settings.
  static Outcome Exec(const std::string& program, const std::vector<std::string>& args,
                      const std::string& input = "", const std::string& settings = "") {
    const std::string out = dir_->File("stdout.txt"), err = dir_->File("stderr.txt"),
                      in = dir_->File("stdin.txt");
    std::ofstream(in) << input;
    std::string cmd = "ORBEX_SETTINGS=" + Quote(settings.empty() ? settings_ : settings) + " " +
                      Quote((testsupport::BinaryDir() / "bin" / program).string());
    for (const auto& a : args) cmd += " " + Quote(a);
    cmd += " <" + Quote(in) + " >" + Quote(out) + " 2>" + Quote(err);
    const int raw = std::system(cmd.c_str());
    return Outcome{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, Read(out), Read(err)};
  }
  static Outcome Sql(const std::vector<std::string>& args, const std::string& input = "") {
    std::vector<std::string> all = {"--db", db_};
    all.insert(all.end(), args.begin(), args.end());
    return Exec("orbex-sql", all, input);
  }

  static testsupport::TempDir* dir_;
  static std::string db_, settings_;
};
testsupport::TempDir* CommandsTest::dir_ = nullptr;
std::string CommandsTest::db_, CommandsTest::settings_;

TEST_F(CommandsTest, DemoDbIsDeterministicForASeed) {
  const std::string copy = dir_->File("copy.conf");
  std::filesystem::copy_file(settings_, copy);
  const Outcome r = Exec("orbex-demo-db", {"--out", dir_->File("again.db"), "--invoices", "40", "--seed", "3",
                                           "--settings", copy});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Read(dir_->File("again.db")), Read(db_));
  EXPECT_NE(r.out.find("ORBEX_VEN.INVOICE\t40"), std::string::npos) << r.out;
}

TEST_F(CommandsTest, DemoDbRefusesBadArguments) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    int status;
    const char* message;
  };
  const Case cases[] = {
      {"no_out", {"--invoices", "5"}, 2, "--out is required"},
      {"not_a_number",
       {"--out", dir_->File("x.db"), "--invoices", "ten"},
       2,
       "--invoices needs a whole number"},
      {"unknown", {"--out", dir_->File("x.db"), "--colour", "red"}, 2, "unknown argument '--colour'"},
      {"missing_folder",
       {"--out", dir_->File("no/such/x.db"), "--settings", dir_->File("x.conf")},
       1,
       "no/such"},
  };
  for (const auto& c : cases) {
    const Outcome r = Exec("orbex-demo-db", c.args);
    EXPECT_EQ(r.status, c.status) << c.name;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.name << ": " << r.err;
  }
}

// A --db meant as a server is never taken for a file: a malformed one is
// refused with the key libpq could not read, and no password is repeated.
TEST_F(CommandsTest, MalformedServerNamesAreRefusedByTheirKey) {
  const std::pair<const char*, const char*> cases[] = {
      {"host=127.0.0.1 port=1 password=SEGREDO99 bogus=1", "the keyword 'bogus', which libpq does not know"},
      {"postgresql://ORBEX_DEMO:SEGREDO99@127.0.0.1:1/orbex?bogus=1", "the parameter 'bogus', which libpq does not know"},
      {"host=127.0.0.1 password='SEGREDO99", "has no closing quote"},
  };
  for (const auto& [db, message] : cases) {
    const Outcome r = Exec("orbex-sql", {"--db", db, "select 1 from dual"});
    EXPECT_NE(r.status, 0) << db;
    EXPECT_NE(r.err.find(message), std::string::npos) << db << ": " << r.err;
    EXPECT_EQ(r.err.find("SEGREDO99"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("database file"), std::string::npos) << "taken for a file: " << r.err;
  }
}

TEST_F(CommandsTest, PrintsHeaderAndTabSeparatedRows) {
  const Outcome r =
      Sql({"select 1.5 a, 0.1 + 0.2 b, null c, 'x' || :t || 'y' d, 1234567.891 e, "
           "to_date('2024-03-05 14:07:09', 'YYYY-MM-DD HH24:MI:SS') f, -7 g from dual",
           "--param", "t=\t\n\\"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "A\tB\tC\tD\tE\tF\tG\n1.5\t0.3\t\tx\\t\\n\\\\y\t1234567.891\t2024-03-05 14:07:09\t-7\n");
}

TEST_F(CommandsTest, NumbersHaveNoExponentNoNoiseAndNoThousandsSeparator) {
  const Outcome r = Sql({"select 100000000000000000000 a, 0.0000001 b, -0.5 c, 2/3 d, 0.1 * 3 e, 1234567 f from dual"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "A\tB\tC\tD\tE\tF\n100000000000000000000\t0.0000001\t-0.5\t0.666666666666667\t0.3\t1234567\n");
}

TEST_F(CommandsTest, ParametersAreTextUnlessTyped) {
  const Outcome r = Sql({"select :a || 'x' a, :n * 2 n, :d d from dual", "--param", "a=007", "--param",
                         "n:number=2.25", "--param", "d:date=2024-02-29"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "A\tN\tD\n007x\t4.5\t2024-02-29 00:00:00\n");
  for (const char* bad : {"n:number=1,5", "d:date=29/02/2024", "x:money=1", "novalue"}) {
    const Outcome b = Sql({"select 1 a from dual", "--param", bad});
    EXPECT_EQ(b.status, 2) << bad;
    EXPECT_FALSE(b.err.empty()) << bad;
  }
}

TEST_F(CommandsTest, ScriptWithBlocksAndDmlFromStandardInput) {
  const Outcome r =
      Sql({"--user", "orbex_admin"},
          "insert into orbex.orbex_session (name, c_value, n_value) values ('*BDE*LANGUAGE', '2', 1);\n"
          "BEGIN\n  ORBEX.PKG_ORBEX.SET_EMPRESA(4);\nEND;\n/\n"
          "select ORBEX.PKG_ORBEX.Get_Empresa EMPRESA, USER u from dual;\n"
          "select name, c_value from orbex.orbex_session where name like '*BDE*%';\n"
          "delete orbex.orbex_session where name like '*BDE*%';\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "EMPRESA\tU\n4\tORBEX_ADMIN\nNAME\tC_VALUE\n*BDE*LANGUAGE\t2\n");
}

TEST_F(CommandsTest, StatementFromAFile) {
  const std::string file = dir_->File("q.sql");
  std::ofstream(file) << "select count(*) n\n  from orbex_ven.invoice\n";
  const Outcome r = Sql({"-f", file});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "N\n40\n");
}

TEST_F(CommandsTest, ErrorsGoToStandardErrorWithStatusOne) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    const char* message;
  };
  const std::string not_db = dir_->File("not-a-db.db");
  std::ofstream(not_db) << "this is text, not a database\n";
  const Case cases[] = {
      {"syntax", {"selec 1 from dual"}, ""},
      {"missing_file", {"--db", dir_->File("none.db"), "select 1 a from dual"}, "does not exist"},
      {"not_a_database", {"--db", not_db, "select 1 a from dual"}, "not a database"},
      {"unknown_company", {"BEGIN ORBEX.PKG_ORBEX.SET_EMPRESA(99); END;"}, "ORA-20001"},
      {"no_index_value", {"select orbex_fin.valor_indice(7, sysdate) v from dual"}, "ORA-20010"},
      {"nature_not_a_number",
       {"select nome from orbex_mat.natureza_operacao where trunc(codigo_natureza_operacao) = :1", "--param",
        "1=7a"},
       "ORA-01722"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = c.args;
    const Outcome r = args[0] == "--db" ? Exec("orbex-sql", args) : Sql(args);
    EXPECT_EQ(r.status, 1) << c.name;
    EXPECT_EQ(r.err.rfind("orbex-sql: ", 0), 0u) << c.name << ": " << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.name << ": " << r.err;
  }
}

TEST_F(CommandsTest, WrongRolePasswordFailsWithoutShowingIt) {
  const Outcome r = Sql({"SET ROLE ORBEX_USER IDENTIFIED BY WRONGPASSWORD42"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("ORA-01979"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("WRONGPASSWORD42"), std::string::npos) << r.err;
  std::string role;
  std::istringstream s(Read(settings_));
  for (std::string line; std::getline(s, line);)
    if (line.rfind("ROLE PASSWORD=", 0) == 0) role = line.substr(14);
  const Outcome ok = Sql({"SET ROLE ORBEX_USER IDENTIFIED BY " + role});
  EXPECT_EQ(ok.status, 0) << ok.err;
}

TEST_F(CommandsTest, FailedBlockChangesNothing) {
  const Outcome r = Sql({"BEGIN DELETE ORBEX_FIN.INDICE_VALOR; ORBEX.PKG_ORBEX.SET_EMPRESA(99); END;"});
  EXPECT_EQ(r.status, 1);
  const Outcome count = Sql({"select count(*) n from orbex_fin.indice_valor where codigo_indice = 2"});
  EXPECT_NE(count.out, "N\n0\n");
  EXPECT_EQ(count.status, 0);
}

TEST_F(CommandsTest, SettingsBesideTheDemoDatabaseServeWhenNoneAreNamed) {
  const std::string db = dir_->File("beside.db");
  Outcome made = Exec("orbex-demo-db", {"--out", db, "--invoices", "5", "--settings", db + ".conf"});
  ASSERT_EQ(made.status, 0) << made.err;
  const std::string cmd = "env -u ORBEX_SETTINGS HOME=" + Quote(dir_->Path().string()) + " " +
                          Quote((testsupport::BinaryDir() / "bin" / "orbex-sql").string()) + " --db " + Quote(db) +
                          " 'select user u from dual' > " + Quote(dir_->File("beside.out")) + " 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << Read(dir_->File("beside.out"));
  EXPECT_EQ(Read(dir_->File("beside.out")), "U\nORBEX_DEMO\n");
}

// Settings that hold a password: a group that may read them is warned about,
// every user's reading refused; the password is in neither message.
TEST_F(CommandsTest, SettingsReadableByOthersAreWarnedAboutOrRefused) {
  struct Case {
    const char* name;
    mode_t mode;
    bool runs;
  };
  for (const Case& c : {Case{"group", 0640, true}, Case{"everyone", 0644, false}}) {
    const std::string open_settings = dir_->File(std::string("open-") + c.name + ".conf");
    std::ofstream(open_settings) << "USER NAME=ORBEX_DEMO\nROLE PASSWORD=OPENSECRET77\n";
    ::chmod(open_settings.c_str(), c.mode);
    const Outcome r = Exec("orbex-sql", {"--db", db_, "select user u from dual"}, "", open_settings);
    EXPECT_EQ(r.status == 0, c.runs) << c.name << ": " << r.err;
    EXPECT_NE(r.err.find(c.runs ? "warning" : "every user of this machine may read it"), std::string::npos)
        << c.name << ": " << r.err;
    EXPECT_NE(r.err.find("chmod 600"), std::string::npos) << c.name << ": " << r.err;
    EXPECT_EQ(r.err.find("OPENSECRET77"), std::string::npos) << c.name << ": " << r.err;
    if (c.runs) {
      EXPECT_EQ(r.out, "U\nORBEX_DEMO\n");
    }
  }
}

}  // namespace
