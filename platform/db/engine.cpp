// Sessions, handles and drivers of the engine.
#include "platform/db/engine.h"

#include <algorithm>

#include "platform/db/database.h"
#include "platform/db/database_error.h"
#include "platform/db/postgres/postgres_driver.h"
#include "platform/db/sqlite/sqlite_driver.h"

namespace dbe {

// Keys are unique: attaching under a key already present replaces its value in place, so the list
// keeps first-attach order, and a new key is appended.
void Connection::Attach(const std::string& key, std::shared_ptr<Attachment> value) {
  for (auto& [k, v] : attachments_) {
    if (k == key) {
      v = std::move(value);
      return;
    }
  }
  attachments_.emplace_back(key, std::move(value));
}

// Linear scan by exact key, returning a non-owning pointer, or nullptr when the key was never
// attached.
Connection::Attachment* Connection::Attached(const std::string& key) const {
  for (const auto& [k, v] : attachments_) {
    if (k == key) return v.get();
  }
  return nullptr;
}

// A database of the requested module is returned at once; otherwise the first one whose name
// matches is kept, so with two same-named databases of other modules the earlier added one wins.
Database* Session::FindDatabase(std::string_view name, ModuleId module) const {
  Database* found = nullptr;
  for (Database* db : databases_) {
    if (!SameName(db->DatabaseName(), name)) continue;
    if (db->Module() == module) return db;
    if (!found) found = db;
  }
  return found;
}

void Session::AddDatabase(Database* database) { databases_.push_back(database); }

// Erase-remove drops every occurrence of the pointer; removing one that is not present does
// nothing.
void Session::RemoveDatabase(Database* database) {
  databases_.erase(std::remove(databases_.begin(), databases_.end(), database), databases_.end());
}

// Handles count upward from this start value, one per opened connection, and are never handed out
// twice. The default session is created first, so DefaultSession can return the front of the list.
Engine::Engine() : next_handle_(0x0100) {
  sessions_.push_back(std::make_unique<Session>("Default"));
  drivers_.push_back(std::make_unique<sqlite::SqliteDriver>());
  drivers_.push_back(std::make_unique<postgres::PostgresDriver>());
}

// The function-local static is constructed on the first call, and the language guarantees it is
// initialised only once even when threads race to it.
Engine& Engine::Instance() {
  static Engine engine;
  return engine;
}

// The vector holds unique_ptrs, so the returned reference stays valid when later sessions make the
// vector grow.
Session& Engine::CreateSession(const std::string& name) {
  std::lock_guard lock(mutex_);
  for (const auto& s : sessions_) {
    if (SameName(s->Name(), name)) throw DatabaseError(kErrInvalidOperation, "session '" + name + "' already exists");
  }
  sessions_.push_back(std::make_unique<Session>(name));
  return *sessions_.back();
}

Session* Engine::FindSession(std::string_view name) {
  std::lock_guard lock(mutex_);
  for (const auto& s : sessions_) {
    if (SameName(s->Name(), name)) return s.get();
  }
  return nullptr;
}

void Engine::RegisterDriver(std::unique_ptr<Driver> driver) {
  std::lock_guard lock(mutex_);
  drivers_.push_back(std::move(driver));
}

// The alias is stored upper-cased and OpenConnection upper-cases the requested name before the
// lookup, so aliases match regardless of case; registering the same alias again overwrites it.
void Engine::RegisterDriverAlias(const std::string& alias, const std::string& driver, ParameterList extra) {
  std::lock_guard lock(mutex_);
  std::string key = alias;
  std::transform(key.begin(), key.end(), key.begin(), ::toupper);
  aliases_[key] = {driver, std::move(extra)};
}

// One translator per dialect: a new one whose dialect is already present takes that slot, and the
// order of the rest is kept.
void Engine::RegisterTranslator(std::shared_ptr<StatementTranslator> translator) {
  std::lock_guard lock(mutex_);
  for (auto& t : translators_) {
    if (SameName(t->Dialect(), translator->Dialect())) {
      t = std::move(translator);
      return;
    }
  }
  translators_.push_back(std::move(translator));
}

Engine::StatementTrace Engine::SetStatementTrace(StatementTrace trace) {
  std::lock_guard lock(mutex_);
  std::swap(trace, trace_);
  return trace;
}

// The trace is copied under the lock and called after the lock is released, so a trace that calls
// back into the engine, for example SetStatementTrace, does not deadlock on the non-recursive
// mutex.
void Engine::TraceStatement(const std::string& database_name, const std::vector<std::string>& lines, bool secret) {
  StatementTrace trace;
  {
    std::lock_guard lock(mutex_);
    trace = trace_;
  }
  if (!trace) return;
  if (secret) {
    trace(database_name, {"<a statement that carries a secret>"});
  } else {
    trace(database_name, lines);
  }
}

void Engine::AddConnectionHook(ConnectionHook hook) {
  std::lock_guard lock(mutex_);
  hooks_.push_back(std::move(hook));
}

DatabaseHandle Engine::OpenConnection(Session& session, const std::string& driver_name,
                                      const ParameterList& params) {
  Driver* driver = nullptr;
  StatementTranslator* translator = nullptr;
  ParameterList effective = params;
  {
    std::lock_guard lock(mutex_);
    std::string name = driver_name;
    std::string key = name;
    std::transform(key.begin(), key.end(), key.begin(), ::toupper);
    if (auto alias = aliases_.find(key); alias != aliases_.end()) {
      name = alias->second.first;
      for (const auto& line : alias->second.second.Lines()) {
        const auto eq = line.find('=');
        const std::string pname = line.substr(0, eq);
        // Alias lines are added only for names the caller did not give, and a line without '='
        // counts as its whole text.
        if (!effective.Find(pname)) effective.Add(line);
      }
    }
    for (const auto& d : drivers_) {
      if (SameName(d->Name(), name)) driver = d.get();
    }
    // Any driver that recognises the effective parameters overrides the name match, and among
    // several the last one registered wins, so parameters alone can pick a driver even when the
    // name is unknown.
    for (const auto& d : drivers_) {
      if (d->Recognizes(effective)) driver = d.get();
    }
    if (!driver) throw DatabaseError(kErrUnknownDriver, "unknown database driver '" + driver_name + "'");
    // An absent or empty DIALECT leaves translator null, which means the driver's native dialect;
    // a named dialect with no translator fails before any connection is made.
    if (auto dialect = effective.Find("DIALECT"); dialect && !dialect->empty()) {
      for (const auto& t : translators_) {
        if (SameName(t->Dialect(), *dialect)) translator = t.get();
      }
      if (!translator) {
        throw DatabaseError(kErrUnknownDriver, "no front end for the SQL dialect '" + *dialect + "'");
      }
    }
  }
  // Connect runs outside the lock, so a slow driver does not block other engine calls.
  std::unique_ptr<Connection> connection = driver->Connect(effective);
  if (translator) translator->PrepareConnection(*connection);
  std::vector<ConnectionHook> hooks;
  {
    std::lock_guard lock(mutex_);
    // Hooks are copied so they can run unlocked, and a hook added meanwhile does not join this
    // open.
    hooks = hooks_;
  }
  // A hook that throws leaves no connection: `connection` is closed on the way out.
  for (const auto& hook : hooks) hook(*connection, effective);
  std::lock_guard lock(mutex_);
  // A handle is taken only after every hook has succeeded, so a failed open uses up no handle.
  const DatabaseHandle handle = next_handle_++;
  connections_[handle] = Entry{std::move(connection), &session, translator};
  return handle;
}

Connection& Engine::ConnectionFor(DatabaseHandle handle, const Session& session) {
  std::lock_guard lock(mutex_);
  auto it = connections_.find(handle);
  if (it == connections_.end()) {
    throw DatabaseError(kErrInvalidHandle, "invalid database handle " + std::to_string(handle));
  }
  // A handle that exists but was opened in another session is refused with kErrForeignSession.
  if (it->second.session != &session) {
    throw DatabaseError(kErrForeignSession, "database handle " + std::to_string(handle) + " belongs to session '" +
                                                it->second.session->Name() + "', not to session '" +
                                                session.Name() + "'");
  }
  return *it->second.connection;
}

StatementTranslator* Engine::TranslatorFor(DatabaseHandle handle) {
  std::lock_guard lock(mutex_);
  auto it = connections_.find(handle);
  // An unknown handle also gives nullptr, which looks the same as a connection in its native
  // dialect; IsOpen tells the two apart.
  return it == connections_.end() ? nullptr : it->second.translator;
}

void Engine::CloseConnection(DatabaseHandle handle) {
  std::unique_ptr<Connection> doomed;
  {
    std::lock_guard lock(mutex_);
    auto it = connections_.find(handle);
    if (it == connections_.end()) {
      throw DatabaseError(kErrInvalidHandle, "invalid database handle " + std::to_string(handle));
    }
    // The connection is moved out, so it is destroyed when the function returns, after the lock is
    // released; an unknown or already closed handle throws instead.
    doomed = std::move(it->second.connection);
    connections_.erase(it);
  }
}

bool Engine::IsOpen(DatabaseHandle handle) const {
  std::lock_guard lock(mutex_);
  return connections_.count(handle) != 0;
}

}  // namespace dbe
