// SQLite connections and statements behind the engine's driver interface.
#include "platform/db/sqlite/sqlite_driver.h"

#include <sqlite3.h>

#include <deque>
#include <filesystem>

#include "platform/db/aggregate.h"
#include "platform/db/database_error.h"

namespace dbe::sqlite {
namespace {

[[noreturn]] void ThrowFrom(sqlite3* db, int rc, const std::string& context = {}) {
  const char* msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  const int code = db ? sqlite3_extended_errcode(db) : rc;
  throw DatabaseError(kErrStatement + 1000 + code, context.empty() ? msg : context + ": " + msg);
}

class SqliteStatement final : public Statement {
 public:
  SqliteStatement(sqlite3* db, sqlite3_stmt* stmt) : db_(db), stmt_(stmt) {
    const int n = sqlite3_column_count(stmt_);
    for (int i = 0; i < n; ++i) {
      const char* name = sqlite3_column_name(stmt_, i);
      const char* decl = sqlite3_column_decltype(stmt_, i);
      columns_.push_back(ColumnInfo{name ? name : "", decl ? decl : ""});
    }
  }
  ~SqliteStatement() override { sqlite3_finalize(stmt_); }

  int ParameterCount() const override { return sqlite3_bind_parameter_count(stmt_); }
  std::string ParameterName(int index) const override {
    const char* name = sqlite3_bind_parameter_name(stmt_, index);
    return name && *name ? std::string(name + 1) : std::string();
  }

  void Bind(int index, const Value& v) override {
    int rc = SQLITE_OK;
    switch (v.GetKind()) {
      case Value::Kind::Null: rc = sqlite3_bind_null(stmt_, index); break;
      case Value::Kind::Integer: rc = sqlite3_bind_int64(stmt_, index, *v.IfInteger()); break;
      case Value::Kind::Float: rc = sqlite3_bind_double(stmt_, index, *v.IfFloat()); break;
      case Value::Kind::Text:
        rc = sqlite3_bind_text(stmt_, index, v.IfText()->data(), static_cast<int>(v.IfText()->size()),
                               SQLITE_TRANSIENT);
        break;
      case Value::Kind::DateTime: {
        const std::string iso = v.IfDateTime()->ToIso();
        rc = sqlite3_bind_text(stmt_, index, iso.data(), static_cast<int>(iso.size()), SQLITE_TRANSIENT);
        break;
      }
      case Value::Kind::Blob:
        rc = sqlite3_bind_blob(stmt_, index, v.IfBytes()->data(), static_cast<int>(v.IfBytes()->size()),
                               SQLITE_TRANSIENT);
        break;
    }
    if (rc != SQLITE_OK) ThrowFrom(db_, rc, "binding parameter '" + ParameterName(index) + "'");
  }

  void ClearBindings() override { sqlite3_clear_bindings(stmt_); }

  bool Step() override {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) {
      changed_ = sqlite3_stmt_readonly(stmt_) ? 0 : sqlite3_changes64(db_);
      return false;
    }
    // Keep the message before reset clears it, then leave no read or write pending.
    const std::string msg = sqlite3_errmsg(db_);
    const int code = sqlite3_extended_errcode(db_);
    sqlite3_reset(stmt_);
    throw DatabaseError(kErrStatement + 1000 + code, msg);
  }

  void Reset() override { sqlite3_reset(stmt_); }
  int ColumnCount() const override { return static_cast<int>(columns_.size()); }
  const ColumnInfo& Column(int index) const override { return columns_.at(static_cast<size_t>(index)); }

