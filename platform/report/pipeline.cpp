// The data pipeline over a dbe dataset.
#include "platform/report/pipeline.h"

#include "platform/db/data_set.h"
#include "platform/db/data_source.h"
#include "platform/report/report_error.h"

namespace rpt {

DBPipeline::~DBPipeline() = default;

dbe::DataSet* DBPipeline::DataSet() const {
  if (dataset_) return dataset_;
  return source_ ? source_->GetDataSet() : nullptr;
}

void DBPipeline::BeginPass() {
  reading_ = DataSet();
  if (!reading_) throw ReportError("Pipeline '" + user_name_ + "' has no dataset");
  dbe::DataSet& ds = *reading_;
  if (!ds.Active()) {
    // Read forward only while the report owns the dataset: a report of a
    // million rows must not keep them all. The setting is put back in EndPass.
    was_unidirectional_ = ds.UniDirectional();
    ds.SetUniDirectional(true);
    opened_here_ = true;
    try {
      ds.Open();
    } catch (...) {
      ds.SetUniDirectional(was_unidirectional_);
      opened_here_ = false;
      throw;
    }
  } else {
    ds.First();
  }
}

bool DBPipeline::ReadRow(std::vector<dbe::Value>& row) {
  dbe::DataSet& ds = *reading_;
  if (ds.Eof()) return false;
  const int n = ds.FieldCount();
  row.resize(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) row[static_cast<size_t>(i)] = ds.CurrentValue(i);
  ds.Next();
  return true;
}

void DBPipeline::EndPass() {
  if (!reading_ || !opened_here_) return;
  opened_here_ = false;
  reading_->Close();
  reading_->SetUniDirectional(was_unidirectional_);
}

int DBPipeline::FindFieldIndex(const std::string& field) const {
  const dbe::Field* f = reading_ ? reading_->FindField(field) : nullptr;
  return f ? f->Index() : -1;
}

int DBPipeline::FieldIndex(const std::string& field) const {
  const dbe::Field* f = reading_ ? reading_->FindField(field) : nullptr;
  if (!f) throw ReportError("Field '" + field + "' not found in pipeline '" + user_name_ + "'");
  return f->Index();
}

}  // namespace rpt
