// Deferred start-up and finalisation of the toolkit's units.
#include "platform/ui/units_loader.h"

namespace ui {

UnitsLoader& UnitsLoader::Instance() {
  static UnitsLoader loader;
  return loader;
}

void UnitsLoader::Register(std::string unit, std::function<void()> startup, std::function<void()> shutdown) {
  units_.push_back(Unit{std::move(unit), std::move(startup), std::move(shutdown), false});
}

void UnitsLoader::Initialize() {
  for (auto& unit : units_) {
    if (unit.started) continue;
    unit.started = true;
    if (unit.startup) unit.startup();
  }
}

void UnitsLoader::Finalize() {
  for (auto it = units_.rbegin(); it != units_.rend(); ++it) {
    if (!it->started) continue;
    it->started = false;
    if (it->shutdown) it->shutdown();
  }
}

std::vector<std::string> UnitsLoader::Started() const {
  std::vector<std::string> names;
  for (const auto& unit : units_) {
    if (unit.started) names.push_back(unit.name);
  }
  return names;
}

}  // namespace ui
