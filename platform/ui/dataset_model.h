// The table model behind the data grids: rows of a dataset fetched lazily as
// the view scrolls, columns bound to fields, display texts formatted by the
// fields' display formats, and an optional display order (in-memory sort).
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include <QAbstractTableModel>

#include "platform/db/data_set.h"
#include "platform/ui/grid_column.h"

namespace ui {

/// The text a field shows for `value` (its display format, else the module's formats).
std::string DisplayTextOf(const dbe::Field& field, const dbe::Value& value);

class DataSetModel : public QAbstractTableModel {
 public:
  static constexpr long long kFetchBatch = 100;

  explicit DataSetModel(std::deque<GridColumn>& columns, QObject* parent = nullptr);

  /// Shows `dataset` (nullptr or inactive: no rows).
  void Bind(dbe::DataSet* dataset);
  dbe::DataSet* Bound() const { return dataset_; }
  /// Re-reads everything (opened, closed, re-sorted, columns changed).
  void Reload();
  /// More rows arrived in the dataset or values changed; a sorted view
  /// sorts again only when `resort` (rows came, went or moved).
  void Refresh(bool resort = false);
  /// The field index of a column (-1 when its field is not in the dataset).
  int FieldIndex(int column) const;
  void ResolveFields();

  long long DataRow(int display_row) const;
  int DisplayRow(long long data_row) const;
  /// Orders the rows by a column (all rows are fetched first); -1 restores the dataset's order.
  void SortBy(int column, bool ascending);
  int SortColumn() const { return sort_column_; }
  std::string Text(long long data_row, int column) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  bool canFetchMore(const QModelIndex& parent) const override;
  void fetchMore(const QModelIndex& parent) override;

  /// Row marked in the row indicator (display row, -1 none).
  void SetIndicatorRow(int row);
  bool read_only = true;
  bool title_bold = false;

 private:
  // data() and headerData() inside the toolkit's guard.
  QVariant CellData(const QModelIndex& index, int role) const;
  QVariant TitleData(int section, Qt::Orientation orientation, int role) const;
  bool Active() const { return dataset_ && dataset_->Active(); }
  std::deque<GridColumn>& columns_;
  dbe::DataSet* dataset_ = nullptr;
  std::vector<int> field_index_;
  long long shown_rows_ = 0;
  std::vector<long long> order_;  // display row -> data row, when sorted
  int sort_column_ = -1;
  bool sort_ascending_ = true;
  int indicator_row_ = -1;
};

}  // namespace ui
