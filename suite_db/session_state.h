// The per-connection state of the suite's packages, as Oracle keeps package
// variables per session: current company, enabled roles, the server clock
// offset and the accounting inconsistencies left pending by a failed posting.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/db/driver.h"

namespace suitedb {

/// One inconsistency found by the online accounting posting.
struct PendingInconsistency {
  std::int64_t codigo_empresa = 0;
  std::string data;  ///< ISO date-time
  std::int64_t chave = 0;
  std::string especie;
  std::string documento;
  std::string descricao_erro;
};

class SessionState : public dbe::Connection::Attachment {
 public:
  static constexpr const char* kKey = "suitedb.session";

  /// The state attached to `connection`, attached now when missing.
  static SessionState& Of(dbe::Connection& connection);

  /// USER: the connection's USER NAME in capitals (empty: none given).
  std::string user;
  std::optional<std::int64_t> current_company;
  std::set<std::string> enabled_roles;
  bool nls_set = false;
  /// Added to this machine's clock to give SYSDATE (tests move the server's clock).
  double clock_offset_seconds = 0;
  std::vector<PendingInconsistency> pending;

  /// A statement prepared once per connection and kept for the routines.
  dbe::Statement& Prepared(dbe::Connection& connection, const std::string& sql);

 private:
  std::map<std::string, std::unique_ptr<dbe::Statement>> statements_;
};

/// Moves the server clock of this connection's session by `seconds`
/// (what the connection parameter SERVER CLOCK OFFSET sets at open).
void SetServerClockOffset(dbe::Connection& connection, double seconds);

}  // namespace suitedb
