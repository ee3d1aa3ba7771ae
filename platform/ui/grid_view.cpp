// The grid table view over QTableView, with a footer strip.
#include "platform/ui/grid_view.h"

#include <QApplication>
#include <QHeaderView>
#include <limits>
#include <QLabel>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include "platform/db/format_settings.h"
#include "platform/ui/application.h"
#include "platform/ui/dataset_model.h"

namespace ui {

namespace {

QColor ToQColor(Color c) {
  // System colours resolve as the controls do; plain colours are $00BBGGRR.
  switch (c) {
    case clWindow: return QColor(255, 255, 255);
    case clWindowText: return QColor(0, 0, 0);
    case clHighlight: return QColor(0, 120, 215);
    case clHighlightText: return QColor(255, 255, 255);
    case clBtnFace: return QColor(240, 240, 240);
    default: return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
  }
}

// "Total:,0": the literal text before the number picture, and the picture.
std::string FormatSummary(const std::string& format, double value) {
  const size_t start = format.find_first_of("#0,.");
  if (start == std::string::npos) return format + dbe::FloatToStr(value);
  std::string picture = format.substr(start);
  // A picture that opens with the thousands comma (",0") still means "#,0".
  if (picture.front() == ',') picture.insert(picture.begin(), '#');
  return format.substr(0, start) + dbe::FormatFloat(picture, value);
}

}  // namespace

class GridViewDelegate : public QStyledItemDelegate {
 public:
  explicit GridViewDelegate(GridView* grid) : QStyledItemDelegate(grid->Widget()), grid_(grid) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    Guarded([&] { PaintCell(painter, option, index); });
  }

 private:
  void PaintCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    if (!grid_->OnCustomDrawCell) return QStyledItemDelegate::paint(painter, option, index);
    GridCell cell = grid_->DrawCell(index.row(), index.column());
    painter->fillRect(option.rect, ToQColor(cell.brush_color));
    QStyleOptionViewItem own = option;
    initStyleOption(&own, index);
    own.state &= ~QStyle::State_Selected;
    own.backgroundBrush = Qt::NoBrush;
    own.palette.setColor(QPalette::Text, ToQColor(cell.font_color));
    own.text = QString::fromStdString(cell.text);
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &own, painter, widget);
  }

  GridView* grid_;
};

GridView::GridView(Component* owner, Control* parent)
    : Control(owner, new QWidget), model_(new DataSetModel(columns_, Widget())), view_(new QTableView(Widget())) {
  auto* layout = new QVBoxLayout(Widget());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(view_);
  footer_ = new QLabel(Widget());
  footer_->setVisible(false);
  footer_->setFrameShape(QFrame::StyledPanel);
  layout->addWidget(footer_);
  view_->setModel(model_);
  view_->setItemDelegate(new GridViewDelegate(this));
  view_->setSelectionBehavior(QAbstractItemView::SelectRows);
  view_->setSelectionMode(QAbstractItemView::SingleSelection);
  view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view_->verticalHeader()->setVisible(false);
  view_->verticalHeader()->setDefaultSectionSize(19);
  view_->horizontalHeader()->setSectionsClickable(true);
  view_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  QObject::connect(view_->horizontalHeader(), &QHeaderView::sectionClicked, view_, [this](int section) {
    if (!sortable_ || Column(section).CheckBox()) return;
    Dispatch(this, [&] {
      descending_ = model_->SortColumn() == section ? !descending_ : false;
      SortBy(section, !descending_);
    });
  });
  QObject::connect(view_, &QTableView::doubleClicked, view_, [this] { Dispatch(this, OnDblClick, this); });
  QObject::connect(view_->selectionModel(), &QItemSelectionModel::currentRowChanged, view_,
                   [this](const QModelIndex& current) {
                     if (syncing_ || !current.isValid() || !source_ || !source_->GetDataSet()) return;
                     dbe::DataSet* ds = source_->GetDataSet();
                     const long long row = model_->DataRow(current.row());
                     if (ds->Active() && ds->RecNo() != row + 1) {
                       syncing_ = true;
                       Dispatch(this, [&] { ds->SetRecNo(row + 1); });
                       syncing_ = false;
                     }
                   });
  Widget()->resize(320, 160);
  if (parent) SetParent(parent);
}

GridView::~GridView() {
  if (source_) source_->RemoveLink(this);
}

QTableView* GridView::View() const { return view_; }
QWidget* GridView::FocusWidget() const { return view_; }

void GridView::SetDataSource(dbe::DataSource* source) {
  if (source_) source_->RemoveLink(this);
  source_ = source;
  if (source_) source_->AddLink(this);
  DataChanged(dbe::DataEvent::Opened);
}

GridColumn& GridView::AddColumn(const std::string& name) {
  GridColumn column;
  column.SetName(name);
  column.index_ = static_cast<int>(columns_.size());
  columns_.push_back(column);
  columns_.back().on_change = [this](bool field_changed) {
    if (field_changed) {
      model_->ResolveFields();
      UpdateFooter();
    }
    ApplyColumns();
    view_->viewport()->update();
    view_->horizontalHeader()->viewport()->update();
  };
  model_->Reload();
  ApplyColumns();
  return columns_.back();
}

