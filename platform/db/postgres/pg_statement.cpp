// PostgreSQL statements: binding, running, cursor batches, typed reading.
#include "platform/db/postgres/pg_statement.h"

#include <cstdlib>

namespace dbe::postgres {
namespace {

// The first batch covers a screenful of rows; later ones grow to amortise the
// round trips of a full read.
constexpr int kFirstBatch = 100;
// Batches grow fourfold up to this cap: 100, 400, 1600, 6400, then 20000, because 25600 is capped.
constexpr int kLargestBatch = 20000;

// Deleter of the empty result the constructor builds. A result assigned later brings its own
// deleter with it through the unique_ptr move.
void NoResult(PGresult*) {}

}  // namespace

PgStatement::PgStatement(std::shared_ptr<PgSession> session, PreparedText& text)
    : session_(std::move(session)), text_(&text), params_(static_cast<size_t>(text.parameter_count)),
      result_(nullptr, NoResult) {}

PgStatement::~PgStatement() {
  try {
    // Reset sends CLOSE for a cursor still open while the connection lives. The slot is then
    // handed back before the text, because the slot belongs to the text's slot list.
    Reset();
  } catch (...) {
    // Ending the read failed (the connection is gone); nothing is left to release.
  }
  session_->ReleaseSlot(*text_, slot_);
  session_->ReleaseText(*text_);
}

std::string PgStatement::ParameterName(int index) const {
  const auto& names = text_->numbered.names;
  // Parameter indexes are 1-based; an index outside the named parameters gives an empty name.
  return index >= 1 && static_cast<size_t>(index) <= names.size() ? names[static_cast<size_t>(index) - 1] : "";
}

void PgStatement::Bind(int index, const Value& value) {
  if (index < 1 || index > ParameterCount()) {
    throw DatabaseError(kErrStatement, "the statement has no parameter " + std::to_string(index));
  }
  params_[static_cast<size_t>(index) - 1] = value;
}

void PgStatement::ClearBindings() {
  // The parameter count is kept; only the values become null.
  for (auto& p : params_) p.SetNull();
}

void PgStatement::Start() {
  started_ = true;
  changed_ = 0;
  // A slot once taken stays with the statement across Reset and later runs. When AcquireSlot gives
  // -1, the statement runs whole and asks again on its next start.
  if (text_->cursor && slot_ < 0) slot_ = session_->AcquireSlot(*text_);
  if (slot_ >= 0) {
    const auto& slot = text_->slots[static_cast<size_t>(slot_)];
    // The cursor is announced before its DECLARE runs. If the DECLARE throws, CursorClosed undoes
    // that announcement before the error goes on.
    session_->CursorOpening();
    try {
      // The DECLARE's prefix length lets the session map an error position back onto the
      // statement's own text.
      session_->Guarded([&] { session_->ExecPrepared(*text_, slot.declare_name, params_, slot.prefix_chars); }, this);
    } catch (...) {
      session_->CursorClosed(this);
      throw;
    }
    // The session calls this when the block the cursor was opened in rolls back. Step then throws
    // until Reset clears `lost_`.
    session_->CursorOpened(this, [this] {
      cursor_open_ = false;
      lost_ = true;
      result_.reset();
      rows_ = 0;
    });
    cursor_open_ = true;
    batch_ = kFirstBatch;
    // The first batch is fetched at once, so the Step that started the statement can return its
    // first row.
    FetchBatch();
    return;
  }
  session_->Guarded([&] { result_ = session_->ExecPrepared(*text_, text_->name, params_); }, this);
  // This is reached only after success, so a failed statement marks no change.
  session_->MarkChange();
  rows_ = PQntuples(result_.get());
  row_ = -1;
  // PQcmdTuples gives an empty string for commands without a row count, and atoll turns that into
  // 0.
  changed_ = std::atoll(PQcmdTuples(result_.get()));
}

void PgStatement::FetchBatch() {
  const std::string fetch =
      "FETCH FORWARD " + std::to_string(batch_) + " FROM " + text_->slots[static_cast<size_t>(slot_)].cursor_name;
  session_->Guarded([&] { result_ = session_->Exec(fetch); }, this);
  rows_ = PQntuples(result_.get());
  row_ = -1;
  // A short batch is the last: the cursor closes now, before the rows are read.
  if (rows_ < batch_) CloseCursor();
  batch_ = std::min(batch_ * 4, kLargestBatch);
}

void PgStatement::CloseCursor() {
  if (!cursor_open_) return;
  // The flag is cleared before CLOSE is sent, so a failing CLOSE is not tried again. The session's
  // bookkeeping is released on both paths.
  cursor_open_ = false;
  try {
    session_->Command("CLOSE " + text_->slots[static_cast<size_t>(slot_)].cursor_name);
  } catch (...) {
    session_->CursorClosed(this);
    throw;
  }
  session_->CursorClosed(this);
}

// No CLOSE is sent here. The result and `started_` are dropped, so the next Step starts the
// statement again with the same bindings.
void PgStatement::Failed() {
  result_.reset();
  rows_ = 0;
  row_ = -1;
  started_ = false;
  if (cursor_open_) {
    cursor_open_ = false;
    try {
      session_->CursorClosed(this);
    } catch (...) {
      // The statement's own error is the one to report.
    }
  }
}

bool PgStatement::Step() {
  if (lost_) {
    throw DatabaseError(kErrStatement,
                        "the read ended early: its transaction was rolled back or its connection closed");
  }
  try {
    if (!started_) Start();
    // An empty batch closes the cursor and is passed over. For example, with `row_` -1 and 0 rows,
    // the loop finds no open cursor and returns false.
    while (++row_ >= rows_) {
      if (!cursor_open_) {
        // Pinning `row_` at the end keeps repeated Steps returning false and makes ReadColumn give
        // null.
        row_ = rows_;
        return false;
      }
      FetchBatch();
    }
    return true;
  } catch (...) {
    Failed();
    throw;
  }
}

void PgStatement::Reset() {
  result_.reset();
  rows_ = 0;
  row_ = -1;
  started_ = false;
  lost_ = false;
  if (cursor_open_) {
    // With the connection gone, the cursor is only marked closed: no CLOSE is sent and the session
    // is not told.
    if (session_->Open()) {
      CloseCursor();
    } else {
      cursor_open_ = false;
    }
  }
}

Value PgStatement::ColumnValue(int index) const {
  Value v;
  ReadColumn(index, FieldType::Unknown, v);
  return v;
}

void PgStatement::ReadColumn(int index, FieldType type, Value& into) const {
  PGresult* r = result_.get();
  // Before the first row and after the last, every column reads as null.
  if (!r || row_ < 0 || row_ >= rows_ || PQgetisnull(r, row_, index)) {
    into.SetNull();
    return;
  }
  // The column's value class, fixed when the text was prepared, decides how the text is parsed.
  // The field type then decides what it becomes.
  ReadValue(std::string_view(PQgetvalue(r, row_, index), static_cast<size_t>(PQgetlength(r, row_, index))),
            text_->classes[static_cast<size_t>(index)], type, into);
}

void PgStatement::ReadRow(const std::vector<FieldType>& types, std::vector<Value>& row) const {
  row.resize(types.size());
  // The row takes one value per requested type, read from the first `types.size()` columns.
  for (size_t c = 0; c < types.size(); ++c) PgStatement::ReadColumn(static_cast<int>(c), types[c], row[c]);
}

}  // namespace dbe::postgres
