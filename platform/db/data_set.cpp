// The cursor, the lazily fetched row buffer, cached edits and notifications.
#include "platform/db/data_set.h"

#include <algorithm>

#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/database_error.h"
#include "platform/db/parameter_list.h"

namespace dbe {

namespace {
const Value kNull;
}

DataSet::DataSet() = default;

DataSet::~DataSet() {
  // Derived classes close themselves; here only the links and the database go.
  const auto sources = sources_;  // each one removes itself from sources_
  for (DataSource* s : sources) s->SetDataSet(nullptr);
  if (database_) database_->UnregisterDataSet(this);
}

void DataSet::AttachDatabase(Database* database) {
  if (database_ == database) return;
  if (database_) database_->UnregisterDataSet(this);
  database_ = database;
  if (database_) database_->RegisterDataSet(this);
}

void DataSet::DetachDatabase() {
  Close();
  database_ = nullptr;
}

void DataSet::RequireActive(const char* what) const {
  if (!Active()) {
    throw DatabaseError(kErrClosedDataSet, std::string("Cannot perform this operation on a closed dataset") +
                                               (name_.empty() ? "" : " (" + name_ + ")") + ": " + what);
  }
}

void DataSet::Open() {
  if (Active()) return;
  if (BeforeOpen) BeforeOpen(*this);
  std::vector<FieldDef> defs;
  try {
    DoOpen(defs);
  } catch (...) {
    try {
      DoClose();
    } catch (...) {
      // The open failure is the error the caller needs; a second one while cleaning up adds nothing.
    }
    throw;
  }
  field_defs_ = std::move(defs);
  fields_.clear();
  for (size_t i = 0; i < field_defs_.size(); ++i) {
    fields_.push_back(std::make_unique<Field>(*this, static_cast<int>(i), field_defs_[i].name, field_defs_[i].type,
                                              field_defs_[i].size));
  }
  rows_.clear();
  base_row_ = 0;
  current_ = -1;
  all_fetched_ = false;
  fetch_failure_.reset();
  state_ = State::Browse;
  bof_ = true;
  try {
    eof_ = !FetchOne();
  } catch (...) {
    // The first row failed (a server whose statement runs at the first
    // fetch, then stopped or failed): an open that failed leaves the dataset closed.
    state_ = State::Inactive;
    rows_.clear();
    try {
      DoClose();
    } catch (...) {
    }
    throw;
  }
  if (!eof_) current_ = 0;
  Notify(static_cast<int>(DataEvent::Opened));
  if (AfterOpen) AfterOpen(*this);
}

void DataSet::Close() {
  if (!Active()) return;
  if (BeforeClose) BeforeClose(*this);
  DoClose();
  state_ = State::Inactive;
  rows_.clear();
  base_row_ = 0;
  current_ = -1;
  eof_ = bof_ = true;
  all_fetched_ = false;
  fetch_failure_.reset();
  fields_.clear();
  field_defs_.clear();
  edit_backup_.clear();
  Notify(static_cast<int>(DataEvent::Closed));
  if (AfterClose) AfterClose(*this);
}

bool DataSet::FetchOne() {
  // A read that failed part-way is no complete result: asking for more rows
  // repeats the failure instead of reporting the end.
  if (fetch_failure_) throw *fetch_failure_;
  if (all_fetched_) return false;
  // Reuse the storage of the row dropped last (unidirectional): a forward read
  // of a big result then allocates almost nothing per row.
  std::vector<Value> row = std::move(spare_row_);
  spare_row_.clear();
  if (row.capacity() < field_defs_.size()) row.reserve(field_defs_.size());
  bool got = false;
  try {
    got = DoFetch(row);
  } catch (const DatabaseError& e) {
    fetch_failure_ = e;
    throw;
  } catch (const std::exception& e) {
    fetch_failure_ = DatabaseError(kErrStatement, e.what());
    throw;
  }
  if (!got) {
    all_fetched_ = true;
    return false;
  }
  if (unidirectional_ && !rows_.empty()) {
    // Only the current row is kept; the one before it goes.
    spare_row_ = std::move(rows_.front());
    rows_.pop_front();
    ++base_row_;
    if (current_ > 0) --current_;
  }
  rows_.push_back(std::move(row));
  return true;
}

long long DataSet::FetchUpTo(long long count) {
  RequireActive("fetch");
  while (FetchedCount() < count && FetchOne()) {
  }
  return FetchedCount();
}

const std::vector<Value>& DataSet::RowValues(long long row) {
  RequireActive("read a row");
  FetchUpTo(row + 1);
  if (row < base_row_ || row >= FetchedCount()) {
    throw DatabaseError(kErrNoRecord, "row " + std::to_string(row + 1) + " is not in the result");
  }
  return rows_[static_cast<size_t>(row - base_row_)];
}

void DataSet::Notify(int event) {
  const auto sources = sources_;
  for (DataSource* s : sources) s->Notify(static_cast<DataEvent>(event));
}

void DataSet::NotifyLinks(int event) { Notify(event); }

void DataSet::First() {
  RequireActive("First");
  if (state_ == State::Edit) Post();
  if (rows_.empty()) {
    eof_ = bof_ = true;
    return;
  }
  if (base_row_ > 0) {
    throw DatabaseError(kErrInvalidOperation, "Operation not applicable: a unidirectional dataset cannot go back");
  }
  current_ = 0;
  bof_ = true;
  eof_ = false;
  Notify(static_cast<int>(DataEvent::Scrolled));
  if (AfterScroll) AfterScroll(*this);
}

void DataSet::Next() {
  RequireActive("Next");
  if (state_ == State::Edit) Post();
  if (rows_.empty()) {
    eof_ = true;
    return;
  }
  const long long before = FetchedCount();
  bool moved = false;
  if (current_ + 1 < static_cast<long long>(rows_.size())) {
    current_ += 1;
    moved = true;
  } else if (FetchOne()) {
    current_ = static_cast<long long>(rows_.size()) - 1;  // the new row (older ones may have gone)
    moved = true;
  }
  if (moved) {
    bof_ = false;
    eof_ = false;
    Notify(static_cast<int>(before != FetchedCount() ? DataEvent::DataSetChanged : DataEvent::Scrolled));
    if (AfterScroll) AfterScroll(*this);
  } else {
    eof_ = true;
  }
}

void DataSet::Prior() {
  RequireActive("Prior");
  if (state_ == State::Edit) Post();
  if (current_ > 0) {
    current_ -= 1;
    eof_ = false;
    bof_ = false;
    Notify(static_cast<int>(DataEvent::Scrolled));
    if (AfterScroll) AfterScroll(*this);
  } else {
    if (base_row_ > 0) {
      throw DatabaseError(kErrInvalidOperation, "Operation not applicable: a unidirectional dataset cannot go back");
    }
    bof_ = true;
  }
}

void DataSet::Last() {
  RequireActive("Last");
  if (state_ == State::Edit) Post();
  while (FetchOne()) {
  }
  if (rows_.empty()) {
    eof_ = bof_ = true;
    return;
  }
  current_ = static_cast<long long>(rows_.size()) - 1;
  eof_ = true;
  bof_ = false;
  Notify(static_cast<int>(DataEvent::Scrolled));
  if (AfterScroll) AfterScroll(*this);
}

void DataSet::MoveBy(long long distance) {
  for (; distance > 0 && !eof_; --distance) Next();
  for (; distance < 0 && !bof_; ++distance) Prior();
}

bool DataSet::IsEmpty() const { return !Active() || rows_.empty(); }

long long DataSet::RecNo() const { return rows_.empty() || current_ < 0 ? 0 : base_row_ + current_ + 1; }

void DataSet::SetRecNo(long long recno) {
  RequireActive("RecNo");
  if (state_ == State::Edit) Post();
  FetchUpTo(recno);
  if (recno < 1 || recno > FetchedCount()) {
    throw DatabaseError(kErrNoRecord, "record " + std::to_string(recno) + " is not in the result");
  }
  if (recno - 1 < base_row_) {
    throw DatabaseError(kErrInvalidOperation, "Operation not applicable: a unidirectional dataset cannot go back");
  }
  current_ = recno - 1 - base_row_;
  bof_ = eof_ = false;
  Notify(static_cast<int>(DataEvent::Scrolled));
  if (AfterScroll) AfterScroll(*this);
}

long long DataSet::RecordCount() {
  RequireActive("RecordCount");
  while (FetchOne()) {
  }
  return FetchedCount();
}

void DataSet::SetUniDirectional(bool on) {
  if (Active()) throw DatabaseError(kErrInvalidOperation, "cannot change the direction of an open dataset");
  unidirectional_ = on;
}

Field& DataSet::Fields(int index) const {
  if (index < 0 || index >= FieldCount()) {
    throw DatabaseError(kErrUnknownField, "field index " + std::to_string(index) + " out of range" +
                                              (name_.empty() ? "" : " in " + name_));
  }
  return *fields_[static_cast<size_t>(index)];
}

Field* DataSet::FindField(std::string_view name) const {
  for (const auto& f : fields_) {
    if (SameName(f->FieldName(), name)) return f.get();
  }
  return nullptr;
}

Field& DataSet::FieldByName(std::string_view name) const {
  if (Field* f = FindField(name)) return *f;
  throw DatabaseError(kErrUnknownField, (name_.empty() ? std::string("Dataset") : name_) + ": Field '" +
                                            std::string(name) + "' not found");
}

const Value& DataSet::CurrentValue(int index) const {
  if (current_ < 0 || rows_.empty()) return kNull;
  const auto& row = rows_[static_cast<size_t>(current_)];
  return static_cast<size_t>(index) < row.size() ? row[static_cast<size_t>(index)] : kNull;
}

void DataSet::Edit() {
  RequireActive("Edit");
  if (state_ == State::Edit) return;
  if (rows_.empty()) throw DatabaseError(kErrNoRecord, "Cannot edit: the dataset is empty");
  edit_backup_ = rows_[static_cast<size_t>(current_)];
  state_ = State::Edit;
}

void DataSet::SetCurrentValue(int index, const Value& value) {
  if (state_ != State::Edit) {
    throw DatabaseError(kErrInvalidOperation, "Dataset not in edit or insert mode" +
                                                  (name_.empty() ? std::string() : " (" + name_ + ")"));
  }
  rows_[static_cast<size_t>(current_)][static_cast<size_t>(index)] = value;
  Notify(static_cast<int>(DataEvent::RecordChanged));
}

void DataSet::Post() {
  if (state_ != State::Edit) return;
  state_ = State::Browse;
  edit_backup_.clear();
}

void DataSet::Cancel() {
  if (state_ != State::Edit) return;
  rows_[static_cast<size_t>(current_)] = std::move(edit_backup_);
  edit_backup_.clear();
  state_ = State::Browse;
  Notify(static_cast<int>(DataEvent::RecordChanged));
}

void DataSet::SortRows(const std::function<bool(const std::vector<Value>&, const std::vector<Value>&)>& less) {
  RequireActive("sort");
  if (unidirectional_) throw DatabaseError(kErrInvalidOperation, "a unidirectional dataset cannot be sorted");
  if (state_ == State::Edit) Post();
  while (FetchOne()) {
  }
  std::stable_sort(rows_.begin(), rows_.end(), less);
  current_ = rows_.empty() ? -1 : 0;
  bof_ = true;
  eof_ = rows_.empty();
  Notify(static_cast<int>(DataEvent::DataSetChanged));
}

void DataSet::AddDataSource(DataSource* source) {
  if (std::find(sources_.begin(), sources_.end(), source) == sources_.end()) sources_.push_back(source);
}

void DataSet::RemoveDataSource(DataSource* source) {
  sources_.erase(std::remove(sources_.begin(), sources_.end(), source), sources_.end());
}

}  // namespace dbe