void GridView::SetColumnAutoWidth(bool on) {
  auto_width_ = on;
  ApplyColumns();
}

void GridView::SetLastColumnFills(bool on) {
  view_->horizontalHeader()->setStretchLastSection(on);
  ApplyColumns();
}

void GridView::ApplyBestFit() {
  auto_width_ = false;
  view_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  view_->resizeColumnsToContents();
}

void GridView::ApplyColumns() {
  view_->horizontalHeader()->setSectionResizeMode(auto_width_ ? QHeaderView::Stretch : QHeaderView::Interactive);
  for (int i = 0; i < ColumnCount(); ++i) {
    view_->setColumnHidden(i, !Column(i).Visible());
    if (!auto_width_) view_->setColumnWidth(i, Column(i).Width());
  }
}

void GridView::SetFooterVisible(bool shown) {
  footer_shown_ = shown;
  footer_->setVisible(shown);
  UpdateFooter();
}

void GridView::AddFooterSummary(int column, SummaryKind kind, std::string format) {
  summaries_.push_back(Summary{column, kind, std::move(format)});
  UpdateFooter();
}

std::string GridView::FooterText(int column) const {
  dbe::DataSet* ds = source_ ? source_->GetDataSet() : nullptr;
  for (const Summary& s : summaries_) {
    if (s.column != column) continue;
    double value = 0;
    if (ds && ds->Active()) {
      const long long rows = ds->FetchUpTo(std::numeric_limits<long long>::max());
      const int field = model_->FieldIndex(column);
      for (long long r = 0; r < rows && field >= 0; ++r) {
        const dbe::Value& v = ds->RowValues(r)[static_cast<size_t>(field)];
        if (s.kind == SummaryKind::Count) value += v.IsNull() ? 0 : 1;
        else if (v.IsNumber()) value += v.AsFloat();
      }
    }
    return FormatSummary(s.format, value);
  }
  return {};
}

std::string GridView::FooterShownText() const { return footer_->text().toStdString(); }

void GridView::UpdateFooter() {
  if (!footer_shown_) return;
  QStringList parts;
  Dispatch(this, [&] {
    for (const Summary& s : summaries_) parts << QString::fromStdString(FooterText(s.column));
  });
  footer_->setText(parts.join("   "));
}

int GridView::DisplayRowCount() const { return model_->rowCount(); }
long long GridView::DataRowOf(int display_row) const { return model_->DataRow(display_row); }

int GridView::FocusedDisplayRow() const {
  const QModelIndex current = view_->currentIndex();
  return current.isValid() ? current.row() : -1;
}

void GridView::SetFocusedDisplayRow(int row) {
  if (row < 0 || row >= model_->rowCount()) return;
  view_->setCurrentIndex(model_->index(row, 0));
}

std::string GridView::DisplayText(long long data_row, int column) const { return model_->Text(data_row, column); }

void GridView::SortBy(int column, bool ascending) {
  model_->SortBy(column, ascending);
  SyncCurrentRow();
}

GridCell GridView::DrawCell(int display_row, int column) {
  GridCell cell;
  cell.display_row = display_row;
  cell.column = column;
  cell.data_row = model_->DataRow(display_row);
  cell.selected = display_row == FocusedDisplayRow();
  // A check-box column shows its box, not the 1 or 0 behind it.
  if (column >= 0 && column < ColumnCount() && !Column(column).CheckBox()) cell.text = model_->Text(cell.data_row, column);
  if (cell.selected) {
    cell.brush_color = clHighlight;
    cell.font_color = clHighlightText;
  }
  bool done = false;
  if (OnCustomDrawCell) Dispatch(this, [&] { OnCustomDrawCell(*this, cell, done); });
  return cell;
}

void GridView::DataChanged(dbe::DataEvent event) {
  dbe::DataSet* ds = source_ ? source_->GetDataSet() : nullptr;
  switch (event) {
    case dbe::DataEvent::Opened:
    case dbe::DataEvent::Closed:
      model_->Bind(ds && ds->Active() ? ds : nullptr);
      ApplyColumns();
      SyncCurrentRow();
      break;
    case dbe::DataEvent::DataSetChanged:
      model_->Refresh(true);
      SyncCurrentRow();
      break;
    case dbe::DataEvent::RecordChanged:
      model_->Refresh();
      break;
    case dbe::DataEvent::Scrolled:
      SyncCurrentRow();
      return;
  }
  UpdateFooter();
}

void GridView::SyncCurrentRow() {
  dbe::DataSet* ds = source_ ? source_->GetDataSet() : nullptr;
  if (!ds || !ds->Active() || ds->IsEmpty() || syncing_) return;
  if (model_->SortColumn() < 0) model_->Refresh();
  const int row = model_->DisplayRow(ds->RecNo() - 1);
  if (row < 0) return;
  syncing_ = true;
  view_->setCurrentIndex(model_->index(row, 0));
  syncing_ = false;
}

}  // namespace ui
