// One PostgreSQL connection's shared state: prepared texts, transactions,
// cursors, errors.
#include "platform/db/postgres/pg_session.h"

#include <poll.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>

namespace dbe::postgres {
namespace {

void ClearResult(PGresult* r) { PQclear(r); }

/// Whether the statement's first word makes it a query a cursor can run.
bool IsCursorQuery(std::string_view sql) {
  size_t i = 0;
  while (i < sql.size()) {
    const char c = sql[i];
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '(') {
      ++i;
    } else if (sql.substr(i, 2) == "--") {
      i = sql.find('\n', i);
      if (i == std::string_view::npos) return false;
    } else if (sql.substr(i, 2) == "/*") {
      i = sql.find("*/", i);
      if (i == std::string_view::npos) return false;
      i += 2;
    } else {
      break;
    }
  }
  size_t j = i;
  while (j < sql.size() && std::isalpha(static_cast<unsigned char>(sql[j]))) ++j;
  const std::string_view word = sql.substr(i, j - i);
  for (const char* query_word : {"SELECT", "WITH", "VALUES", "TABLE"}) {
    if (SameName(word, query_word)) return true;
  }
  return false;
}

}  // namespace

PgSession::PgSession(PGconn* conn, std::vector<std::string> secrets, std::string server_label)
    : conn_(conn), secrets_(std::move(secrets)), label_(std::move(server_label)), cancel_(PQgetCancel(conn)) {}

PgSession::~PgSession() { Close(); }

void PgSession::Close() {
  if (!conn_) return;
  {
    std::lock_guard lock(cancel_mutex_);
    PQfreeCancel(cancel_);
    cancel_ = nullptr;
  }
  // Auto-commit mode promised that changes made while a cursor was open are
  // kept; an atomic block that never finished is rolled back by closing.
  if (txn_ == Txn::Implicit && levels_.empty() && PQtransactionStatus(conn_) == PQTRANS_INTRANS) {
    PQclear(PQexec(conn_, "COMMIT"));
  }
  PQfinish(conn_);
  conn_ = nullptr;
  for (auto& cursor : cursors_) cursor.lost();
  cursors_.clear();
}

void PgSession::Cancel() {
  std::lock_guard lock(cancel_mutex_);
  if (!cancel_) return;
  char error[256];
  PQcancel(cancel_, error, sizeof error);  // a failed request leaves the statement running: nothing to add
}

std::string PgSession::Clean(std::string message) const { return ClientMessage(std::move(message), secrets_); }

void PgSession::RequireOpen() const {
  if (!conn_) throw DatabaseError(kErrNotConnected, "the connection to the PostgreSQL server " + label_ + " is closed");
  if (PQstatus(conn_) == CONNECTION_BAD) {
    throw DatabaseError(kErrNotConnected,
                        "the connection to the PostgreSQL server " + label_ + " was lost: " +
                            Clean(PQerrorMessage(conn_)),
                        "08006", 0);
  }
}

DatabaseError PgSession::Error(const PGresult* result, const PreparedText* text, int position_offset) const {
  const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
  const char* primary = result ? PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
  if (!conn_ || PQstatus(conn_) == CONNECTION_BAD) {
    std::string reason = primary ? primary : conn_ ? PQerrorMessage(conn_) : "closed";
    return DatabaseError(kErrNotConnected,
                         "the connection to the PostgreSQL server " + label_ + " was lost: " + Clean(reason),
                         state && *state ? state : "08006", 0);
  }
  std::string message = primary ? primary : PQerrorMessage(conn_);
  int position = 0;
  if (const char* at = result ? PQresultErrorField(result, PG_DIAG_STATEMENT_POSITION) : nullptr) {
    position = std::atoi(at) - position_offset;
    if (text && position > 0) position = text->numbered.SourcePosition(position);
    if (position < 0) position = 0;
  }
  return DatabaseError(kErrStatement, Clean(message), state ? state : "", position);
}

bool PgSession::GoOn() const {
  try {
    return (*progress_)();
  } catch (...) {
    return false;  // a handler that fails stops the statement, as SQLite's does
  }
}

