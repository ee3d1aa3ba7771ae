// The database component: a named logical database in a session, which
// either logs in by itself or adopts a connection that a host opened.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/db/engine.h"
#include "platform/db/module_scope.h"
#include "platform/db/parameter_list.h"

namespace dbe {

class DataSet;

/// A named database of a session. Queries find it by name (without case).
class Database {
 public:
  /// Joins `session` (the default session when null), as a database of
  /// `module` (the caller's own by default).
  explicit Database(Session* session = nullptr, ModuleId module = DBE_THIS_MODULE);
  ~Database();  ///< closes its datasets; an adopted handle is let go, never closed
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  const std::string& DatabaseName() const { return name_; }
  void SetDatabaseName(const std::string& name);
  const std::string& DriverName() const { return driver_name_; }
  void SetDriverName(const std::string& name);
  Session& GetSession() const { return *session_; }
  /// The module that made the component; its queries find it first.
  ModuleId Module() const { return module_; }

  /// Parameters used when the component logs in by itself; changes are refused while connected.
  const ParameterList& Params() const { return params_; }
  void SetParams(const ParameterList& params);
  void SetParamsText(std::string_view text);

  bool Connected() const { return handle_ != 0; }
  /// Logs in with the driver and parameters; the after-connect event fires.
  void Open();
  /// Closes every open dataset, then the connection (an adopted one is only let go).
  void Close();

  /// Uses a connection opened elsewhere: no login, no after-connect event.
  /// Refused when the handle is unknown or belongs to another session.
  void SetHandle(DatabaseHandle handle);
  /// Lets go of an adopted handle without closing the connection.
  void ReleaseHandle();
  DatabaseHandle Handle() const { return handle_; }
  bool HoldsAdoptedHandle() const { return adopted_; }

  /// The live connection; logs in first when not connected.
  Connection& GetConnection();
  /// The dialect front end in front of the connection, or nullptr.
  StatementTranslator* Translator();

  /// Fires before each login of the component's own (it may still change the
  /// parameters, or refuse the login by raising); never before SetHandle.
  std::function<void(Database&)> BeforeConnect;
  /// Fires after each login of the component's own, never after SetHandle.
  std::function<void(Database&)> AfterConnect;

  /// Datasets register themselves so that Close can close them.
  void RegisterDataSet(DataSet* dataset);
  void UnregisterDataSet(DataSet* dataset);
  void CloseDataSets();

 private:
  void RequireDisconnected(const char* what) const;

  Session* session_;
  ModuleId module_;
  std::string name_;
  std::string driver_name_;
  ParameterList params_;
  DatabaseHandle handle_ = 0;
  bool adopted_ = false;
  std::vector<DataSet*> datasets_;
};

}  // namespace dbe
