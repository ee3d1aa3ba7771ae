// The lookup combo box: lists a data source's rows by a list field and holds
// the key field's value of the chosen row. A key that is not in the list is
// kept but shows no text.
#pragma once

#include <string>
#include <vector>

#include "platform/db/data_source.h"
#include "platform/db/value.h"
#include "platform/ui/control.h"

namespace ui {

class DBLookupComboBox : public Control, private dbe::DataLink {
 public:
  explicit DBLookupComboBox(Component* owner, Control* parent = nullptr);
  ~DBLookupComboBox() override;

  void SetListSource(dbe::DataSource* source);
  void SetKeyField(std::string name);
  void SetListField(std::string name);

  const dbe::Value& KeyValue() const { return key_; }
  /// Chooses the row with that key; when none has it the box shows no text.
  void SetKeyValue(const dbe::Value& key);
  /// The list field's text of the chosen row ("" when the key is not listed).
  std::string Text() const;
  /// The entries offered, in the data source's order.
  std::vector<std::string> Items() const;

  /// The user chose a row.
  NotifyEvent OnChange;

 private:
  void DataChanged(dbe::DataEvent event) override;
  void Rebuild();
  void ShowKey();

  dbe::DataSource* source_ = nullptr;
  std::string key_field_, list_field_;
  dbe::Value key_;
  std::vector<dbe::Value> keys_;
};

/// Key values compare as the database compares them: numbers by value (1 and 1.0 match).
bool SameKey(const dbe::Value& a, const dbe::Value& b);

}  // namespace ui
