// orbex-demo-db: creates a suite database with the demo data of an export
// business, the same for the same seed, and the settings file to use it.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "suite_db/demo/demo_generator.h"
#include "suite_db/postgres_suite.h"
#include "suite_db/settings.h"

namespace {

// The usage text goes to standard output for --help and to standard error, after the message, when
// the command line is refused.
constexpr const char* kUsage =
    "usage: orbex-demo-db --out FILE|postgresql://ADMIN@HOST:PORT/DB [--invoices N] [--seed S]\n"
    "                     [--settings FILE] [--user NAME]\n"
    "  --out FILE       the database file to create (an existing one is replaced)\n"
    "  --out postgresql://ADMIN@HOST:PORT/DB\n"
    "                   the database DB on a PostgreSQL server, made anew by ADMIN (a role that may\n"
    "                   create databases and roles): the same rows as the file of the same seed,\n"
    "                   the role ORBEX_USER and a login for each demo user; needs --settings (or\n"
    "                   $ORBEX_SETTINGS), which gets the server without ADMIN\n"
    "  --invoices N     number of export invoices (default 1000)\n"
    "  --seed S         the same seed gives the same database (default 1)\n"
    "  --settings FILE  settings file to write (default: $ORBEX_SETTINGS, else FILE.conf beside the\n"
    "                   database, so the user's own settings are never replaced by surprise);\n"
    "                   passwords already in it are kept, new ones are random\n"
    "  --user NAME      the database user of the settings (default ORBEX_DEMO)\n";

// Reads a non-negative whole number and requires that every character be used: "12x" stops after
// two of three characters and is refused, and "-5" parses but fails the sign check. When
// std::stoll throws for text with no digits or out of range, used is set to 0, so the one error
// message below covers that case too.
long long Number(const std::string& option, const std::string& text) {
  size_t used = 0;
  long long v = 0;
  try {
    v = std::stoll(text, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  if (used != text.size() || v < 0)
    throw std::invalid_argument(option + " needs a whole number, not '" + text + "'");
  return v;
}

}  // namespace

// Exits with 2 when the command line is refused, 1 when making the database fails, and 0
// otherwise.
int main(int argc, char** argv) {
  suitedb::demo::DemoOptions options;
  try {
    // Every option except help takes the next argument as its value, so the loop moves two places
    // at a time.
    for (int i = 1; i < argc; ++i) {
      const std::string arg = argv[i];
      if (arg == "-h" || arg == "--help") {
        std::cout << kUsage;
        return 0;
      }
      // An argument in last place has no value after it. A known option there lacks its value, and
      // anything else is unknown, because no other option stands alone.
      if (i + 1 >= argc)
        throw std::invalid_argument(arg == "--out" || arg == "--invoices" || arg == "--seed" ||
                                            arg == "--settings" || arg == "--user"
                                        ? arg + " needs a value"
                                        : "unknown argument '" + arg + "'");
      // Advancing i here makes the next pass start at the following option. An option given twice
      // keeps its last value.
      const std::string value = argv[++i];
      if (arg == "--out")
        options.out = value;
      else if (arg == "--invoices")
        options.invoices = Number(arg, value);
      else if (arg == "--seed")
        options.seed = static_cast<std::uint64_t>(Number(arg, value));
      else if (arg == "--settings")
        options.settings = value;
      else if (arg == "--user")
        options.user_name = value;
      else
        throw std::invalid_argument("unknown argument '" + arg + "'");
    }
    // These checks run after the loop so that the options may come in any order.
    if (options.out.empty()) throw std::invalid_argument("--out is required");
    const bool on_server = suitedb::IsPostgresServer(options.out.string());
    // The settings file is --settings, then a non-empty $ORBEX_SETTINGS, then the database path
    // with ".conf" appended (for example demo.db gives demo.db.conf). A server address is not a
    // file that settings could sit beside, so there it must be named.
    if (options.settings.empty()) {
      const char* env = std::getenv(suitedb::kSettingsEnv);
      if (env && *env)
        options.settings = env;
      else if (on_server)
        throw std::invalid_argument("a database on a server needs --settings FILE (the file to write)");
      else
        options.settings = options.out.string() + ".conf";
    }
  } catch (const std::exception& e) {
    // Status 2 is kept for command-line errors, apart from the 1 for failures of the run.
    std::cerr << "orbex-demo-db: " << e.what() << "\n" << kUsage;
    return 2;
  }
  try {
    // The settings are loaded first only so that their warnings appear before generation starts;
    // the loaded values are not used further here.
    for (const std::string& w : suitedb::LoadSettings(options.settings).warnings) {
      std::cerr << "orbex-demo-db: warning: " << w << "\n";
    }
    const auto summary = suitedb::demo::GenerateDemoDatabase(options);
    long long total = 0;
    // Prints one tab-separated line per table and adds up the rows for the closing line.
    for (const auto& [table, rows] : summary.rows) {
      std::cout << table << "\t" << rows << "\n";
      total += rows;
    }
    // The server test is repeated because on_server was declared inside the first try block and is
    // gone here.
    if (suitedb::IsPostgresServer(options.out.string())) {
      // The administrator's login is not repeated: the settings name the server without it.
      std::printf("%lld rows in %.1f s: %s\nsettings: %s\n", total, summary.seconds,
                  suitedb::ServerNameWithoutLogin(options.out.string()).c_str(), summary.settings.c_str());
    } else {
      // The size is given in MiB; for example 5,242,880 bytes / 1,048,576 gives 5.0. A failure of
      // file_size is a std::exception and ends in status 1 below.
      std::printf("%lld rows in %.1f s, %.1f MiB: %s\nsettings: %s\n", total, summary.seconds,
                  static_cast<double>(std::filesystem::file_size(options.out)) / (1024.0 * 1024.0),
                  options.out.c_str(), summary.settings.c_str());
    }
  } catch (const std::exception& e) {
    // Any failure after the command line was accepted gives status 1, without the usage text.
    std::cerr << "orbex-demo-db: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