  Value ColumnValue(int index) const override {
    switch (sqlite3_column_type(stmt_, index)) {
      case SQLITE_INTEGER: return Value(static_cast<std::int64_t>(sqlite3_column_int64(stmt_, index)));
      case SQLITE_FLOAT: return Value(sqlite3_column_double(stmt_, index));
      case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, index));
        return Value(std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt_, index))));
      }
      case SQLITE_BLOB: {
        const auto* data = static_cast<const std::uint8_t*>(sqlite3_column_blob(stmt_, index));
        const int size = sqlite3_column_bytes(stmt_, index);
        return Value(Bytes(data, data + size));
      }
      default: return Value();
    }
  }

  void ReadColumn(int index, FieldType type, Value& into) const override {
    // This runs for every column of every fetched row: one call into the
    // statement, then the value's own accessors, which skip the statement's
    // locking. That is sound because a connection is used by one thread at a
    // time, and the value is read before the next step.
    sqlite3_value* v = sqlite3_column_value(stmt_, index);
    switch (sqlite3_value_type(v)) {
      case SQLITE_INTEGER: {
        const auto i = static_cast<std::int64_t>(sqlite3_value_int64(v));
        if (type == FieldType::Float || type == FieldType::Bcd) {
          into.SetFloat(static_cast<double>(i));
        } else {
          into.SetInteger(i);
        }
        return;
      }
      case SQLITE_FLOAT: {
        const double d = sqlite3_value_double(v);
        into.SetFloat(d);
        if (type == FieldType::Integer) ConvertToFieldType(into, type);
        return;
      }
      case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
        const std::string_view view(text, static_cast<size_t>(sqlite3_value_bytes(v)));
        if (type == FieldType::DateTime) {
          if (auto dt = DateTime::FromIso(view)) {
            into.SetDateTime(*dt);
            return;
          }
        }
        into.SetText(view);
        if (type == FieldType::Blob) ConvertToFieldType(into, type);
        return;
      }
      case SQLITE_NULL: into.SetNull(); return;
      default: into = ColumnValue(index);
    }
  }

  void ReadRow(const std::vector<FieldType>& types, std::vector<Value>& row) const override {
    row.resize(types.size());
    for (size_t c = 0; c < types.size(); ++c) SqliteStatement::ReadColumn(static_cast<int>(c), types[c], row[c]);
  }

  long long ChangedRows() const override { return changed_; }

 private:
  sqlite3* db_;
  sqlite3_stmt* stmt_;
  std::vector<ColumnInfo> columns_;
  long long changed_ = 0;
};

Value FromSqlite(sqlite3_value* v) {
  switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: return Value(static_cast<std::int64_t>(sqlite3_value_int64(v)));
    case SQLITE_FLOAT: return Value(sqlite3_value_double(v));
    case SQLITE_TEXT: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
      return Value(std::string(text, static_cast<size_t>(sqlite3_value_bytes(v))));
    }
    case SQLITE_BLOB: {
      const auto* data = static_cast<const std::uint8_t*>(sqlite3_value_blob(v));
      return Value(Bytes(data, data + sqlite3_value_bytes(v)));
    }
    default: return Value();
  }
}

void ToSqlite(sqlite3_context* ctx, const Value& v) {
  switch (v.GetKind()) {
    case Value::Kind::Null: sqlite3_result_null(ctx); break;
    case Value::Kind::Integer: sqlite3_result_int64(ctx, *v.IfInteger()); break;
    case Value::Kind::Float: sqlite3_result_double(ctx, *v.IfFloat()); break;
    case Value::Kind::Text:
      sqlite3_result_text(ctx, v.IfText()->data(), static_cast<int>(v.IfText()->size()), SQLITE_TRANSIENT);
      break;
    case Value::Kind::DateTime: {
      const std::string iso = v.IfDateTime()->ToIso();
      sqlite3_result_text(ctx, iso.data(), static_cast<int>(iso.size()), SQLITE_TRANSIENT);
      break;
    }
    case Value::Kind::Blob:
      sqlite3_result_blob(ctx, v.IfBytes()->data(), static_cast<int>(v.IfBytes()->size()), SQLITE_TRANSIENT);
      break;
  }
}

void CallFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  auto* fn = static_cast<ScalarFunction*>(sqlite3_user_data(ctx));
  // A statement calls its functions once a row: the argument lists are
  // kept per nesting depth (a function may run a statement that calls
  // functions) instead of allocated for every call; a deque keeps the outer
  // lists where they are when an inner one is added.
  thread_local std::deque<std::vector<Value>> lists;
  thread_local size_t depth = 0;
  if (lists.size() <= depth) lists.resize(depth + 1);
  std::vector<Value>& args = lists[depth];
  args.resize(static_cast<size_t>(argc));
  for (int i = 0; i < argc; ++i) args[static_cast<size_t>(i)] = FromSqlite(argv[i]);
  ++depth;
  try {
    ToSqlite(ctx, (*fn)(args));
  } catch (const std::exception& e) {
    // The function's message becomes the statement's error message.
    sqlite3_result_error(ctx, e.what(), -1);
  }
  --depth;
}

