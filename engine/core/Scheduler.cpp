/*
 * Keeps timed callbacks in a list and fires the due ones from Run, reading the scaled or unscaled
 * clock per task. Cancelling only sets a flag, and Run drops flagged entries at its end, so
 * indices stay valid while callbacks execute. Tasks scheduled by a callback wait in a second list,
 * which cancels and queries search too.
 */
#include "engine/core/Scheduler.h"

#include "engine/core/Clock.h"
#include "engine/core/Component.h"

#include <algorithm>

namespace engine {

Scheduler::TaskId Scheduler::Schedule(Component* owner, float delay, std::function<void()> callback,
                                      bool realTime, float repeatInterval) {
  // hasOwner records that an owner was given, so an empty reference later means a dead owner and
  // not an ownerless task.
  Task task{nextId_++, Ref<Component>(owner), owner != nullptr, realTime,
            (realTime ? clock_.unscaledTime() : clock_.time()) + std::max(delay, 0.0f),
            repeatInterval, clock_.frameCount(), std::move(callback), false};
  const TaskId id = task.id;
  (running_ ? incoming_ : tasks_).push_back(std::move(task));
  return id;
}

void Scheduler::Cancel(TaskId id) {
  for (auto* list : {&tasks_, &incoming_})
    for (auto& t : *list)
      if (t.id == id) t.cancelled = true;
}

void Scheduler::CancelAll(const Component* owner) {
  if (!owner) return;
  for (auto* list : {&tasks_, &incoming_})
    for (auto& t : *list)
      if (t.hasOwner && t.owner.get() == owner) t.cancelled = true;
}

std::optional<float> Scheduler::TimeLeft(TaskId id) const {
  for (auto* list : {&tasks_, &incoming_})
    for (const auto& t : *list) {
      if (t.id != id) continue;
      if (t.cancelled || (t.hasOwner && !t.owner)) return std::nullopt;
      const float now = t.realTime ? clock_.unscaledTime() : clock_.time();
      return std::max(t.due - now, 0.0f);
    }
  return std::nullopt;
}

void Scheduler::Run() {
  const Clock& clock = clock_;
  running_ = true;
  // Index loop: callbacks may cancel other tasks; new ones wait in incoming_.
  for (size_t i = 0; i < tasks_.size(); ++i) {
    Task& t = tasks_[i];
    if (t.cancelled) continue;
    if (t.hasOwner && !t.owner) { t.cancelled = true; continue; }
    // Being due isn't enough: a zero-delay task added earlier in this frame waits for a later one.
    if (t.frame >= clock.frameCount()) continue;
    const float now = t.realTime ? clock.unscaledTime() : clock.time();
    if (now + 1e-6f < t.due) continue;
    if (t.interval >= 0) {
      // Advances from the old due time, not from now, so lateness doesn't add up: due 2.0 with
      // interval 0.5, run at 2.7, becomes 2.5 and fires again in the next Run.
      t.due += std::max(t.interval, 1e-4f);
      std::function<void()> callback = t.callback;  // the task vector may grow during the call
      callback();
    } else {
      // Flagged before the call, so inside its own callback TimeLeft already answers nullopt.
      t.cancelled = true;
      std::function<void()> callback = std::move(t.callback);
      callback();
    }
  }
  running_ = false;
  std::erase_if(tasks_, [](const Task& t) { return t.cancelled; });
  for (auto& t : incoming_) tasks_.push_back(std::move(t));
  incoming_.clear();
}

size_t Scheduler::pendingCount() const {
  size_t n = 0;
  for (auto* list : {&tasks_, &incoming_})
    for (auto& t : *list) n += t.cancelled ? 0 : 1;
  return n;
}

void Scheduler::Clear() {
  tasks_.clear();
  incoming_.clear();
}

}  // namespace engine
