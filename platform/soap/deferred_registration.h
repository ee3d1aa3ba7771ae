// Registrations into the process's two registries (InvRegistry() and
// RemTypeRegistry()) put off until either registry is first asked for: a
// program that loads many contract modules and never calls a service or
// looks at the registries does not build them. Whoever asks for a registry
// finds it as if the queued registrations had run when they were queued,
// in the order they were queued.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "platform/soap/inv_registry.h"
#include "platform/soap/type_registry.h"

namespace soap {

using DeferredRegistration = std::function<void(TInvokableClassRegistry&, TRemotableTypeRegistry&)>;
/// Names one queued registration; 0 names none.
using DeferredTicket = std::uint64_t;

/// Queues `registration`; it runs, after those queued before it, the next
/// time InvRegistry() or RemTypeRegistry() is called.
DeferredTicket DeferRegistration(DeferredRegistration registration);
/// Takes a registration off the queue before it runs (its code is about to
/// go away); false when it already ran or was never queued.
bool CancelDeferredRegistration(DeferredTicket ticket);
/// Runs the queued registrations now, in order (each registry access does).
/// When one throws, those after it stay queued and the error is passed on.
void RunDeferredRegistrations();
/// How many registrations wait in the queue.
std::size_t DeferredRegistrationCount();

}  // namespace soap
