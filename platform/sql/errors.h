// How the front end reports a statement it refuses: one dbe::DatabaseError
// with the problem and its position.
#pragma once

#include <string>

#include "platform/db/database_error.h"
#include "platform/sql/token.h"

namespace orasql {

/// Throws DatabaseError(kErrTranslation, "<message> at <line>:<column>").
[[noreturn]] void Fail(const std::string& message, Position pos);

}  // namespace orasql
