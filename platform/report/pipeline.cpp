// The data pipeline over a dbe dataset.
#include "platform/report/pipeline.h"

#include "platform/db/data_set.h"
#include "platform/report/report_error.h"

namespace rpt {

DBPipeline::~DBPipeline() = default;

void DBPipeline::BeginPass() {
  if (!dataset_) throw ReportError("Pipeline '" + user_name_ + "' has no dataset");
  if (!dataset_->Active()) {
    // Read forward only while the report owns the dataset: a report of a
    // million rows must not keep them all. The setting is put back in EndPass.
    was_unidirectional_ = dataset_->UniDirectional();
    dataset_->SetUniDirectional(true);
    opened_here_ = true;
    try {
      dataset_->Open();
    } catch (...) {
      dataset_->SetUniDirectional(was_unidirectional_);
      opened_here_ = false;
      throw;
    }
  } else {
    dataset_->First();
  }
}

bool DBPipeline::ReadRow(std::vector<dbe::Value>& row) {
  if (dataset_->Eof()) return false;
  const int n = dataset_->FieldCount();
  row.resize(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) row[static_cast<size_t>(i)] = dataset_->CurrentValue(i);
  dataset_->Next();
  return true;
}

void DBPipeline::EndPass() {
  if (!dataset_ || !opened_here_) return;
  opened_here_ = false;
  dataset_->Close();
  dataset_->SetUniDirectional(was_unidirectional_);
}

int DBPipeline::FieldIndex(const std::string& field) const {
  const dbe::Field* f = dataset_ ? dataset_->FindField(field) : nullptr;
  if (!f) throw ReportError("Field '" + field + "' not found in pipeline '" + user_name_ + "'");
  return f->Index();
}

}  // namespace rpt
