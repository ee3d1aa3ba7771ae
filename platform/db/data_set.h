// A dataset: a cursor over rows that are fetched lazily, with fields,
// events, cached edits and data-source notifications.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/database_error.h"
#include "platform/db/field.h"

namespace dbe {

class DataSource;
class Database;

/// Name and type of a column, known when the dataset opens.
struct FieldDef {
  std::string name;
  FieldType type = FieldType::Unknown;
  /// Declared length of a text column (40 for VARCHAR2(40)); 0 when the
  /// database declares none, as for an expression.
  int size = 0;
};

/// Rows are fetched as the cursor asks for them; rows already fetched can be
/// visited again (unless the dataset is unidirectional).
class DataSet {
 public:
  enum class State { Inactive, Browse, Edit };

  DataSet();
  virtual ~DataSet();
  DataSet(const DataSet&) = delete;
  DataSet& operator=(const DataSet&) = delete;

  void Open();
  void Close();
  bool Active() const { return state_ != State::Inactive; }
  void SetActive(bool active) { active ? Open() : Close(); }
  State GetState() const { return state_; }

  // Cursor
  void First();
  void Next();
  void Prior();
  void Last();
  /// Moves by `distance` rows (negative: backwards), stopping at either end.
  void MoveBy(long long distance);
  bool Eof() const { return eof_; }
  bool Bof() const { return bof_; }
  bool IsEmpty() const;
  /// 1-based number of the current row; 0 when empty.
  long long RecNo() const;
  /// Moves to the row with that 1-based number (fetching as far as needed).
  void SetRecNo(long long recno);
  /// All rows (fetches the rest). Costly on big results; see FetchedCount.
  long long RecordCount();
  /// Rows fetched so far, and whether that is all of them (never after a
  /// failed fetch: the rest of the rows is unknown).
  long long FetchedCount() const { return base_row_ + static_cast<long long>(rows_.size()); }
  bool AllFetched() const { return all_fetched_; }
  /// Fetches until `count` rows are there or the result ends; returns the rows fetched.
  long long FetchUpTo(long long count);
  /// Values of a fetched row (0-based) without moving the cursor; fetches up to it.
  const std::vector<Value>& RowValues(long long row);

  /// Keep only the current row in memory (for one forward read of big results).
  void SetUniDirectional(bool on);
  bool UniDirectional() const { return unidirectional_; }

  // Fields
  int FieldCount() const { return static_cast<int>(fields_.size()); }
  Field& Fields(int index) const;
  /// Throws DatabaseError naming the field and the dataset when there is none.
  Field& FieldByName(std::string_view name) const;
  Field* FindField(std::string_view name) const;
  const std::vector<FieldDef>& FieldDefs() const { return field_defs_; }

  // Cached edits: changes stay in memory, never written back.
  void Edit();
  void Post();
  void Cancel();

  /// Events.
  std::function<void(DataSet&)> BeforeOpen;
  std::function<void(DataSet&)> AfterOpen;
  std::function<void(DataSet&)> BeforeClose;
  std::function<void(DataSet&)> AfterClose;
  std::function<void(DataSet&)> AfterScroll;
  /// Called now and then while the dataset's statement runs or fetches a
  /// row (a progress display); returning false stops the statement, which
  /// then fails with the database's error.
  std::function<bool()> OnProgress;

  /// A short name for messages ("Q_Relatorio").
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  // Used by Field and DataSource.
  const Value& CurrentValue(int index) const;
  void SetCurrentValue(int index, const Value& value);
  void AddDataSource(DataSource* source);
  void RemoveDataSource(DataSource* source);
  /// Called by a database that goes away.
  void DetachDatabase();
  /// Tells every linked data source.
  void NotifyLinks(int event);

  /// Re-orders the fetched rows in memory (all rows are fetched first).
  void SortRows(const std::function<bool(const std::vector<Value>&, const std::vector<Value>&)>& less);

 protected:
  /// Runs the statement; fills `defs` with the columns.
  virtual void DoOpen(std::vector<FieldDef>& defs) = 0;
  /// Fetches the next row into `row`; false at the end.
  virtual bool DoFetch(std::vector<Value>& row) = 0;
  virtual void DoClose() = 0;
  /// The database this dataset runs on, if any (to be closed with it).
  void AttachDatabase(Database* database);
  Database* AttachedDatabase() const { return database_; }
  void RequireActive(const char* what) const;

 private:
  bool FetchOne();
  void Notify(int event);

  std::string name_;
  State state_ = State::Inactive;
  std::vector<FieldDef> field_defs_;
  std::vector<std::unique_ptr<Field>> fields_;
  std::deque<std::vector<Value>> rows_;
  long long base_row_ = 0;  // rows dropped from the front (unidirectional)
  long long current_ = -1;  // index into rows_, -1 when empty
  bool eof_ = true;
  bool bof_ = true;
  bool all_fetched_ = false;
  std::optional<DatabaseError> fetch_failure_;  ///< a fetch failed: the result is incomplete
  bool unidirectional_ = false;
  std::vector<Value> edit_backup_;
  std::vector<Value> spare_row_;
  std::vector<DataSource*> sources_;
  Database* database_ = nullptr;
};

}  // namespace dbe
