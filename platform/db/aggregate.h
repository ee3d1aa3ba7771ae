// Aggregates the program registers with a connection, for the drivers whose
// database can run them (SQLite): one state per group or window, fed the
// arguments of each of its rows.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/db/value.h"

namespace dbe {

/// The running state of a registered aggregate for one group (or window).
class AggregateState {
 public:
  virtual ~AggregateState() = default;
  virtual void Step(const std::vector<Value>& args) = 0;
  /// Takes a row out again, for a window frame that moves.
  virtual void Inverse(const std::vector<Value>&) {
    throw std::invalid_argument("this aggregate cannot run over a moving window frame");
  }
  /// The aggregate's value for the rows so far (also for no rows).
  virtual Value Result() const = 0;
};
using AggregateFunction = std::function<std::unique_ptr<AggregateState>()>;

/// A connection whose database runs the program's aggregates (found with
/// dynamic_cast from the dbe::Connection; other drivers are none).
class AggregateHost {
 public:
  virtual ~AggregateHost() = default;
  /// Registers the aggregate `name` (also usable with OVER): `make` gives the state of each group.
  virtual void RegisterAggregate(const std::string& name, int arg_count, AggregateFunction make) = 0;
};

}  // namespace dbe
