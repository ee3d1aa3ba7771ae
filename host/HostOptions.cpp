// Host options: settings first, the command line over them.
#include "host/HostOptions.h"

#include <filesystem>
#include <stdexcept>

#include "platform/db/format_settings.h"
#include "suite_db/settings.h"

namespace host {

// Turns the host's arguments into HostOptions. The module path starts beside the running program,
// and each recognised option then overrides one field. The named database and user are passed to
// ResolveProgramConnection, whose result fills in the database, user, passwords and warnings. An
// unknown option, a missing value or an out-of-range number stops parsing with
// std::invalid_argument. HostUsage is the text main prints beside such an error.
std::string HostUsage() {
  return "usage: orbex-host [--db FILE] [--user NAME] [--language 1|2|3] [--company N] [--non-modal] "
         "[--module PATH]\n";
}

namespace {
// Looks first in the program's own folder, then in a lib folder beside that folder. If
// /proc/self/exe cannot be read, the current folder is used instead. If neither candidate exists,
// the bare file name is returned and left for the loader to search.
std::string ModuleBesideHost() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  const auto folder = ec ? std::filesystem::path(".") : exe.parent_path();
  // Build tree: bin/orbex-host and lib/libRFinanceiroVendasExportacao.so.
  for (const auto& candidate : {folder / "libRFinanceiroVendasExportacao.so",
                                folder.parent_path() / "lib" / "libRFinanceiroVendasExportacao.so"}) {
    if (std::filesystem::exists(candidate, ec)) return candidate.string();
  }
  return "libRFinanceiroVendasExportacao.so";
}

// Accepts only a whole number from low to high inclusive; for example, --language 4 with the range
// 1 to 3 throws "needs a number from 1 to 3, not '4'".
int IntegerArgument(const std::string& option, const std::string& text, int low, int high) {
  const auto value = dbe::TryStrToInt(text);
  if (!value || *value < low || *value > high) {
    throw std::invalid_argument(option + " needs a number from " + std::to_string(low) + " to " +
                                std::to_string(high) + ", not '" + text + "'");
  }
  return static_cast<int>(*value);
}
}  // namespace

HostOptions ParseHostOptions(const std::vector<std::string>& args) {
  HostOptions options;
  options.module_path = ModuleBesideHost();
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Returns the next argument and moves i past it, so the loop never reads a value as an option;
    // a last option with no value throws.
    auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw std::invalid_argument(arg + " needs a value");
      return args[++i];
    };
    if (arg == "--db") options.database = value();
    else if (arg == "--user") options.user = value();
    else if (arg == "--language") options.language = IntegerArgument(arg, value(), 1, 3);
    else if (arg == "--company") options.company = IntegerArgument(arg, value(), 0, 999999);
    else if (arg == "--non-modal") options.modal = false;
    else if (arg == "--module") options.module_path = value();
    else throw std::invalid_argument("unknown argument '" + arg + "'");
  }
  // The settings beside the database serve when none are named, as for orbex-sql.
  suitedb::ProgramConnection connection = suitedb::ResolveProgramConnection(options.database, options.user);
  // The resolved connection replaces the command line's database and user, even when both were
  // given.
  options.database = std::move(connection.database);
  options.user = std::move(connection.user);
  options.password = std::move(connection.password);
  options.role_password = std::move(connection.role_password);
  options.warnings = std::move(connection.warnings);
  return options;
}

}  // namespace host
