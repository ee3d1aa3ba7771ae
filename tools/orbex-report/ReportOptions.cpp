// Reading orbex-report's arguments.
#include "tools/orbex-report/ReportOptions.h"

#include <stdexcept>

#include "platform/db/format_settings.h"
#include "suite_db/settings.h"

namespace reportcli {

// Shared by --help and by the output for a refused command line.
std::string ReportUsage() {
  return "usage: orbex-report --db FILE [--user NAME] --from DD/MM/YYYY --to DD/MM/YYYY [--company N]\n"
         "                    [--nature CODE] [--date-type bl|faturamento] [--doc sdre|due]\n"
         "                    [--no-contract-numbers] [--pdf OUT.pdf] [--xlsx OUT.xlsx]\n"
         "At least one of --pdf (the printed report) and --xlsx (its rows as a workbook) is needed.\n";
}

namespace {
// Whatever the date parser accepts, only text exactly as long as DD/MM/YYYY (ten characters)
// passes, so shorter or longer forms are refused with the option's name.
dbe::DateTime DateArgument(const std::string& option, const std::string& text) {
  const auto date = dbe::TryStrToDateTime(text);
  if (!date || text.size() != 10) throw std::invalid_argument(option + " needs a date DD/MM/YYYY, not '" + text + "'");
  return *date;
}
}  // namespace

// Options may come in any order, and a repeated one keeps its last value. The checks that involve
// several options run only after the loop and after the settings have filled in what was left out.
ReportOptions ParseReportOptions(const std::vector<std::string>& args) {
  ReportOptions options;
  std::string from_text, to_text;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // The lambda advances the shared index, so the loop skips the value it took. When the option
    // is the last argument, it throws.
    auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw std::invalid_argument(arg + " needs a value");
      return args[++i];
    };
    if (arg == "--db") {
      options.database = value();
    } else if (arg == "--user") {
      options.user = value();
    } else if (arg == "--from") {
      // The raw text is kept so that the error for a reversed period can quote exactly what was
      // typed.
      from_text = value();
      options.from = DateArgument(arg, from_text);
    } else if (arg == "--to") {
      to_text = value();
      options.to = DateArgument(arg, to_text);
    } else if (arg == "--company") {
      // The code is read as an integer and stored as a double, because the form compares it with
      // the company list's float field.
      const auto company = dbe::TryStrToInt(value());
      // args[i] is the value here, since value() has already advanced i.
      if (!company || *company < 0) throw std::invalid_argument("--company needs a company code, not '" + args[i] + "'");
      options.company = static_cast<double>(*company);
    } else if (arg == "--nature") {
      options.nature = value();
      // Must be non-empty and contain only digits; without --nature it stays "0".
      if (options.nature.empty() || options.nature.find_first_not_of("0123456789") != std::string::npos) {
        throw std::invalid_argument("--nature needs a nature-of-operation code (digits), not '" + options.nature + "'");
      }
    } else if (arg == "--date-type") {
      const std::string& type = value();
      if (type != "bl" && type != "faturamento") throw std::invalid_argument("--date-type is bl or faturamento");
      // Only the two spellings are accepted; "bl" sets true and "faturamento" sets false.
      options.date_type_bl = type == "bl";
    } else if (arg == "--doc") {
      const std::string& doc = value();
      if (doc != "sdre" && doc != "due") throw std::invalid_argument("--doc is sdre or due");
      options.document_due = doc == "due";
    } else if (arg == "--no-contract-numbers") {
      options.contract_numbers = false;
    } else if (arg == "--pdf") {
      options.pdf = value();
    } else if (arg == "--xlsx") {
      options.xlsx = value();
    } else {
      throw std::invalid_argument("unknown argument '" + arg + "'");
    }
  }
  // The settings beside the database serve when none are named, as for orbex-sql.
  suitedb::ProgramConnection connection = suitedb::ResolveProgramConnection(options.database, options.user);
  // The resolved connection replaces the parsed values, filling what the arguments left out. The
  // moved-from connection is not used again.
  options.database = std::move(connection.database);
  options.user = std::move(connection.user);
  options.password = std::move(connection.password);
  options.role_password = std::move(connection.role_password);
  options.warnings = std::move(connection.warnings);
  // These checks come after the settings are resolved, so an unreadable settings file is reported
  // even when the period is missing.
  if (!options.from || !options.to) throw std::invalid_argument("the period needs --from and --to");
  // Only a strict reversal is refused; equal dates give a one-day period.
  if (*options.from > *options.to) {
    throw std::invalid_argument("the period ends before it begins: --from " + from_text + " is after --to " + to_text);
  }
  // A run that writes neither a PDF nor a workbook is refused rather than run for nothing.
  if (options.pdf.empty() && options.xlsx.empty())
    throw std::invalid_argument("no output: give --pdf OUT.pdf, --xlsx OUT.xlsx or both");
  return options;
}

}  // namespace reportcli