PGresult* PgSession::Await() {
  // How often the progress handler is asked while the server works: a
  // cancel then reaches the server well within a second.
  constexpr int kPollMilliseconds = 50;
  bool cancelled = false;
  while (PQisBusy(conn_)) {
    pollfd ready{PQsocket(conn_), POLLIN, 0};
    const int n = poll(&ready, 1, kPollMilliseconds);
    if (n < 0 && errno != EINTR) break;             // PQgetResult reports what became of the connection
    if (n > 0 && !PQconsumeInput(conn_)) break;     // the connection is lost: likewise
    if (!cancelled && !GoOn()) {
      // The server stops the statement and answers with its own error
      // (57014, "canceling statement due to user request").
      Cancel();
      cancelled = true;
    }
  }
  // As PQexec: the last result of the text, or its error.
  PGresult* kept = nullptr;
  while (PGresult* r = PQgetResult(conn_)) {
    if (kept && PQresultStatus(kept) == PGRES_FATAL_ERROR) {
      PQclear(r);
      continue;
    }
    PQclear(kept);
    kept = r;
  }
  return kept;
}

PgSession::Result PgSession::Exec(const std::string& sql) {
  RequireOpen();
  Result r(progress_ ? (PQsendQuery(conn_, sql.c_str()) ? Await() : nullptr) : PQexec(conn_, sql.c_str()),
           ClearResult);
  const auto status = r ? PQresultStatus(r.get()) : PGRES_FATAL_ERROR;
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) throw Error(r.get());
  return r;
}

void PgSession::Command(const std::string& sql) { Exec(sql); }

PgSession::Result PgSession::ExecPrepared(const PreparedText& text, const std::string& name,
                                          const std::vector<Value>& params, int position_offset) {
  RequireOpen();
  const size_t n = params.size();
  std::vector<std::string> texts(n);
  std::vector<const char*> values(n, nullptr);
  std::vector<int> lengths(n, 0), formats(n, 0);
  for (size_t i = 0; i < n; ++i) {
    const Value& v = params[i];
    switch (v.GetKind()) {
      case Value::Kind::Null: break;
      case Value::Kind::Integer:
      case Value::Kind::Float: {
        char buffer[64];
        const auto [end, ec] = v.IfInteger() ? std::to_chars(buffer, buffer + sizeof buffer, *v.IfInteger())
                                             : std::to_chars(buffer, buffer + sizeof buffer, *v.IfFloat());
        texts[i].assign(buffer, end);
        values[i] = texts[i].c_str();
        break;
      }
      case Value::Kind::Text: values[i] = v.IfText()->c_str(); break;
      case Value::Kind::DateTime:
        texts[i] = v.IfDateTime()->ToIso();
        values[i] = texts[i].c_str();
        break;
      case Value::Kind::Blob:
        // Bytes go in binary form: no escaping, any byte allowed.
        values[i] = reinterpret_cast<const char*>(v.IfBytes()->data());
        lengths[i] = static_cast<int>(v.IfBytes()->size());
        formats[i] = 1;
        if (v.IfBytes()->empty()) values[i] = "";
        break;
    }
  }
  Result r(progress_ ? (PQsendQueryPrepared(conn_, name.c_str(), static_cast<int>(n), values.data(), lengths.data(),
                                             formats.data(), 0)
                            ? Await()
                            : nullptr)
                     : PQexecPrepared(conn_, name.c_str(), static_cast<int>(n), values.data(), lengths.data(),
                                      formats.data(), 0),
           ClearResult);
  const auto status = r ? PQresultStatus(r.get()) : PGRES_FATAL_ERROR;
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) throw Error(r.get(), &text, position_offset);
  return r;
}

