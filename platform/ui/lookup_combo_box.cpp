// The lookup combo box over QComboBox.
#include "platform/ui/lookup_combo_box.h"

#include <limits>

#include <QComboBox>

#include "platform/db/data_set.h"
#include "platform/ui/application.h"

namespace ui {

bool SameKey(const dbe::Value& a, const dbe::Value& b) {
  if (a.IsNull() || b.IsNull()) return false;
  if (a.IsNumber() && b.IsNumber()) return a.AsFloat() == b.AsFloat();
  if (a.IsNumber() != b.IsNumber()) {
    // A key typed as text against numeric keys: compare as numbers when it is one.
    const dbe::Value& n = a.IsNumber() ? a : b;
    const dbe::Value& t = a.IsNumber() ? b : a;
    try {
      return n.AsFloat() == t.AsFloat();
    } catch (const std::exception&) {
      return false;  // text that is no number matches no numeric key
    }
  }
  return a == b || a.AsString() == b.AsString();
}

DBLookupComboBox::DBLookupComboBox(Component* owner, Control* parent) : Control(owner, new QComboBox) {
  auto* combo = static_cast<QComboBox*>(Widget());
  QObject::connect(combo, qOverload<int>(&QComboBox::activated), combo, [this](int index) {
    if (index < 0 || index >= static_cast<int>(keys_.size())) return;
    key_ = keys_[static_cast<size_t>(index)];
    Dispatch(this, OnChange, this);
  });
  Widget()->resize(145, 21);
  if (parent) SetParent(parent);
}

DBLookupComboBox::~DBLookupComboBox() {
  if (source_) source_->RemoveLink(this);
}

void DBLookupComboBox::SetListSource(dbe::DataSource* source) {
  if (source_) source_->RemoveLink(this);
  source_ = source;
  if (source_) source_->AddLink(this);
  Rebuild();
}

void DBLookupComboBox::SetKeyField(std::string name) {
  key_field_ = std::move(name);
  Rebuild();
}

void DBLookupComboBox::SetListField(std::string name) {
  list_field_ = std::move(name);
  Rebuild();
}

void DBLookupComboBox::SetKeyValue(const dbe::Value& key) {
  key_ = key;
  ShowKey();
}

std::string DBLookupComboBox::Text() const {
  return static_cast<QComboBox*>(Widget())->currentText().toStdString();
}

std::vector<std::string> DBLookupComboBox::Items() const {
  auto* combo = static_cast<QComboBox*>(Widget());
  std::vector<std::string> items;
  for (int i = 0; i < combo->count(); ++i) items.push_back(combo->itemText(i).toStdString());
  return items;
}

void DBLookupComboBox::DataChanged(dbe::DataEvent event) {
  if (event == dbe::DataEvent::Scrolled || event == dbe::DataEvent::RecordChanged) return;
  Rebuild();
}

void DBLookupComboBox::Rebuild() {
  auto* combo = static_cast<QComboBox*>(Widget());
  const QSignalBlocker block(combo);
  combo->clear();
  keys_.clear();
  dbe::DataSet* ds = source_ ? source_->GetDataSet() : nullptr;
  if (ds && ds->Active() && !key_field_.empty() && !list_field_.empty()) {
    const dbe::Field* key = ds->FindField(key_field_);
    const dbe::Field* list = ds->FindField(list_field_);
    if (key && list) {
      // The list is read without moving the dataset's cursor.
      const long long rows = ds->FetchUpTo(std::numeric_limits<long long>::max());
      for (long long r = 0; r < rows; ++r) {
        const auto& values = ds->RowValues(r);
        keys_.push_back(values[static_cast<size_t>(key->Index())]);
        combo->addItem(QString::fromStdString(values[static_cast<size_t>(list->Index())].AsString()));
      }
    }
  }
  ShowKey();
}

void DBLookupComboBox::ShowKey() {
  auto* combo = static_cast<QComboBox*>(Widget());
  const QSignalBlocker block(combo);
  int index = -1;
  for (size_t i = 0; i < keys_.size(); ++i) {
    if (SameKey(keys_[i], key_)) {
      index = static_cast<int>(i);
      break;
    }
  }
  combo->setCurrentIndex(index);
}

}  // namespace ui
