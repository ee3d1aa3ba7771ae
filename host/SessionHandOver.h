// What the host leaves in the session table for the module before DBSync:
// the language, the default company and the connection's parameters, never
// a password or any other secret.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/db/database.h"

namespace host {

/// Parameter rows in their order (name without the "*BDE*" prefix, value).
std::vector<std::pair<std::string, std::string>> HandOverParameters(const dbe::ParameterList& connection_params,
                                                                    int language, int company);

/// Makes `company` the current company of the host's session, as the suite's login does.
void SetCurrentCompany(dbe::Database& database, int company);

/// Writes the rows ("*BDE*" + name, value, position) through `database`.
void WriteHandOver(dbe::Database& database, const std::vector<std::pair<std::string, std::string>>& rows);

}  // namespace host