PreparedText& PgSession::PrepareText(std::string_view sql) {
  RequireOpen();
  const std::string key(sql);
  if (auto it = texts_.find(key); it != texts_.end()) {
    ++it->second->users;
    return *it->second;
  }
  // Texts built once and dropped (a filter spliced into the text by a
  // caller) would pile up on the server: unused ones go past a bound.
  if (texts_.size() >= 256 && PQtransactionStatus(conn_) == PQTRANS_IDLE) {
    for (auto it = texts_.begin(); it != texts_.end();) {
      if (it->second->users == 0) {
        PQclear(PQexec(conn_, ("DEALLOCATE " + it->second->name).c_str()));
        for (const auto& slot : it->second->slots) {
          if (!slot.declare_name.empty()) PQclear(PQexec(conn_, ("DEALLOCATE " + slot.declare_name).c_str()));
        }
        it = texts_.erase(it);
      } else {
        ++it;
      }
    }
  }
  auto text = std::make_unique<PreparedText>();
  try {
    text->numbered = NumberPlaceholders(sql);
  } catch (const std::invalid_argument& e) {
    throw DatabaseError(kErrStatement, e.what());
  }
  text->name = "dbe_p" + std::to_string(next_name_++);
  Guarded([&] {
    Result prepared(PQprepare(conn_, text->name.c_str(), text->numbered.text.c_str(), 0, nullptr), ClearResult);
    if (!prepared || PQresultStatus(prepared.get()) != PGRES_COMMAND_OK) throw Error(prepared.get(), text.get());
    Result described(PQdescribePrepared(conn_, text->name.c_str()), ClearResult);
    if (!described || PQresultStatus(described.get()) != PGRES_COMMAND_OK) throw Error(described.get(), text.get());
    text->parameter_count = PQnparams(described.get());
    for (int c = 0; c < PQnfields(described.get()); ++c) {
      PgType type = DescribeType(PQftype(described.get(), c), PQfmod(described.get(), c));
      text->columns.push_back(ColumnInfo{PQfname(described.get(), c), std::move(type.declared)});
      text->classes.push_back(type.value_class);
    }
  });
  text->cursor = !text->columns.empty() && IsCursorQuery(text->numbered.text);
  text->users = 1;
  return *texts_.emplace(key, std::move(text)).first->second;
}

void PgSession::ReleaseText(PreparedText& text) { --text.users; }

int PgSession::AcquireSlot(PreparedText& text) {
  if (!text.cursor) return -1;
  size_t slot = 0;
  while (slot < text.slots.size() && text.slots[slot].in_use) ++slot;
  if (slot == text.slots.size()) {
    const std::string suffix = std::to_string(slot);
    const std::string cursor = text.name + "_c" + suffix;
    const std::string prefix = "DECLARE " + cursor + " NO SCROLL CURSOR FOR ";
    text.slots.push_back({text.name + "_d" + suffix, cursor, static_cast<int>(prefix.size()), false});
    const std::string declare = prefix + text.numbered.text;
    // Some queries cannot be cursors (a WITH that changes data, SELECT INTO):
    // those run whole. The failed attempt must not spoil an open transaction.
    const bool in_transaction = PQtransactionStatus(conn_) == PQTRANS_INTRANS;
    if (in_transaction) Command("SAVEPOINT dbe_declare");
    Result prepared(PQprepare(conn_, text.slots[slot].declare_name.c_str(), declare.c_str(), 0, nullptr),
                    ClearResult);
    const bool ok = prepared && PQresultStatus(prepared.get()) == PGRES_COMMAND_OK;
    if (!ok) {
      RequireOpen();
      if (in_transaction) Command("ROLLBACK TO SAVEPOINT dbe_declare");
      text.slots.pop_back();
      text.cursor = false;
    }
    if (in_transaction) Command("RELEASE SAVEPOINT dbe_declare");
    if (!ok) return -1;
  }
  text.slots[slot].in_use = true;
  return static_cast<int>(slot);
}

void PgSession::ReleaseSlot(PreparedText& text, int slot) {
  if (slot >= 0 && static_cast<size_t>(slot) < text.slots.size()) text.slots[static_cast<size_t>(slot)].in_use = false;
}

