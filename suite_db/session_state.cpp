// Attaching the packages' session state to a connection.
#include "suite_db/session_state.h"

#include <algorithm>
#include <cctype>

#include "platform/db/database_error.h"

namespace suitedb {

SessionState& SessionState::Of(dbe::Connection& connection) {
  if (auto* found = dynamic_cast<SessionState*>(connection.Attached(kKey))) return *found;
  auto state = std::make_shared<SessionState>();
  state->user = connection.Params().Value("USER NAME");
  std::transform(state->user.begin(), state->user.end(), state->user.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  if (auto offset = connection.Params().Find("SERVER CLOCK OFFSET"); offset && !offset->empty()) {
    size_t used = 0;
    try {
      state->clock_offset_seconds = std::stod(*offset, &used);
    } catch (const std::exception&) {
      used = 0;
    }
    if (used == 0 || used != offset->size()) {
      throw dbe::DatabaseError(dbe::kErrConnectFailed,
                               "SERVER CLOCK OFFSET '" + *offset + "' is not a number of seconds");
    }
  }
  SessionState& ref = *state;
  connection.Attach(kKey, std::move(state));
  return ref;
}

dbe::Statement& SessionState::Prepared(dbe::Connection& connection, const std::string& sql) {
  auto& slot = statements_[sql];
  if (!slot) slot = connection.Prepare(sql);
  slot->Reset();
  slot->ClearBindings();
  return *slot;
}

void SetServerClockOffset(dbe::Connection& connection, double seconds) {
  SessionState::Of(connection).clock_offset_seconds = seconds;
}

}  // namespace suitedb
