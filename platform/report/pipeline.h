// The data pipeline: a report's forward view of a dbe dataset, opened by the
// generator for each pass and closed again when the report opened it.
#pragma once

#include <cstddef>
#include <memory>
#include <functional>
#include <string>
#include <vector>

#include "platform/db/value.h"
#include "platform/report/row_store.h"

namespace dbe {
class DataSet;
class DataSource;
}  // namespace dbe

namespace rpt {

/// Rows of a dataset as the generator reads them: each row a copy of its values.
class DBPipeline {
 public:
  explicit DBPipeline(std::string user_name = "") : user_name_(std::move(user_name)) {}
  DBPipeline(const DBPipeline&) = delete;
  DBPipeline& operator=(const DBPipeline&) = delete;
  ~DBPipeline();

  /// The name reports and messages know the pipeline by ("Relatorio").
  const std::string& UserName() const { return user_name_; }
  void SetUserName(std::string name) { user_name_ = std::move(name); }
  /// The dataset read: the one set directly, else the data source's.
  dbe::DataSet* DataSet() const;
  void SetDataSet(dbe::DataSet* dataset) { dataset_ = dataset; }
  /// Reads whatever dataset the data source shows at the time of each run.
  void SetDataSource(dbe::DataSource* source) { source_ = source; }

  /// Memory the rows kept between two passes may take before they go to a
  /// temporary file (RowStore::kDefaultMemoryBound unless set).
  void SetRowStoreMemory(size_t bytes) { store_memory_ = bytes; }
  /// Whether the rows of the last recorded pass went to a temporary file.
  bool RowStoreSpilled() const { return store_ ? store_->Spilled() : spilled_; }

  // Used by the generator, once per pass.
  /// Read: the dataset's rows. Record: the same, and the rows are kept for
  /// a later Replay, which reads them back without the database.
  enum class PassMode { Read, Record, Replay };
  /// Opens the dataset when it is closed (its before-open event runs) and
  /// goes to the first row. A dataset the pipeline opens is read forward
  /// only, so a long report never holds its rows; it is closed by EndPass.
  /// `progress` is handed to the dataset while it runs its statement and
  /// fetches (false stops the statement).
  void BeginPass(PassMode mode = PassMode::Read, std::function<bool()> progress = {});
  /// True and the values of the current row, then moves on; false at the end.
  bool ReadRow(std::vector<dbe::Value>& row);
  void EndPass();
  /// Forgets the rows a recorded pass kept (and removes their file).
  void DropRows();

  /// Index of a field of the open dataset; throws ReportError naming the
  /// field and the pipeline when there is none.
  int FieldIndex(const std::string& field) const;
  /// The field's index, or -1 when the rows do not carry it.
  int FindFieldIndex(const std::string& field) const;

 private:
  std::string user_name_;
  dbe::DataSet* dataset_ = nullptr;
  dbe::DataSource* source_ = nullptr;
  dbe::DataSet* reading_ = nullptr;  // the dataset of the pass under way
  bool opened_here_ = false;
  bool was_unidirectional_ = false;
  PassMode mode_ = PassMode::Read;
  size_t store_memory_ = RowStore::kDefaultMemoryBound;
  std::unique_ptr<RowStore> store_;
  bool spilled_ = false;  // the dropped store's
  std::vector<std::string> store_fields_;  // the field names of the kept rows
};

}  // namespace rpt
