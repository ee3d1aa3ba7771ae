// Links between a dataset and the controls and report pipelines that show
// it: a data source fans the dataset's changes out to its links.
#pragma once

#include <vector>

namespace dbe {

class DataSet;
class DataSource;

enum class DataEvent {
  Opened,          ///< the dataset opened: fields and first rows are there
  Closed,          ///< the dataset closed
  Scrolled,        ///< the current row moved
  RecordChanged,   ///< a value of the current row changed
  DataSetChanged,  ///< rows came or went (more fetched, re-sorted, refreshed)
};

/// Something that shows a dataset (a grid, a lookup box, a report pipeline).
class DataLink {
 public:
  virtual ~DataLink() = default;
  virtual void DataChanged(DataEvent event) = 0;
  /// The data source is being destroyed: forget it (default: nothing).
  virtual void DataSourceDestroyed(DataSource* source) {}
};

/// Connects one dataset to any number of links.
class DataSource {
 public:
  DataSource() = default;
  explicit DataSource(DataSet* dataset) { SetDataSet(dataset); }
  ~DataSource();
  DataSource(const DataSource&) = delete;
  DataSource& operator=(const DataSource&) = delete;

  DataSet* GetDataSet() const { return dataset_; }
  void SetDataSet(DataSet* dataset);

  void AddLink(DataLink* link);
  void RemoveLink(DataLink* link);
  /// Called by the dataset.
  void Notify(DataEvent event);

 private:
  DataSet* dataset_ = nullptr;
  std::vector<DataLink*> links_;
};

}  // namespace dbe
