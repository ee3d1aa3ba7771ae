// The SQLite driver: a database file or an in-memory database, prepared
// statements, registered functions and savepoints.
#pragma once

#include "platform/db/driver.h"

namespace dbe::sqlite {

/// Parameters: DATABASE (a file path or ":memory:"; SERVER NAME is taken when
/// DATABASE is absent), BUSY TIMEOUT (milliseconds, default 5000), OPEN MODE
/// (READ/WRITE, default, or READ ONLY), CREATE (TRUE to create a missing file).
class SqliteDriver : public Driver {
 public:
  std::string Name() const override { return "SQLITE"; }
  std::unique_ptr<Connection> Connect(const ParameterList& params) override;
};

}  // namespace dbe::sqlite
