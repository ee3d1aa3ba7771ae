// The module-wide shared instances: created at load in a fixed order, each
// into its variable, and released by LibExit in the same order.
#pragma once

#include <functional>
#include <string_view>

namespace orbex {

/// Watches the shared instances come and go, for diagnostics and tests:
/// ("created", name) after an instance is made and its variable set,
/// ("releasing", name) after its variable is cleared and before the object
/// is destroyed.
extern std::function<void(std::string_view event, std::string_view name)> SharedInstanceTrace;

/// Creates the shared instances in their order (their creation handlers run).
void CreateSharedInstances();
/// For each instance, in creation order: clears its variable, then destroys
/// the object. A second call finds nothing left to do.
void ReleaseSharedInstances();

}  // namespace orbex
