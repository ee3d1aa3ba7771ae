// The command line of orbex-report: the report form's filters, the database
// and the files to write (a PDF, a workbook, or both).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/db/date_time.h"

namespace reportcli {

struct ReportOptions {
  std::string database;                 ///< the suite database (settings: SERVER NAME)
  std::string user;                     ///< the session's user (settings: USER NAME)
  std::string password;                 ///< from the settings only
  std::string role_password;            ///< from the settings only: enables ORBEX_USER on a server
  std::optional<dbe::DateTime> from, to;
  std::optional<double> company;        ///< none: the session's current company
  std::string nature = "0";
  bool date_type_bl = true;             ///< false: billing date of the export note
  bool document_due = true;             ///< false: SD/RE numbers
  bool contract_numbers = true;
  std::string pdf;                      ///< the report as PDF (empty: none)
  std::string xlsx;                     ///< the report's rows as a workbook (empty: none)
  std::vector<std::string> warnings;
};

/// The arguments, then the settings ($ORBEX_SETTINGS, else FILE.conf beside
/// the database, else the user's) for what they leave out; throws
/// std::invalid_argument naming the problem, std::runtime_error for a
/// settings file that cannot be read.
ReportOptions ParseReportOptions(const std::vector<std::string>& args);
std::string ReportUsage();

}  // namespace reportcli
