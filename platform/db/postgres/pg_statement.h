// A statement of a PostgreSQL connection behind the engine's interface.
#pragma once

#include <memory>

#include "platform/db/postgres/pg_session.h"

namespace dbe::postgres {

/// A query runs as a server-side cursor and is read in batches that grow
/// (the first one small, so the first rows of a big result come as fast as
/// those of a small one); other statements run whole.
class PgStatement final : public Statement {
 public:
  PgStatement(std::shared_ptr<PgSession> session, PreparedText& text);
  ~PgStatement() override;

  int ParameterCount() const override { return text_->parameter_count; }
  std::string ParameterName(int index) const override;
  void Bind(int index, const Value& value) override;
  void ClearBindings() override;
  bool Step() override;
  void Reset() override;
  int ColumnCount() const override { return static_cast<int>(text_->columns.size()); }
  const ColumnInfo& Column(int index) const override { return text_->columns.at(static_cast<size_t>(index)); }
  Value ColumnValue(int index) const override;
  void ReadColumn(int index, FieldType type, Value& into) const override;
  void ReadRow(const std::vector<FieldType>& types, std::vector<Value>& row) const override;
  long long ChangedRows() const override { return changed_; }

 private:
  void Start();
  void FetchBatch();
  void CloseCursor();
  void Failed();

  std::shared_ptr<PgSession> session_;
  PreparedText* text_;
  std::vector<Value> params_;
  int slot_ = -1;
  PgSession::Result result_;
  int row_ = -1;
  int rows_ = 0;
  bool started_ = false;
  bool cursor_open_ = false;
  bool lost_ = false;  ///< the cursor went with a rolled-back block or a closed connection
  int batch_ = 0;
  long long changed_ = 0;
};

}  // namespace dbe::postgres
