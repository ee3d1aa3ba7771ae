// The PostgreSQL driver: connections to a PostgreSQL server through libpq,
// statements prepared once per text and connection, rows read lazily
// through cursors, atomic blocks as transactions and savepoints.
#pragma once

#include "platform/db/driver.h"

namespace dbe::postgres {

/// Parameters: see BuildConnectKeywords (connection_params.h) and
/// platform/db/README.md. A database whose server name is a postgresql://
/// URL or a libpq keyword/value string connects through this driver
/// whatever driver it names.
class PostgresDriver : public Driver {
 public:
  std::string Name() const override { return "POSTGRESQL"; }
  bool Recognizes(const ParameterList& params) const override;
  std::unique_ptr<Connection> Connect(const ParameterList& params) override;
};

}  // namespace dbe::postgres
