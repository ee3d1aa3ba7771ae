// The toolkit's deferred unit start-up: start-up steps registered by the
// toolkit's units run once, in order, before the first control is created;
// finalisation runs their shutdown steps in reverse order.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace ui {

class UnitsLoader {
 public:
  static UnitsLoader& Instance();

  /// Registers a unit's start-up and shutdown steps (either may be empty).
  void Register(std::string unit, std::function<void()> startup, std::function<void()> shutdown);
  /// Runs the start-up steps not yet run, in order of registration.
  void Initialize();
  /// Runs the shutdown steps of the started units in reverse order; a second call finds nothing to run.
  void Finalize();
  /// Names of the units started and not yet finalised, in order.
  std::vector<std::string> Started() const;

 private:
  struct Unit {
    std::string name;
    std::function<void()> startup, shutdown;
    bool started = false;
  };
  std::vector<Unit> units_;
};

}  // namespace ui
