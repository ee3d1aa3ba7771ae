// Fan-out of dataset changes to the controls that show it.
#include "platform/db/data_source.h"

#include <algorithm>

#include "platform/db/data_set.h"

namespace dbe {

DataSource::~DataSource() {
  SetDataSet(nullptr);
  // A link that outlives its source must not reach it afterwards.
  const auto links = links_;
  for (DataLink* link : links) link->DataSourceDestroyed(this);
}

void DataSource::SetDataSet(DataSet* dataset) {
  if (dataset_ == dataset) return;
  if (dataset_) dataset_->RemoveDataSource(this);
  dataset_ = dataset;
  if (dataset_) dataset_->AddDataSource(this);
  Notify(dataset_ && dataset_->Active() ? DataEvent::Opened : DataEvent::Closed);
}

void DataSource::AddLink(DataLink* link) {
  if (std::find(links_.begin(), links_.end(), link) == links_.end()) links_.push_back(link);
}

void DataSource::RemoveLink(DataLink* link) { links_.erase(std::remove(links_.begin(), links_.end(), link), links_.end()); }

void DataSource::Notify(DataEvent event) {
  const auto links = links_;  // a link may remove itself while being told
  for (DataLink* link : links) link->DataChanged(event);
}

}  // namespace dbe
