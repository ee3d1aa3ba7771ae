// The queue of deferred registrations, drained by the registries' accessors.
#include "platform/soap/deferred_registration.h"

#include <atomic>
#include <deque>
#include <mutex>
#include <utility>

namespace soap {
namespace {

struct Queue {
  // Recursive: a registration that runs asks for the registries again. Held
  // while the queue drains, so that another thread waits for the whole of it.
  std::recursive_mutex mutex;
  std::deque<std::pair<DeferredTicket, DeferredRegistration>> pending;
  DeferredTicket next = 1;
  // True while the queue drains: a registration that asks for the
  // registries gets them as they are, and the ones after it wait their turn.
  bool draining = false;
  // The registries' accessors look here first, without the lock.
  std::atomic<bool> waiting{false};
};

Queue& TheQueue() {
  // Never destroyed: a library's unload may cancel its registration after
  // the exit handlers ran.
  static Queue* queue = new Queue;
  return *queue;
}

}  // namespace

namespace detail {
TInvokableClassRegistry& UnsettledInvRegistry();
TRemotableTypeRegistry& UnsettledRemTypeRegistry();
}  // namespace detail

DeferredTicket DeferRegistration(DeferredRegistration registration) {
  Queue& q = TheQueue();
  std::lock_guard lock(q.mutex);
  const DeferredTicket ticket = q.next++;
  q.pending.emplace_back(ticket, std::move(registration));
  q.waiting = true;
  return ticket;
}

bool CancelDeferredRegistration(DeferredTicket ticket) {
  Queue& q = TheQueue();
  std::lock_guard lock(q.mutex);
  for (auto it = q.pending.begin(); it != q.pending.end(); ++it) {
    if (it->first != ticket) continue;
    q.pending.erase(it);
    q.waiting = !q.pending.empty();
    return true;
  }
  return false;
}

void RunDeferredRegistrations() {
  Queue& q = TheQueue();
  if (!q.waiting) return;
  std::lock_guard lock(q.mutex);
  if (q.draining) return;
  q.draining = true;
  while (!q.pending.empty()) {
    // Off the queue before it runs: a failed one is not retried.
    DeferredRegistration registration = std::move(q.pending.front().second);
    q.pending.pop_front();
    try {
      registration(detail::UnsettledInvRegistry(), detail::UnsettledRemTypeRegistry());
    } catch (...) {
      q.draining = false;
      q.waiting = !q.pending.empty();
      throw;
    }
  }
  q.draining = false;
  q.waiting = false;
}

std::size_t DeferredRegistrationCount() {
  Queue& q = TheQueue();
  std::lock_guard lock(q.mutex);
  return q.pending.size();
}

}  // namespace soap
