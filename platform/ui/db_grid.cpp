// The data grid over QTableView.
#include "platform/ui/db_grid.h"

#include <QEvent>
#include <QHeaderView>
#include <QTableView>

#include "platform/db/field.h"
#include "platform/ui/application.h"
#include "platform/ui/dataset_model.h"

namespace ui {

DBGrid::DBGrid(Component* owner, Control* parent)
    : Control(owner, new QTableView), model_(new DataSetModel(columns_, Widget())) {
  QTableView* view = View();
  view->setModel(model_);
  view->setSelectionBehavior(QAbstractItemView::SelectItems);
  view->setSelectionMode(QAbstractItemView::SingleSelection);
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view->setTabKeyNavigation(true);
  view->verticalHeader()->setDefaultSectionSize(18);
  view->verticalHeader()->setFixedWidth(12);
  view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  view->horizontalHeader()->setSectionsClickable(true);
  view->horizontalHeader()->setHighlightSections(false);
  view->horizontalHeader()->setStretchLastSection(false);
  QObject::connect(view->horizontalHeader(), &QHeaderView::sectionClicked, view, [this](int section) {
    if (section < 0 || section >= ColumnCount()) return;
    Dispatch(this, OnTitleClick, this, Column(section));
  });
  QObject::connect(view, &QTableView::doubleClicked, view, [this] { Dispatch(this, OnDblClick, this); });
  QObject::connect(view->selectionModel(), &QItemSelectionModel::currentChanged, view,
                   [this](const QModelIndex& current) {
                     if (syncing_ || !current.isValid() || !source_ || !source_->GetDataSet()) return;
                     dbe::DataSet* ds = source_->GetDataSet();
                     const long long row = model_->DataRow(current.row());
                     if (ds->Active() && ds->RecNo() != row + 1) {
                       syncing_ = true;
                       Dispatch(this, [&] { ds->SetRecNo(row + 1); });
                       syncing_ = false;
                     }
                     model_->SetIndicatorRow(current.row());
                   });
  Widget()->resize(320, 120);
  // The viewport's width changes with the grid's and with its scroll bar.
  class ViewportWatcher : public QObject {
   public:
    explicit ViewportWatcher(DBGrid* grid) : QObject(grid->View()), grid_(grid) {}
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Resize) Guarded([this] { grid_->FitLastColumn(); });
      return false;
    }

   private:
    DBGrid* grid_;
  };
  view->viewport()->installEventFilter(new ViewportWatcher(this));
  if (parent) SetParent(parent);
}

DBGrid::~DBGrid() {
  if (source_) source_->RemoveLink(this);
}

QTableView* DBGrid::View() const { return static_cast<QTableView*>(Widget()); }
QWidget* DBGrid::TitleWidget() const { return View()->horizontalHeader(); }

void DBGrid::SetDataSource(dbe::DataSource* source) {
  if (source_) source_->RemoveLink(this);
  source_ = source;
  if (source_) source_->AddLink(this);
  DataChanged(source_ && source_->GetDataSet() && source_->GetDataSet()->Active() ? dbe::DataEvent::Opened
                                                                                  : dbe::DataEvent::Closed);
}

void DBGrid::Hook(GridColumn& column) {
  column.on_change = [this](bool field_changed) {
    if (field_changed) model_->Reload();
    ApplyColumns();
  };
}

GridColumn& DBGrid::AddColumn(const std::string& field_name, const std::string& caption, int width) {
  if (!designed_columns_) columns_.clear();
  designed_columns_ = true;
  GridColumn column;
  column.SetFieldName(field_name);
  column.SetCaption(caption);
  column.SetWidth(width);
  column.index_ = static_cast<int>(columns_.size());
  columns_.push_back(column);
  Hook(columns_.back());
  model_->Reload();
  ApplyColumns();
  return columns_.back();
}

void DBGrid::BuildDefaultColumns() {
  columns_.clear();
  dbe::DataSet* ds = source_ ? source_->GetDataSet() : nullptr;
  if (!ds || !ds->Active()) return;
  const QFontMetrics metrics(Widget()->font());
  for (int i = 0; i < ds->FieldCount(); ++i) {
    const dbe::Field& f = ds->Fields(i);
    GridColumn column;
    column.SetFieldName(f.FieldName());
    column.SetVisible(f.Visible());
    const int chars = f.DisplayWidth() > 0 ? f.DisplayWidth() : 10;
    column.SetWidth(std::max(metrics.horizontalAdvance(QString::fromStdString(f.DisplayLabel())) + 12,
                             std::min(chars, 40) * metrics.averageCharWidth() + 8));
    column.index_ = i;
    columns_.push_back(column);
    Hook(columns_.back());
  }
}

