// The data pipeline over a dbe dataset.
#include "platform/report/pipeline.h"

#include "platform/db/data_set.h"
#include "platform/db/data_source.h"
#include "platform/db/field.h"
#include "platform/db/parameter_list.h"
#include "platform/report/report_error.h"

namespace rpt {

DBPipeline::~DBPipeline() = default;

dbe::DataSet* DBPipeline::DataSet() const {
  if (dataset_) return dataset_;
  return source_ ? source_->GetDataSet() : nullptr;
}

void DBPipeline::BeginPass(PassMode mode, std::function<bool()> progress) {
  mode_ = mode;
  if (mode == PassMode::Replay) {
    if (!store_) throw ReportError("Pipeline '" + user_name_ + "' has no rows kept to read again");
    store_->Rewind();
    return;
  }
  if (mode == PassMode::Record) store_ = std::make_unique<RowStore>(store_memory_);
  reading_ = DataSet();
  if (!reading_) throw ReportError("Pipeline '" + user_name_ + "' has no dataset");
  dbe::DataSet& ds = *reading_;
  if (!ds.Active()) {
    // Read forward only while the report owns the dataset: a report of a
    // million rows must not keep them all. The setting is put back in EndPass.
    was_unidirectional_ = ds.UniDirectional();
    ds.SetUniDirectional(true);
    opened_here_ = true;
    ds.OnProgress = std::move(progress);
    try {
      ds.Open();
    } catch (...) {
      ds.OnProgress = nullptr;
      ds.SetUniDirectional(was_unidirectional_);
      opened_here_ = false;
      throw;
    }
  } else {
    ds.First();
  }
  if (mode == PassMode::Record) {
    store_fields_.clear();
    for (int i = 0; i < ds.FieldCount(); ++i) store_fields_.push_back(ds.Fields(i).FieldName());
  }
}

bool DBPipeline::ReadRow(std::vector<dbe::Value>& row) {
  if (mode_ == PassMode::Replay) return store_->Read(row);
  dbe::DataSet& ds = *reading_;
  if (ds.Eof()) return false;
  const int n = ds.FieldCount();
  row.resize(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) row[static_cast<size_t>(i)] = ds.CurrentValue(i);
  if (mode_ == PassMode::Record) store_->Append(row);
  ds.Next();
  return true;
}

void DBPipeline::EndPass() {
  if (mode_ == PassMode::Replay || !reading_ || !opened_here_) return;
  opened_here_ = false;
  reading_->OnProgress = nullptr;
  reading_->Close();
  reading_->SetUniDirectional(was_unidirectional_);
}

void DBPipeline::DropRows() {
  spilled_ = store_ && store_->Spilled();
  store_.reset();
  store_fields_.clear();
}

int DBPipeline::FindFieldIndex(const std::string& field) const {
  if (mode_ == PassMode::Replay) {
    for (size_t i = 0; i < store_fields_.size(); ++i)
      if (dbe::SameName(store_fields_[i], field)) return static_cast<int>(i);
    return -1;
  }
  const dbe::Field* f = reading_ ? reading_->FindField(field) : nullptr;
  return f ? f->Index() : -1;
}

int DBPipeline::FieldIndex(const std::string& field) const {
  const int index = FindFieldIndex(field);
  if (index < 0) throw ReportError("Field '" + field + "' not found in pipeline '" + user_name_ + "'");
  return index;
}

}  // namespace rpt
