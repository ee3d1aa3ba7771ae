// The state of one PostgreSQL connection that its statements share: the
// libpq connection, the statements prepared on it, the transaction and the
// cursors open in it. Statements hold it shared, so one that outlives its
// connection finds it closed instead of freed.
#pragma once

#include <libpq-fe.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/db/database_error.h"
#include "platform/db/driver.h"
#include "platform/db/postgres/connection_params.h"
#include "platform/db/postgres/pg_types.h"
#include "platform/db/postgres/placeholders.h"

namespace dbe::postgres {

/// A statement text prepared on the server, with what describing it told.
struct PreparedText {
  NumberedStatement numbered;
  std::string name;                  ///< the server's name of the prepared statement
  int parameter_count = 0;
  std::vector<ColumnInfo> columns;
  std::vector<ValueClass> classes;   ///< per column
  /// A query the server can run as a cursor (SELECT, WITH, VALUES, TABLE).
  bool cursor = false;
  /// Per cursor slot: the prepared "DECLARE ... CURSOR FOR" of this text and
  /// whether a statement uses the slot now. Two statements of the same text
  /// open at once use two slots; each slot is prepared once.
  struct Slot {
    std::string declare_name;
    std::string cursor_name;
    int prefix_chars = 0;  ///< characters before the query in the DECLARE (for error positions)
    bool in_use = false;
  };
  std::vector<Slot> slots;
  int users = 0;  ///< statements holding this text
};

class PgSession {
 public:
  PgSession(PGconn* conn, std::vector<std::string> secrets, std::string server_label);
  ~PgSession();
  PgSession(const PgSession&) = delete;
  PgSession& operator=(const PgSession&) = delete;

  bool Open() const { return conn_ != nullptr; }
  PGconn* Conn() const { return conn_; }
  /// Ends the connection: an auto-commit transaction kept open for cursors is
  /// committed first; an atomic block still open is rolled back.
  void Close();

  /// The prepared form of `sql`, prepared on first use of the text.
  PreparedText& PrepareText(std::string_view sql);
  void ReleaseText(PreparedText& text);
  /// Takes a free cursor slot of `text` (preparing its DECLARE); -1 when the
  /// text cannot run as a cursor (it then runs whole).
  int AcquireSlot(PreparedText& text);
  void ReleaseSlot(PreparedText& text, int slot);

  /// Runs a statement that returns no rows; throws on failure.
  void Command(const std::string& sql);
  /// Runs `sql` (simple protocol) and returns its result; throws on failure.
  using Result = std::unique_ptr<PGresult, void (*)(PGresult*)>;
  Result Exec(const std::string& sql);
  /// Runs a prepared statement with the parameters; throws on failure.
  Result ExecPrepared(const PreparedText& text, const std::string& name, const std::vector<Value>& params,
                      int position_offset = 0);

  /// An error of the server or of the connection as the engine's error. The
  /// server's position is mapped back to `text`'s source when given.
  DatabaseError Error(const PGresult* result, const PreparedText* text = nullptr, int position_offset = 0) const;
  /// Throws a clear error when the connection is gone.
  void RequireOpen() const;

  // Transactions. An atomic block begins a transaction, or a savepoint when
  // one is open already. Reading through a cursor needs a transaction: in
  // auto-commit mode the driver begins one for the first cursor and commits
  // it when the last cursor closes.
  void BeginAtomic();
  void CommitAtomic();
  void RollbackAtomic();
  int AtomicDepth() const { return static_cast<int>(levels_.size()); }

  /// Cursor bookkeeping: a cursor opened at atomic depth d is lost when the
  /// block at that depth rolls back; `lost` is then called.
  void CursorOpening();
  void CursorOpened(const void* owner, std::function<void()> lost);
  void CursorClosed(const void* owner);
  int OpenCursors() const { return static_cast<int>(cursors_.size()); }

  /// Runs `work` so that its failure leaves the transaction usable for the
  /// cursors other statements keep open (a savepoint around it) when it runs
  /// in auto-commit mode inside the cursors' transaction.
  void Guarded(const std::function<void()>& work, const void* owner = nullptr);
  /// A statement that may change data succeeded in auto-commit mode: when it
  /// ran inside the cursors' transaction, that transaction now holds a change
  /// that a later failure must not take back.
  void MarkChange();

  /// Asks the server to stop what runs now; thread-safe (PQcancel).
  void Cancel();
  /// While set, statements are sent without blocking and `handler` is called
  /// every few hundredths of a second until the server answers; when it
  /// returns false the running statement is cancelled (it then fails with
  /// the server's error). Null: statements block until they end.
  void SetProgressHandler(const std::function<bool()>* handler) { progress_ = handler; }

 private:
  /// The result of the text sent last (PQexec's rule), asking the progress handler meanwhile.
  PGresult* Await();
  bool GoOn() const;
  enum class Txn { None, Implicit, Atomic };
  void EndImplicitIfIdle();
  void LoseCursorsAbove(int depth);
  std::string Clean(std::string message) const;

  PGconn* conn_;
  std::vector<std::string> secrets_;
  std::string label_;
  std::mutex cancel_mutex_;
  PGcancel* cancel_ = nullptr;
  const std::function<bool()>* progress_ = nullptr;
  std::unordered_map<std::string, std::unique_ptr<PreparedText>> texts_;
  int next_name_ = 1;
  Txn txn_ = Txn::None;
  bool implicit_changed_ = false;
  std::vector<bool> levels_;  ///< per atomic level: true when it is a savepoint
  struct Cursor {
    const void* owner;
    int depth;
    std::function<void()> lost;
  };
  std::vector<Cursor> cursors_;
};

}  // namespace dbe::postgres
