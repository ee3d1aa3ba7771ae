// Logins, adoption and release of connections by the database component.
#include "platform/db/database.h"

#include <algorithm>

#include "platform/db/data_set.h"
#include "platform/db/database_error.h"

namespace dbe {

Database::Database(Session* session, ModuleId module)
    : session_(session ? session : &Engine::Instance().DefaultSession()), module_(module) {
  session_->AddDatabase(this);
}

// Closing first and only then detaching lets datasets that stay registered drop their pointer
// before this object goes, and leaving the session comes last.
Database::~Database() {
  try {
    Close();
  } catch (...) {
    // A destructor must not throw; closing an own connection cannot fail in a way the caller could act on.
  }
  for (DataSet* ds : datasets_) ds->DetachDatabase();
  session_->RemoveDatabase(this);
}

void Database::RequireDisconnected(const char* what) const {
  if (Connected()) {
    throw DatabaseError(kErrConnected, std::string("cannot change the ") + what + " of database '" + name_ +
                                           "' while it is connected");
  }
}

void Database::SetDatabaseName(const std::string& name) {
  RequireDisconnected("name");
  name_ = name;
}

void Database::SetDriverName(const std::string& name) {
  RequireDisconnected("driver");
  driver_name_ = name;
}

void Database::SetParams(const ParameterList& params) {
  RequireDisconnected("parameters");
  params_ = params;
}

void Database::SetParamsText(std::string_view text) {
  RequireDisconnected("parameters");
  params_.SetText(text);
}

// Does nothing when already connected. BeforeConnect runs before the driver check, so a handler
// may still set the driver name or parameters while disconnected.
void Database::Open() {
  if (Connected()) return;
  if (BeforeConnect) BeforeConnect(*this);
  if (driver_name_.empty()) throw DatabaseError(kErrConnectFailed, "database '" + name_ + "' has no driver");
  handle_ = Engine::Instance().OpenConnection(*session_, driver_name_, params_);
  // The connection is the component's own, so Close will close it rather than only let it go.
  adopted_ = false;
  if (AfterConnect) {
    try {
      AfterConnect(*this);
    } catch (...) {
      // A login whose set-up failed is no login: leave nothing half-connected.
      Engine::Instance().CloseConnection(handle_);
      // Resetting the handle keeps Connected() false after a failed AfterConnect, so a later Open
      // logs in again.
      handle_ = 0;
      throw;
    }
  }
}

void Database::Close() {
  CloseDataSets();
  if (!Connected()) return;
  // Handle and flag are cleared before the connection closes, so the component counts as
  // disconnected even if CloseConnection throws.
  const DatabaseHandle h = handle_;
  const bool adopted = adopted_;
  handle_ = 0;
  adopted_ = false;
  if (!adopted) Engine::Instance().CloseConnection(h);
}

void Database::SetHandle(DatabaseHandle handle) {
  RequireDisconnected("handle");
  // The returned connection is not used; the call only checks the handle and throws for an unknown
  // or foreign one before anything changes.
  Engine::Instance().ConnectionFor(handle, *session_);  // refuses unknown and foreign handles
  handle_ = handle;
  adopted_ = true;
}

void Database::ReleaseHandle() {
  // Does nothing for a login of the component's own; use Close for that.
  if (!adopted_) return;
  CloseDataSets();
  handle_ = 0;
  adopted_ = false;
}

Connection& Database::GetConnection() {
  // Logs in lazily, so this can throw whatever Open throws.
  if (!Connected()) Open();
  return Engine::Instance().ConnectionFor(handle_, *session_);
}

StatementTranslator* Database::Translator() {
  if (!Connected()) Open();
  return Engine::Instance().TranslatorFor(handle_);
}

void Database::RegisterDataSet(DataSet* dataset) {
  // Registering the same dataset twice keeps one entry.
  if (std::find(datasets_.begin(), datasets_.end(), dataset) == datasets_.end()) datasets_.push_back(dataset);
}

void Database::UnregisterDataSet(DataSet* dataset) {
  datasets_.erase(std::remove(datasets_.begin(), datasets_.end(), dataset), datasets_.end());
}

void Database::CloseDataSets() {
  const auto open = datasets_;  // Close() may unregister
  for (DataSet* ds : open) ds->Close();
}

}  // namespace dbe
