// The module-wide shared instances: created at load in a fixed order, each
// into its variable, and released by LibExit in the same order.
#pragma once

namespace orbex {

/// Creates the shared instances in their order (their creation handlers run).
void CreateSharedInstances();
/// For each instance, in creation order: clears its variable, then destroys
/// the object. A second call finds nothing left to do.
void ReleaseSharedInstances();

}  // namespace orbex