// An aggregate's state lives in SQLite's per-group memory as a pointer, made on the first row.
AggregateState* GroupState(sqlite3_context* ctx, bool make) {
  auto** slot = static_cast<AggregateState**>(sqlite3_aggregate_context(ctx, make ? sizeof(AggregateState*) : 0));
  if (!slot) return nullptr;
  if (!*slot && make) *slot = (*static_cast<AggregateFunction*>(sqlite3_user_data(ctx)))().release();
  return *slot;
}

template <class Fn>
void GuardedAggregateCall(sqlite3_context* ctx, Fn fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    sqlite3_result_error(ctx, e.what(), -1);
  }
}

void AggregateRows(sqlite3_context* ctx, int argc, sqlite3_value** argv, bool inverse) {
  GuardedAggregateCall(ctx, [&] {
    // Once a row: the argument list is kept, not allocated each time (an aggregate runs no SQL of its own).
    thread_local std::vector<Value> args;
    args.resize(static_cast<size_t>(argc));
    for (int i = 0; i < argc; ++i) args[static_cast<size_t>(i)] = FromSqlite(argv[i]);
    AggregateState* state = GroupState(ctx, true);
    if (inverse) state->Inverse(args);
    else state->Step(args);
  });
}

void AggregateValue(sqlite3_context* ctx, bool final) {
  GuardedAggregateCall(ctx, [&] {
    AggregateState* state = GroupState(ctx, false);
    std::unique_ptr<AggregateState> empty;
    if (!state) {  // no rows: the value of a fresh state
      empty = (*static_cast<AggregateFunction*>(sqlite3_user_data(ctx)))();
      state = empty.get();
    }
    ToSqlite(ctx, state->Result());
  });
  if (final)
    if (auto** slot = static_cast<AggregateState**>(sqlite3_aggregate_context(ctx, 0)); slot && *slot) {
      delete *slot;
      *slot = nullptr;
    }
}

class SqliteConnection : public Connection, public AggregateHost {
 public:
  SqliteConnection(sqlite3* db, ParameterList params) : db_(db), params_(std::move(params)) {}
  // close_v2 waits for statements still held elsewhere before it really closes.
  ~SqliteConnection() override { sqlite3_close_v2(db_); }

  std::string DriverName() const override { return "SQLITE"; }
  std::string NativeDialect() const override { return "SQLITE"; }
  const ParameterList& Params() const override { return params_; }
  // SQLite allows this one call from another thread while the connection is open.
  void Cancel() override { sqlite3_interrupt(db_); }

