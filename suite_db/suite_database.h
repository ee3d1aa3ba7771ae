// The entry point that makes the database engine ready for the suite
// database, and connections on it.
#pragma once

#include <memory>

#include "platform/db/engine.h"
#include "platform/db/parameter_list.h"
#include "suite_db/table_writer.h"

namespace suitedb {

/// Driver name the suite's programs use: SQLite behind the Oracle front end.
inline constexpr const char* kDriverName = "ORACLE";

/// Call once per process before the first connection (later calls do
/// nothing): registers the Oracle front end, the driver alias "ORACLE"
/// (SQLITE with DIALECT=ORACLE) and the suite's packages on every new
/// connection of that dialect, each with its own session state.
/// `front_end` replaces the platform's Oracle front end (null: that one).
void Install(std::shared_ptr<dbe::StatementTranslator> front_end = nullptr);

/// Opens a connection on the suite database in `session` (the default
/// session when null) with driver "ORACLE"; `params` give SERVER NAME or
/// DATABASE, USER NAME and so on. A missing file is an error unless CREATE=TRUE.
dbe::DatabaseHandle OpenSuiteDatabase(const dbe::ParameterList& params, dbe::Session* session = nullptr);

/// The connection behind a handle of the default session, with its front end.
Target TargetOf(dbe::DatabaseHandle handle, dbe::Session* session = nullptr);

/// What the suite's login does on a database server: enables the role
/// ORBEX_USER with its password ("SET ROLE ORBEX_USER IDENTIFIED BY ..."),
/// without which the login user reads no table. Does nothing on a database
/// file, whose connections need no role. Throws naming the setting when the
/// password is missing, and with the server's refusal (which never shows the
/// password) when it is wrong.
void EnableApplicationRole(dbe::DatabaseHandle handle, const std::string& role_password,
                           dbe::Session* session = nullptr);

}  // namespace suitedb
