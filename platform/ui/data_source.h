// A data source owned by a form like its other components, so that it goes
// after the grids and lookup boxes linked to it (they are created later).
#pragma once

#include "platform/db/data_source.h"
#include "platform/ui/component.h"

namespace ui {

class DataSource : public Component, public dbe::DataSource {
 public:
  explicit DataSource(Component* owner, dbe::DataSet* dataset = nullptr) : Component(owner) {
    if (dataset) SetDataSet(dataset);
  }
};

}  // namespace ui