  std::unique_ptr<Statement> Prepare(std::string_view sql) override {
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                                      &stmt, &tail);
    if (rc != SQLITE_OK) ThrowFrom(db_, rc);
    if (!stmt) throw DatabaseError(kErrStatement, "empty statement");
    auto result = std::make_unique<SqliteStatement>(db_, stmt);
    for (const char* p = tail; p && *p; ++p) {
      if (*p != ' ' && *p != '\t' && *p != '\r' && *p != '\n' && *p != ';') {
        throw DatabaseError(kErrStatement, "only one statement may be prepared at a time");
      }
    }
    return result;
  }

  void ExecuteScript(std::string_view sql) override {
    char* err = nullptr;
    const std::string text(sql);
    if (sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
      const std::string msg = err ? err : "error";
      sqlite3_free(err);
      throw DatabaseError(kErrStatement + 1000 + sqlite3_extended_errcode(db_), msg);
    }
  }

  void RegisterFunction(const std::string& name, int arg_count, ScalarFunction function,
                        bool deterministic) override {
    auto* holder = new ScalarFunction(std::move(function));
    const int flags = SQLITE_UTF8 | (deterministic ? SQLITE_DETERMINISTIC : 0);
    const int rc = sqlite3_create_function_v2(db_, name.c_str(), arg_count, flags, holder, CallFunction, nullptr,
                                              nullptr, [](void* p) { delete static_cast<ScalarFunction*>(p); });
    if (rc != SQLITE_OK) ThrowFrom(db_, rc, "registering function " + name);
  }

  void RegisterAggregate(const std::string& name, int arg_count, AggregateFunction make) override {
    auto* holder = new AggregateFunction(std::move(make));
    const int rc = sqlite3_create_window_function(
        db_, name.c_str(), arg_count, SQLITE_UTF8 | SQLITE_DETERMINISTIC, holder,
        [](sqlite3_context* ctx, int argc, sqlite3_value** argv) { AggregateRows(ctx, argc, argv, false); },
        [](sqlite3_context* ctx) { AggregateValue(ctx, true); }, [](sqlite3_context* ctx) { AggregateValue(ctx, false); },
        [](sqlite3_context* ctx, int argc, sqlite3_value** argv) { AggregateRows(ctx, argc, argv, true); },
        [](void* p) { delete static_cast<AggregateFunction*>(p); });
    if (rc != SQLITE_OK) ThrowFrom(db_, rc, "registering aggregate " + name);
  }

  void SetProgressHandler(const std::function<bool()>* handler) override {
    if (!handler) {
      sqlite3_progress_handler(db_, 0, nullptr, nullptr);
      return;
    }
    // Some thousands of virtual-machine steps: well under a millisecond.
    constexpr int kSteps = 20000;
    sqlite3_progress_handler(
        db_, kSteps,
        [](void* p) -> int {
          try {
            return (*static_cast<const std::function<bool()>*>(p))() ? 0 : 1;
          } catch (...) {
            return 1;  // an exception must not cross the database's C frames
          }
        },
        const_cast<std::function<bool()>*>(handler));
  }

  void BeginAtomic() override {
    ExecuteScript("SAVEPOINT dbe_atomic_" + std::to_string(depth_));
    ++depth_;
  }
  void CommitAtomic() override {
    --depth_;
    ExecuteScript("RELEASE dbe_atomic_" + std::to_string(depth_));
  }
  void RollbackAtomic() override {
    --depth_;
    const std::string name = "dbe_atomic_" + std::to_string(depth_);
    ExecuteScript("ROLLBACK TO " + name + "; RELEASE " + name);
  }

 private:
  sqlite3* db_;
  ParameterList params_;
  int depth_ = 0;
};

}  // namespace

std::unique_ptr<Connection> SqliteDriver::Connect(const ParameterList& params) {
  std::string path = params.Value("DATABASE");
  if (path.empty()) path = params.Value("SERVER NAME");
  if (path.empty()) throw DatabaseError(kErrConnectFailed, "no database file given (DATABASE or SERVER NAME)");
  const bool read_only = SameName(params.Value("OPEN MODE"), "READ ONLY");
  const bool create = SameName(params.Value("CREATE"), "TRUE");
  const bool memory = path == ":memory:" || path.rfind("file:", 0) == 0;
  if (!memory && !create && !std::filesystem::exists(path)) {
    throw DatabaseError(kErrConnectFailed, "database file '" + path + "' does not exist");
  }
  int flags = (read_only ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
  if (create && !read_only) flags |= SQLITE_OPEN_CREATE;
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
  if (rc != SQLITE_OK) {
    const std::string msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close_v2(db);
    throw DatabaseError(kErrConnectFailed, "cannot open database file '" + path + "': " + msg);
  }
  sqlite3_extended_result_codes(db, 1);
  int timeout = 5000;
  if (auto t = params.Find("BUSY TIMEOUT"); t && !t->empty()) {
    try {
      timeout = std::stoi(*t);
    } catch (const std::exception&) {
      sqlite3_close_v2(db);
      throw DatabaseError(kErrConnectFailed, "BUSY TIMEOUT '" + *t + "' is not a number");
    }
  }
  sqlite3_busy_timeout(db, timeout);
  // A file that is not a database shows itself only at the first read.
  char* err = nullptr;
  if (sqlite3_exec(db, "PRAGMA foreign_keys=ON; SELECT count(*) FROM sqlite_master", nullptr, nullptr, &err) !=
      SQLITE_OK) {
    const std::string msg = err ? err : "error";
    sqlite3_free(err);
    sqlite3_close_v2(db);
    throw DatabaseError(kErrConnectFailed, "cannot open database file '" + path + "': " + msg);
  }
  return std::make_unique<SqliteConnection>(db, params);
}

}  // namespace dbe::sqlite
