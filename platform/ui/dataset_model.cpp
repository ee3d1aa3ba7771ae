// The dataset table model: lazy fetching, formatting, check-box columns and
// in-memory ordering.
#include "platform/ui/dataset_model.h"

#include <algorithm>
#include <limits>

#include <QFont>

#include "platform/db/field.h"
#include "platform/db/format_settings.h"
#include "platform/ui/application.h"

namespace ui {

namespace {

Qt::Alignment QtAlign(Alignment a) {
  switch (a) {
    case Alignment::Right: return Qt::AlignRight | Qt::AlignVCenter;
    case Alignment::Center: return Qt::AlignHCenter | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
  }
}

// Orders values as the grid sorts them: nulls first, numbers by value,
// dates by time, texts by their UTF-8 bytes.
int Compare(const dbe::Value& a, const dbe::Value& b) {
  if (a.IsNull() || b.IsNull()) return a.IsNull() == b.IsNull() ? 0 : a.IsNull() ? -1 : 1;
  if (a.IsNumber() && b.IsNumber()) {
    const double x = a.AsFloat(), y = b.AsFloat();
    return x < y ? -1 : x > y ? 1 : 0;
  }
  if (a.IfDateTime() && b.IfDateTime()) return *a.IfDateTime() < *b.IfDateTime() ? -1 : *b.IfDateTime() < *a.IfDateTime() ? 1 : 0;
  const std::string x = a.AsString(), y = b.AsString();
  return x < y ? -1 : x > y ? 1 : 0;
}

bool IsTicked(const dbe::Value& v) {
  if (v.IsNull()) return false;
  if (v.IsNumber()) return v.AsFloat() != 0;
  return v.AsString() == "1";
}

}  // namespace

std::string DisplayTextOf(const dbe::Field& field, const dbe::Value& v) {
  if (v.IsNull()) return {};
  const std::string& format = field.DisplayFormat();
  if (!format.empty()) {
    if (v.IsNumber()) return dbe::FormatFloat(format, v.AsFloat());
    if (const auto* d = v.IfDateTime()) return dbe::FormatDateTime(format, *d);
  }
  switch (v.GetKind()) {
    case dbe::Value::Kind::Float: return dbe::FloatToStr(*v.IfFloat());
    case dbe::Value::Kind::DateTime: return dbe::DateTimeToStr(*v.IfDateTime());
    case dbe::Value::Kind::Integer:
      return field.DataType() == dbe::FieldType::DateTime ? dbe::DateTimeToStr(v.AsDateTime()) : v.AsString();
    default: return v.IfBytes() ? std::string("(BLOB)") : v.AsString();
  }
}

DataSetModel::DataSetModel(std::deque<GridColumn>& columns, QObject* parent)
    : QAbstractTableModel(parent), columns_(columns) {}

void DataSetModel::Bind(dbe::DataSet* dataset) {
  dataset_ = dataset;
  Reload();
}

void DataSetModel::ResolveFields() {
  field_index_.assign(columns_.size(), -1);
  if (!Active()) return;
  for (size_t i = 0; i < columns_.size(); ++i)
    if (dbe::Field* f = dataset_->FindField(columns_[i].FieldName())) field_index_[i] = f->Index();
}

void DataSetModel::Reload() {
  beginResetModel();
  order_.clear();
  sort_column_ = -1;
  indicator_row_ = -1;
  ResolveFields();
  shown_rows_ = Active() ? dataset_->FetchedCount() : 0;
  endResetModel();
}

void DataSetModel::Refresh(bool resort) {
  if (!Active()) return Reload();
  if (sort_column_ >= 0 && resort) {
    SortBy(sort_column_, sort_ascending_);
    return;
  }
  const long long fetched = dataset_->FetchedCount();
  if (fetched > shown_rows_) {
    beginInsertRows({}, static_cast<int>(shown_rows_), static_cast<int>(fetched - 1));
    shown_rows_ = fetched;
    endInsertRows();
  }
  if (shown_rows_ > 0) emit dataChanged(index(0, 0), index(static_cast<int>(shown_rows_ - 1), columnCount() - 1));
}

int DataSetModel::FieldIndex(int column) const {
  return column >= 0 && column < static_cast<int>(field_index_.size()) ? field_index_[static_cast<size_t>(column)] : -1;
}

long long DataSetModel::DataRow(int display_row) const {
  if (display_row < 0) return -1;
  return order_.empty() ? display_row : order_.at(static_cast<size_t>(display_row));
}

int DataSetModel::DisplayRow(long long data_row) const {
  if (order_.empty()) return static_cast<int>(data_row);
  const auto it = std::find(order_.begin(), order_.end(), data_row);
  return it == order_.end() ? -1 : static_cast<int>(it - order_.begin());
}

void DataSetModel::SortBy(int column, bool ascending) {
  if (!Active()) return;
  beginResetModel();
  sort_column_ = column;
  sort_ascending_ = ascending;
  order_.clear();
  const int field = FieldIndex(column);
  if (column >= 0 && field >= 0) {
    const long long total = dataset_->FetchUpTo(std::numeric_limits<long long>::max());
    order_.resize(static_cast<size_t>(total));
    for (long long i = 0; i < total; ++i) order_[static_cast<size_t>(i)] = i;
    std::stable_sort(order_.begin(), order_.end(), [&](long long a, long long b) {
      const int c = Compare(dataset_->RowValues(a)[static_cast<size_t>(field)],
                            dataset_->RowValues(b)[static_cast<size_t>(field)]);
      return ascending ? c < 0 : c > 0;
    });
  } else {
    sort_column_ = -1;
  }
  shown_rows_ = dataset_->FetchedCount();
  endResetModel();
}

std::string DataSetModel::Text(long long data_row, int column) const {
  const int field = FieldIndex(column);
  if (!Active() || field < 0 || data_row < 0 || data_row >= dataset_->FetchedCount()) return {};
  return DisplayTextOf(dataset_->Fields(field), dataset_->RowValues(data_row)[static_cast<size_t>(field)]);
}

int DataSetModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(shown_rows_);
}

int DataSetModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant DataSetModel::data(const QModelIndex& index, int role) const {
  QVariant result;
  Guarded([&] { result = CellData(index, role); });
  return result;
}

QVariant DataSetModel::CellData(const QModelIndex& index, int role) const {
  if (!index.isValid() || !Active()) return {};
  const auto& column = columns_.at(static_cast<size_t>(index.column()));
  const long long row = DataRow(index.row());
  const int field = FieldIndex(index.column());
  if (field < 0) return {};
  if (column.CheckBox()) {
    if (role == Qt::CheckStateRole)
      return IsTicked(dataset_->RowValues(row)[static_cast<size_t>(field)]) ? Qt::Checked : Qt::Unchecked;
    return {};
  }
  switch (role) {
    case Qt::DisplayRole: return QString::fromStdString(Text(row, index.column()));
    case Qt::TextAlignmentRole: return static_cast<int>(QtAlign(column.GetAlignment()));
    default: return {};
  }
}

bool DataSetModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || !Active() || role != Qt::CheckStateRole) return false;
  const auto& column = columns_.at(static_cast<size_t>(index.column()));
  const int field = FieldIndex(index.column());
  if (!column.CheckBox() || field < 0) return false;
  // The tick is a cached edit of that row: move there, edit, post.
  Dispatch(nullptr, [&] {
    dataset_->SetRecNo(DataRow(index.row()) + 1);
    dataset_->Edit();
    dataset_->Fields(field).SetValue(value.toInt() == Qt::Checked ? dbe::Value(1.0) : dbe::Value(0.0));
    dataset_->Post();
  });
  emit dataChanged(index, index);
  return true;
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  const auto& column = columns_.at(static_cast<size_t>(index.column()));
  if (column.CheckBox() && !column.ReadOnly()) f |= Qt::ItemIsUserCheckable;
  return f;
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const {
  QVariant result;
  Guarded([&] { result = TitleData(section, orientation, role); });
  return result;
}

QVariant DataSetModel::TitleData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Vertical) {
    if (role == Qt::DisplayRole) return section == indicator_row_ ? QStringLiteral("\u25B6") : QString();
    return {};
  }
  if (section < 0 || section >= static_cast<int>(columns_.size())) return {};
  const auto& column = columns_[static_cast<size_t>(section)];
  switch (role) {
    case Qt::DisplayRole: {
      if (!column.Caption().empty() || column.CheckBox()) return QString::fromStdString(column.Caption());
      const int field = FieldIndex(section);
      if (field >= 0) return QString::fromStdString(dataset_->Fields(field).DisplayLabel());
      return QString::fromStdString(column.FieldName());
    }
    case Qt::TextAlignmentRole: return static_cast<int>(QtAlign(column.TitleAlignment()));
    case Qt::FontRole:
      if (title_bold) {
        QFont font;
        font.setBold(true);
        return font;
      }
      return {};
    default: return {};
  }
}

bool DataSetModel::canFetchMore(const QModelIndex& parent) const {
  return !parent.isValid() && Active() && order_.empty() &&
         (shown_rows_ < dataset_->FetchedCount() || !dataset_->AllFetched());
}

void DataSetModel::fetchMore(const QModelIndex& parent) {
  if (!canFetchMore(parent)) return;
  long long fetched = 0;
  Dispatch(nullptr, [&] { fetched = dataset_->FetchUpTo(shown_rows_ + kFetchBatch); });
  fetched = dataset_->FetchedCount();
  if (fetched <= shown_rows_) return;
  beginInsertRows({}, static_cast<int>(shown_rows_), static_cast<int>(fetched - 1));
  shown_rows_ = fetched;
  endInsertRows();
}

void DataSetModel::SetIndicatorRow(int row) {
  const int old = indicator_row_;
  indicator_row_ = row;
  if (old >= 0) emit headerDataChanged(Qt::Vertical, old, old);
  if (row >= 0) emit headerDataChanged(Qt::Vertical, row, row);
}

}  // namespace ui
