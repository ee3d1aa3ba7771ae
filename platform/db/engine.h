// The database engine: sessions, 32-bit database handles, drivers, driver
// aliases and dialect front ends. One engine per process.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/db/driver.h"
#include "platform/db/module_scope.h"
#include "platform/db/translator.h"

namespace dbe {

class Database;

using DatabaseHandle = std::uint32_t;

/// A session groups connections and database components. The engine has a
/// default session named "Default"; programs may create more.
class Session {
 public:
  explicit Session(std::string name) : name_(std::move(name)) {}
  const std::string& Name() const { return name_; }

  /// The database component of this session with that name (without case),
  /// one of `module` first, or nullptr.
  Database* FindDatabase(std::string_view name, ModuleId module = nullptr) const;
  void AddDatabase(Database* database);
  void RemoveDatabase(Database* database);

 private:
  std::string name_;
  std::vector<Database*> databases_;
};

/// The process-wide engine.
class Engine {
 public:
  static Engine& Instance();

  Session& DefaultSession() { return *sessions_.front(); }
  /// A new session; its name must be unique.
  Session& CreateSession(const std::string& name);
  Session* FindSession(std::string_view name);

  void RegisterDriver(std::unique_ptr<Driver> driver);
  /// A driver name that stands for another driver with extra parameters
  /// (e.g. "ORACLE" for SQLite with DIALECT=ORACLE). Later lines of the
  /// caller's parameters win over the alias's own.
  void RegisterDriverAlias(const std::string& alias, const std::string& driver, ParameterList extra);
  void RegisterTranslator(std::shared_ptr<StatementTranslator> translator);

  /// Runs for every connection opened from now on, after the driver connected
  /// and after the dialect front end prepared it, in order of registration.
  /// A hook that throws fails OpenConnection: the connection is closed and the
  /// error reaches the caller.
  using ConnectionHook = std::function<void(Connection& connection, const ParameterList& effective_params)>;
  void AddConnectionHook(ConnectionHook hook);

  /// A monitor of the statements queries run (their source lines, before
  /// translation), for diagnostics and tests. A statement that carries a
  /// secret is reported as one line saying so, never with its text.
  using StatementTrace = std::function<void(const std::string& database_name, const std::vector<std::string>& lines)>;
  /// Installs `trace` (empty: none); returns the previous one.
  StatementTrace SetStatementTrace(StatementTrace trace);
  void TraceStatement(const std::string& database_name, const std::vector<std::string>& lines, bool secret);

  /// Opens a connection in `session`; a parameter DIALECT=name puts that
  /// dialect's front end in front of it.
  DatabaseHandle OpenConnection(Session& session, const std::string& driver_name, const ParameterList& params);
  /// The connection behind `handle`, refused when unknown or of another session.
  Connection& ConnectionFor(DatabaseHandle handle, const Session& session);
  /// The dialect front end of the connection, or nullptr for its native dialect.
  StatementTranslator* TranslatorFor(DatabaseHandle handle);
  /// Closes the connection and forgets the handle.
  void CloseConnection(DatabaseHandle handle);
  bool IsOpen(DatabaseHandle handle) const;

 private:
  Engine();
  struct Entry {
    std::unique_ptr<Connection> connection;
    const Session* session;
    StatementTranslator* translator;
  };
  mutable std::mutex mutex_;  // the engine's tables; connections themselves are used by one thread
  std::vector<std::unique_ptr<Session>> sessions_;
  std::vector<std::unique_ptr<Driver>> drivers_;
  std::map<std::string, std::pair<std::string, ParameterList>> aliases_;
  std::vector<std::shared_ptr<StatementTranslator>> translators_;
  std::vector<ConnectionHook> hooks_;
  StatementTrace trace_;
  std::map<DatabaseHandle, Entry> connections_;
  DatabaseHandle next_handle_;
};

}  // namespace dbe
