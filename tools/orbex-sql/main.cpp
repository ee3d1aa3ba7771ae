// orbex-sql: runs Oracle-dialect statements on a suite database through the
// module's engine and front end and prints the rows as tab-separated values.
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/db/database.h"
#include "suite_db/settings.h"
#include "suite_db/suite_database.h"
#include "tools/orbex-sql/sql_console.h"

namespace {

// Shown on standard output for -h or --help, and on standard error after any command-line error,
// together with its message.
constexpr const char* kUsage =
    "usage: orbex-sql [--db FILE] [--user NAME] [--param NAME[:number|:date]=VALUE ...] [-f FILE | "
    "STATEMENT]\n"
    "  --db FILE     the suite database (default: SERVER NAME of the settings); a postgresql:// URL\n"
    "                names one on a server, where the settings' ROLE PASSWORD enables ORBEX_USER\n"
    "  --user NAME   the session's user (default: USER NAME of the settings)\n"
    "  --param       binds :NAME as text, or as a number (NAME:number=1.5) or a date\n"
    "                (NAME:date=2024-05-31 or NAME:date=2024-05-31 13:45:00)\n"
    "  -f FILE       statements from a file; without STATEMENT or -f they come from standard input.\n"
    "                A block ends at a line holding '/', other statements at a ';' ending a line.\n"
    "settings: $ORBEX_SETTINGS, else FILE.conf beside the database when there is one (as orbex-demo-db\n"
    "writes it), else ~/.config/orbex/suite_db.conf; ORBEX_SERVER_NAME, ORBEX_USER_NAME, ... override them\n";

// Reads everything left in the stream, up to end of file, into one string; it serves both -f FILE
// and standard input.
std::string ReadAll(std::istream& in) {
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

// Exit status: 0 on success or help, 2 when the command line is wrong (nothing is opened yet), 1
// when loading the settings, reading the script, opening the database or running a statement
// fails.
int main(int argc, char** argv) {
  std::string db_file, user, script_file, statement;
  bool have_statement = false;
  std::vector<orbexsql::ParamArg> params;
  try {
    for (int i = 1; i < argc; ++i) {
      const std::string arg = argv[i];
      // Moves i past the option's value, so the loop does not take that value for the statement;
      // an option given last with no value throws.
      auto value = [&]() -> std::string {
        if (i + 1 >= argc) throw std::invalid_argument(arg + " needs a value");
        return argv[++i];
      };
      if (arg == "-h" || arg == "--help") {
        std::cout << kUsage;
        return 0;
      } else if (arg == "--db") {
        db_file = value();
      } else if (arg == "--user") {
        user = value();
      } else if (arg == "--param") {
        params.push_back(orbexsql::ParseParamArg(value()));
      } else if (arg == "-f") {
        script_file = value();
      } else if (!arg.empty() && arg[0] == '-' && arg.size() > 1) {
        throw std::invalid_argument("unknown option '" + arg + "'");
      } else if (have_statement) {
        throw std::invalid_argument("give one statement (quote it), or use -f FILE");
      } else {
        statement = arg;
        have_statement = true;
      }
    }
    // Checked after the loop because the statement and -f can come in either order.
    if (have_statement && !script_file.empty())
      throw std::invalid_argument("give a statement or -f FILE, not both");
  } catch (const std::exception& e) {
    std::cerr << "orbex-sql: " << e.what() << "\n" << kUsage;
    return 2;
  }

  try {
    // The settings beside a database made by orbex-demo-db serve when none are named.
    const suitedb::Settings settings = suitedb::LoadSettings(suitedb::SettingsPathFor(db_file));
    for (const std::string& w : settings.warnings) std::cerr << "orbex-sql: warning: " << w << "\n";
    // The settings fill only what the command line left empty, so --db and --user always win over
    // SERVER NAME and USER NAME.
    if (db_file.empty()) db_file = settings.server_name;
    if (db_file.empty())
      throw std::invalid_argument("no database: give --db FILE or SERVER NAME in the settings");
    if (user.empty()) user = settings.user_name;

    // The script starts as the command-line statement and is replaced by the file's or standard
    // input's contents when there is no statement.
    std::string script = statement;
    if (!script_file.empty()) {
      std::ifstream in(script_file);
      if (!in) throw std::runtime_error("cannot read '" + script_file + "'");
      script = ReadAll(in);
    } else if (!have_statement) {
      script = ReadAll(std::cin);
    }

    suitedb::Install();
    dbe::Database db;
    // RunStatement finds the database by this same name through the default session, so the two
    // names must stay equal.
    db.SetDatabaseName("Data_Base");
    db.SetDriverName(suitedb::kDriverName);
    // SERVER NAME is always passed; USER NAME and PASSWORD are added only when they are non-empty.
    dbe::ParameterList p{"SERVER NAME=" + db_file};
    if (!user.empty()) p.Add("USER NAME=" + user);
    if (!settings.password.empty()) p.Add("PASSWORD=" + settings.password);
    db.SetParams(p);
    db.Open();
    // On a server the tables are read through the role, as the suite's login enables it.
    suitedb::EnableApplicationRole(db.Handle(), settings.role_password);

    // A statement from the command line runs exactly as given, without SplitScript, so a trailing
    // ';' stays in it and it is never split.
    const std::vector<std::string> statements =
        have_statement ? std::vector<std::string>{statement} : orbexsql::SplitScript(script);
    // Statements run in order; the first one that throws stops the rest, and the rows already
    // printed remain; the returned counts are not used.
    for (const std::string& s : statements) orbexsql::RunStatement(s, params, std::cout);
    std::cout.flush();
  } catch (const std::exception& e) {
    // Flushing first puts the rows printed so far ahead of the error message.
    std::cout.flush();
    std::cerr << "orbex-sql: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
