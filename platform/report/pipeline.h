// The data pipeline: a report's forward view of a dbe dataset, opened by the
// generator for each pass and closed again when the report opened it.
#pragma once

#include <string>
#include <vector>

#include "platform/db/value.h"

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

  // Used by the generator, once per pass.
  /// Opens the dataset when it is closed (its before-open event runs) and
  /// goes to the first row. A dataset the pipeline opens is read forward
  /// only, so a long report never holds its rows; it is closed by EndPass.
  void BeginPass();
  /// True and the values of the current row, then moves on; false at the end.
  bool ReadRow(std::vector<dbe::Value>& row);
  void EndPass();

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
};

}  // namespace rpt
