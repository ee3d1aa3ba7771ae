// The interface every database driver implements: connections, prepared
// statements and registered functions, in engine terms only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/parameter_list.h"
#include "platform/db/value.h"

namespace dbe {

/// One column of a prepared statement's result.
struct ColumnInfo {
  std::string name;
  /// Declared type as the database names it ("NUMBER", "DATE", "VARCHAR2(40)", ...);
  /// empty for expressions.
  std::string declared_type;
};

/// A prepared statement. Stepping yields rows; values of the current row are
/// read by column. Destroying it releases the database's statement handle.
class Statement {
 public:
  virtual ~Statement() = default;
  virtual int ParameterCount() const = 0;
  /// The parameter's name as written, without its ':' ("empresa", "1"); empty for '?'.
  virtual std::string ParameterName(int index) const = 0;
  virtual void Bind(int index, const Value& value) = 0;
  virtual void ClearBindings() = 0;
  /// Runs up to the next row; false when there is none. Throws DatabaseError.
  virtual bool Step() = 0;
  /// Makes the statement ready to run again (bindings stay).
  virtual void Reset() = 0;
  virtual int ColumnCount() const = 0;
  virtual const ColumnInfo& Column(int index) const = 0;
  /// Value of a column of the current row, as stored.
  virtual Value ColumnValue(int index) const = 0;
  /// Reads a column into `into`, straight into the field type where the
  /// driver can do so without a detour (a date-time from stored text),
  /// otherwise as stored. `into` is the value the same column held in an
  /// earlier row, so a driver can reuse its storage.
  virtual void ReadColumn(int index, FieldType type, Value& into) const {
    into = ColumnValue(index);
    ConvertToFieldType(into, type);
  }
  /// Reads the whole current row, column c into row[c] as ReadColumn does
  /// with types[c]; one call a row, for the fetch loop.
  virtual void ReadRow(const std::vector<FieldType>& types, std::vector<Value>& row) const {
    row.resize(types.size());
    for (size_t c = 0; c < types.size(); ++c) ReadColumn(static_cast<int>(c), types[c], row[c]);
  }
  /// Rows changed by the last data-changing statement.
  virtual long long ChangedRows() const = 0;
};

/// A scalar function registered with a connection, callable from SQL.
using ScalarFunction = std::function<Value(const std::vector<Value>& args)>;

/// An open connection of a driver.
class Connection {
 public:
  virtual ~Connection() = default;
  virtual std::string DriverName() const = 0;
  /// The SQL dialect the driver itself speaks ("SQLITE", "POSTGRESQL", ...).
  virtual std::string NativeDialect() const = 0;
  virtual std::unique_ptr<Statement> Prepare(std::string_view sql) = 0;
  /// Runs statements that return no rows and take no parameters.
  virtual void ExecuteScript(std::string_view sql) = 0;
  /// Registers `name` with `arg_count` arguments (-1: any number). Deterministic
  /// functions may be folded by the database.
  virtual void RegisterFunction(const std::string& name, int arg_count, ScalarFunction function,
                                bool deterministic = false) = 0;
  /// Atomic sections: nested calls nest (savepoints).
  virtual void BeginAtomic() = 0;
  virtual void CommitAtomic() = 0;
  virtual void RollbackAtomic() = 0;
  /// Parameters the connection was opened with.
  virtual const ParameterList& Params() const = 0;
  /// Asks the database to stop what this connection is running now. The only
  /// call that may come from another thread; the interrupted call then fails
  /// with a DatabaseError. Does nothing when nothing runs.
  virtual void Cancel() {}
  /// Calls `handler` now and then while a statement of this connection runs
  /// (a long sort before the first row, a fetch); when it returns false the
  /// statement stops with an error. Null removes it. The handler stays the
  /// caller's and must outlive the setting. Drivers that cannot interrupt
  /// ignore it.
  virtual void SetProgressHandler(const std::function<bool()>* handler) { (void)handler; }
  /// State that other layers attach to the connection (session state of the
  /// suite's packages, the dialect front end's per-connection data, ...).
  struct Attachment {
    virtual ~Attachment() = default;
  };
  void Attach(const std::string& key, std::shared_ptr<Attachment> value);
  Attachment* Attached(const std::string& key) const;

 private:
  std::vector<std::pair<std::string, std::shared_ptr<Attachment>>> attachments_;
};

/// A driver opens connections from a parameter list.
class Driver {
 public:
  virtual ~Driver() = default;
  virtual std::string Name() const = 0;
  /// Whether the parameters name a database of this driver by their form
  /// alone (a server URL as the server name). The engine then connects with
  /// this driver whatever driver the database names, so a database moves to
  /// another kind of server by its parameters only.
  virtual bool Recognizes(const ParameterList& params) const { return false; }
  virtual std::unique_ptr<Connection> Connect(const ParameterList& params) = 0;
};

}  // namespace dbe