void DBGrid::ApplyColumns() {
  QTableView* view = View();
  for (int i = 0; i < ColumnCount(); ++i) {
    view->setColumnHidden(i, !Column(i).Visible());
    view->setColumnWidth(i, Column(i).Width());
  }
  FitLastColumn();
}

void DBGrid::FitLastColumn() {
  if (designed_columns_) return;
  QTableView* view = View();
  int last = -1, others = 0;
  for (int i = 0; i < ColumnCount(); ++i) {
    if (view->isColumnHidden(i)) continue;
    if (last >= 0) others += Column(last).Width();
    last = i;
  }
  if (last < 0) return;
  const int room = view->viewport()->width() - others;
  view->setColumnWidth(last, std::max(Column(last).Width(), room));
}

void DBGrid::DataChanged(dbe::DataEvent event) {
  dbe::DataSet* ds = source_ ? source_->GetDataSet() : nullptr;
  switch (event) {
    case dbe::DataEvent::Opened:
    case dbe::DataEvent::Closed:
      if (!designed_columns_) BuildDefaultColumns();
      model_->Bind(ds && ds->Active() ? ds : nullptr);
      ApplyColumns();
      SyncCurrentRow();
      break;
    case dbe::DataEvent::DataSetChanged:
    case dbe::DataEvent::RecordChanged:
      model_->Refresh();
      SyncCurrentRow();
      break;
    case dbe::DataEvent::Scrolled:
      SyncCurrentRow();
      break;
  }
}

void DBGrid::SyncCurrentRow() {
  dbe::DataSet* ds = source_ ? source_->GetDataSet() : nullptr;
  if (!ds || !ds->Active() || ds->IsEmpty() || syncing_) return;
  model_->Refresh();
  const int row = model_->DisplayRow(ds->RecNo() - 1);
  if (row < 0) return;
  syncing_ = true;
  const int column = std::max(0, SelectedIndex());
  View()->setCurrentIndex(model_->index(row, std::min(column, std::max(0, ColumnCount() - 1))));
  model_->SetIndicatorRow(row);
  syncing_ = false;
}

int DBGrid::SelectedIndex() const {
  const QModelIndex current = View()->currentIndex();
  return current.isValid() ? current.column() : 0;
}

void DBGrid::SetSelectedIndex(int index) {
  if (index < 0 || index >= ColumnCount()) return;
  const QModelIndex current = View()->currentIndex();
  const int row = current.isValid() ? current.row() : 0;
  if (model_->rowCount() == 0) return;
  View()->setCurrentIndex(model_->index(row, index));
}

void DBGrid::SelectNextColumn() {
  SetSelectedIndex(SelectedIndex() < ColumnCount() - 1 ? SelectedIndex() + 1 : 0);
}

bool DBGrid::WantsTab(bool forward) const {
  QTableView* view = View();
  const QModelIndex current = view->currentIndex();
  if (!view->tabKeyNavigation() || !current.isValid() || model_->rowCount() == 0) return false;
  int first = -1, last = -1;
  for (int c = 0; c < model_->columnCount(); ++c) {
    if (view->isColumnHidden(c)) continue;
    if (first < 0) first = c;
    last = c;
  }
  if (forward) return !(current.row() == model_->rowCount() - 1 && current.column() >= last);
  return !(current.row() == 0 && current.column() <= first);
}

void DBGrid::SetReadOnly(bool read_only) { model_->read_only = read_only; }

void DBGrid::SetRowIndicator(bool shown) { View()->verticalHeader()->setVisible(shown); }

void DBGrid::SetTitleBold(bool bold) {
  model_->title_bold = bold;
  View()->horizontalHeader()->viewport()->update();
}

void DBGrid::SetLines(bool shown) { View()->setShowGrid(shown); }

int DBGrid::RowCount() const { return model_->rowCount(); }

std::string DBGrid::CellText(int row, int column) const { return model_->Text(model_->DataRow(row), column); }

}  // namespace ui
