// The data grid: a read-only (or editable) table over a data source, with
// columns bound to fields, titles that report clicks, a selected column, a
// row indicator and rows fetched lazily as it scrolls.
#pragma once

#include <deque>
#include <functional>
#include <string>

#include "platform/db/data_source.h"
#include "platform/ui/control.h"
#include "platform/ui/grid_column.h"

class QTableView;

namespace ui {

class DataSetModel;

class DBGrid : public Control, private dbe::DataLink {
 public:
  explicit DBGrid(Component* owner, Control* parent = nullptr);
  ~DBGrid() override;

  void SetDataSource(dbe::DataSource* source);
  dbe::DataSource* GetDataSource() const { return source_; }

  /// Designed columns; without any, the grid shows one column per field of
  /// the dataset (rebuilt at each opening, following the fields' labels and visibility).
  GridColumn& AddColumn(const std::string& field_name, const std::string& caption = {}, int width = 64);
  int ColumnCount() const { return static_cast<int>(columns_.size()); }
  GridColumn& Column(int index) { return columns_.at(static_cast<size_t>(index)); }

  /// The selected column (the cell cursor's column).
  int SelectedIndex() const;
  void SetSelectedIndex(int index);
  void SetReadOnly(bool read_only);
  void SetRowIndicator(bool shown);
  void SetTitleBold(bool bold);
  void SetLines(bool shown);

  /// A title was clicked (the column carries the field's name).
  std::function<void(Component* sender, GridColumn& column)> OnTitleClick;

  EnterKind EnterBehaviour() const override { return EnterKind::NextColumn; }
  /// Tab moves between the cells; from the last cell (Shift+Tab: the first)
  /// it goes on to the next control.
  bool WantsTab(bool forward) const override;
  void SelectNextColumn() override;

  /// Rows the grid holds now (fetched so far).
  int RowCount() const;
  /// The text shown in a cell.
  std::string CellText(int row, int column) const;
  /// The header section of a column (for clicks in tests).
  QWidget* TitleWidget() const;
  QTableView* View() const;

 private:
  void DataChanged(dbe::DataEvent event) override;
  void BuildDefaultColumns();
  void ApplyColumns();
  /// Without designed columns the last shown column takes the width the
  /// others leave, so no text is cut short while the grid has room.
  void FitLastColumn();
  void SyncCurrentRow();
  void Hook(GridColumn& column);

  dbe::DataSource* source_ = nullptr;
  std::deque<GridColumn> columns_;
  bool designed_columns_ = false;
  DataSetModel* model_;
  bool syncing_ = false;
};

}  // namespace ui
