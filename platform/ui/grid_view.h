// The grid table view: columns bound to fields (by name, set at run time), a
// check-box column that writes 1/0 into the dataset's cache, footer
// summaries, custom cell drawing and its own in-memory sort by title click.
#pragma once

#include <deque>
#include <functional>
#include <string>

#include "platform/db/data_source.h"
#include "platform/ui/control.h"
#include "platform/ui/grid_column.h"

class QTableView;
class QLabel;

namespace ui {

class DataSetModel;

/// What a custom-draw handler sees of a cell and may change.
struct GridCell {
  long long data_row = -1;  ///< row of the dataset (0-based)
  int display_row = -1;     ///< row as shown
  int column = -1;
  bool selected = false;    ///< the cell's row is the grid's selected row
  std::string text;
  Color brush_color = clWindow;
  Color font_color = clWindowText;
};

enum class SummaryKind { Count, Sum };

class GridView : public Control, private dbe::DataLink {
 public:
  explicit GridView(Component* owner, Control* parent = nullptr);
  ~GridView() override;

  void SetDataSource(dbe::DataSource* source);
  dbe::DataSource* GetDataSource() const { return source_; }

  GridColumn& AddColumn(const std::string& name);
  int ColumnCount() const { return static_cast<int>(columns_.size()); }
  GridColumn& Column(int index) { return columns_.at(static_cast<size_t>(index)); }

  /// Columns share the grid's width (on), or keep their own widths (off).
  void SetColumnAutoWidth(bool on);
  /// With own widths: the last column takes whatever width the others leave,
  /// also as the grid is resized.
  void SetLastColumnFills(bool on);
  /// Fits every column to its content.
  void ApplyBestFit();
  void SetFooterVisible(bool shown);
  /// A footer summary under `column`; `format` is a number picture that may
  /// begin with literal text ("Total:,0").
  void AddFooterSummary(int column, SummaryKind kind, std::string format);
  /// The footer text under a column.
  std::string FooterText(int column) const;
  /// What the footer strip shows now.
  std::string FooterShownText() const;
  /// Title clicks sort by that column, ascending then descending.
  void SetSortable(bool on) { sortable_ = on; }

  /// Rows in display order, and the dataset row behind each.
  int DisplayRowCount() const;
  long long DataRowOf(int display_row) const;
  int FocusedDisplayRow() const;
  void SetFocusedDisplayRow(int row);
  /// The display text of a row in a column (what the cell shows).
  std::string DisplayText(long long data_row, int column) const;
  void SortBy(int column, bool ascending);

  /// Before each cell is drawn; set `done` to skip the grid's own drawing.
  std::function<void(GridView& view, GridCell& cell, bool& done)> OnCustomDrawCell;

  EnterKind EnterBehaviour() const override { return EnterKind::KeepKey; }
  QTableView* View() const;
  /// The table takes the keyboard (the strip around it does not), so Tab reaches the grid.
  QWidget* FocusWidget() const override;
  /// Runs every custom-draw handler as painting would (for tests).
  GridCell DrawCell(int display_row, int column);

 private:
  void DataChanged(dbe::DataEvent event) override;
  void ApplyColumns();
  void UpdateFooter();
  void SyncCurrentRow();

  dbe::DataSource* source_ = nullptr;
  std::deque<GridColumn> columns_;
  DataSetModel* model_;
  QLabel* footer_ = nullptr;
  QTableView* view_;
  struct Summary {
    int column;
    SummaryKind kind;
    std::string format;
  };
  std::vector<Summary> summaries_;
  bool footer_shown_ = false;
  bool auto_width_ = true;
  bool sortable_ = true;
  bool syncing_ = false;
  bool descending_ = false;
  friend class GridViewDelegate;
};

}  // namespace ui
