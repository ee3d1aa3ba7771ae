// Writing the hand-over rows of the session table.
#include "host/SessionHandOver.h"

#include <algorithm>
#include <cctype>

#include "platform/db/query.h"

namespace host {

namespace {
/// Parameters that carry a secret stay with the host.
bool IsSecret(const std::string& name) {
  // Prepares and writes the rows the module reads from the session table. These are the connection
  // parameters, minus secret ones, DIALECT and CREATE, followed by LANGUAGE and DEFAULT COMPANY.
  // When written, the rows are numbered from 1 and each name gets the *BDE* prefix.
  // SetCurrentCompany runs its own block on the same connection.
  std::string upper = name;
  // The match ignores case and finds substrings, so names such as "Password" or "api_key" are
  // dropped.
  std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
  return upper.find("PASSWORD") != std::string::npos || upper.find("SECRET") != std::string::npos ||
         upper.find("KEY") != std::string::npos;
}
}  // namespace

std::vector<std::pair<std::string, std::string>> HandOverParameters(const dbe::ParameterList& connection_params,
                                                                    int language, int company) {
  std::vector<std::pair<std::string, std::string>> rows;
  for (const auto& line : connection_params.Lines()) {
    // A line without '=' gives the whole line as its name and an empty value. A line that starts
    // with '=' has an empty name and is skipped.
    const auto eq = line.find('=');
    const std::string name = line.substr(0, eq);
    if (name.empty() || IsSecret(name) || dbe::SameName(name, "DIALECT") || dbe::SameName(name, "CREATE")) continue;
    rows.emplace_back(name, eq == std::string::npos ? std::string() : line.substr(eq + 1));
  }
  rows.emplace_back("LANGUAGE", std::to_string(language));
  rows.emplace_back("DEFAULT COMPANY", std::to_string(company));
  return rows;
}

void SetCurrentCompany(dbe::Database& database, int company) {
  dbe::Query query;
  query.SetDatabaseName(database.DatabaseName());
  query.SQL().Add("BEGIN ORBEX.PKG_ORBEX.SET_EMPRESA(:empresa); END;");
  query.ParamByName("empresa").SetAsFloat(company);
  query.ExecSQL();
}

void WriteHandOver(dbe::Database& database, const std::vector<std::pair<std::string, std::string>>& rows) {
  dbe::Query query;
  query.SetDatabaseName(database.DatabaseName());
  query.SQL().Add("insert into orbex.orbex_session (name, c_value, n_value) values (:name, :value, :position)");
  // Positions run from 1 in the rows' order, with one insert per row through the same query.
  int position = 0;
  for (const auto& [name, value] : rows) {
    query.ParamByName("name").SetAsString("*BDE*" + name);
    query.ParamByName("value").SetAsString(value);
    query.ParamByName("position").SetAsFloat(++position);
    query.ExecSQL();
  }
}

}  // namespace host