void PgSession::Guarded(const std::function<void()>& work, const void* owner) {
  const bool others = std::any_of(cursors_.begin(), cursors_.end(), [&](const Cursor& c) { return c.owner != owner; });
  const bool guard = levels_.empty() && txn_ == Txn::Implicit && (others || implicit_changed_);
  if (!guard) {
    work();
    return;
  }
  Command("SAVEPOINT dbe_guard");
  try {
    work();
  } catch (...) {
    try {
      Command("ROLLBACK TO SAVEPOINT dbe_guard; RELEASE SAVEPOINT dbe_guard");
    } catch (...) {
      // The connection is gone; the work's own error says so.
    }
    throw;
  }
  Command("RELEASE SAVEPOINT dbe_guard");
}

void PgSession::MarkChange() {
  if (txn_ == Txn::Implicit && levels_.empty()) implicit_changed_ = true;
}

void PgSession::CursorOpening() {
  RequireOpen();
  if (txn_ == Txn::None) {
    Command("BEGIN");
    txn_ = Txn::Implicit;
    implicit_changed_ = false;
  }
}

void PgSession::CursorOpened(const void* owner, std::function<void()> lost) {
  cursors_.push_back(Cursor{owner, AtomicDepth(), std::move(lost)});
}

void PgSession::CursorClosed(const void* owner) {
  cursors_.erase(std::remove_if(cursors_.begin(), cursors_.end(), [&](const Cursor& c) { return c.owner == owner; }),
                 cursors_.end());
  EndImplicitIfIdle();
}

void PgSession::EndImplicitIfIdle() {
  if (txn_ != Txn::Implicit || !cursors_.empty() || !levels_.empty() || !conn_) return;
  txn_ = Txn::None;
  if (PQstatus(conn_) == CONNECTION_BAD) return;
  // A failure that was not undone by its savepoint spoilt the transaction;
  // it then holds no change (Guarded saw to that), so nothing is lost.
  if (PQtransactionStatus(conn_) == PQTRANS_INERROR) {
    Command("ROLLBACK");
  } else {
    Command("COMMIT");
  }
}

void PgSession::LoseCursorsAbove(int depth) {
  std::vector<Cursor> lost;
  for (auto it = cursors_.begin(); it != cursors_.end();) {
    if (it->depth > depth) {
      lost.push_back(std::move(*it));
      it = cursors_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& cursor : lost) cursor.lost();
}

void PgSession::BeginAtomic() {
  RequireOpen();
  if (levels_.empty() && txn_ == Txn::None) {
    Command("BEGIN");
    txn_ = Txn::Atomic;
    levels_.push_back(false);
  } else {
    Command("SAVEPOINT dbe_atomic_" + std::to_string(levels_.size()));
    levels_.push_back(true);
  }
}

void PgSession::CommitAtomic() {
  if (levels_.empty()) throw DatabaseError(kErrInvalidOperation, "no atomic block to commit");
  const size_t depth = levels_.size() - 1;
  const bool savepoint = levels_.back();
  levels_.pop_back();
  // Reads opened inside the block now belong to the enclosing one.
  for (auto& cursor : cursors_) cursor.depth = std::min(cursor.depth, static_cast<int>(depth));
  if (savepoint) {
    Command("RELEASE SAVEPOINT dbe_atomic_" + std::to_string(depth));
    MarkChange();
  } else if (!cursors_.empty()) {
    // A cursor opened in the block still reads: the transaction stays for
    // it and is committed when the last cursor closes.
    txn_ = Txn::Implicit;
    implicit_changed_ = true;
  } else {
    txn_ = Txn::None;
    Command("COMMIT");
  }
}

void PgSession::RollbackAtomic() {
  if (levels_.empty()) throw DatabaseError(kErrInvalidOperation, "no atomic block to roll back");
  const int depth = static_cast<int>(levels_.size()) - 1;
  const bool savepoint = levels_.back();
  levels_.pop_back();
  LoseCursorsAbove(depth);
  if (savepoint) {
    const std::string name = "dbe_atomic_" + std::to_string(depth);
    Command("ROLLBACK TO SAVEPOINT " + name + "; RELEASE SAVEPOINT " + name);
  } else {
    txn_ = Txn::None;
    Command("ROLLBACK");
  }
}

}  // namespace dbe::postgres
