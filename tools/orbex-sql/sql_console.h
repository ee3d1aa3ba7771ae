// orbex-sql's work: reading the statements, binding the parameters given on
// the command line, running each statement and printing rows.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "platform/db/value.h"

namespace dbe {
class Query;
}

namespace orbexsql {

/// A parameter from the command line: NAME=VALUE (text), NAME:number=VALUE
/// or NAME:date=YYYY-MM-DD[ HH:MM:SS].
struct ParamArg {
  std::string name;
  dbe::Value value;
  dbe::FieldType type = dbe::FieldType::String;
};
/// Throws std::invalid_argument with a message for the user.
ParamArg ParseParamArg(const std::string& text);

/// Statements of a script: a block (BEGIN or DECLARE ...) ends at a line
/// holding only "/" or at the end; any other statement ends at a ';' that
/// ends a line, or at the end. The ';' of a plain statement is dropped.
std::vector<std::string> SplitScript(const std::string& script);

/// Runs one statement on the database "Data_Base" of the default session:
/// rows go to `out` (header line, then tab-separated rows); returns the
/// number of rows printed or changed. Throws on failure.
long long RunStatement(const std::string& statement, const std::vector<ParamArg>& params, std::ostream& out);

}  // namespace orbexsql
