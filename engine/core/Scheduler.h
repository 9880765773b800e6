#pragma once
// Delayed and repeating calls on the main loop. Each call belongs to a component (or to
// nobody, for engine-internal work) and dies with it; a call never runs inside the call that
// scheduled it, so even a delay of 0 runs on a later frame.
#include "engine/core/Ref.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace engine {

class Clock;
class Component;

class Scheduler {
public:
  using TaskId = uint64_t;
  explicit Scheduler(const Clock& clock) : clock_(clock) {}

  TaskId Schedule(Component* owner, float delay, std::function<void()> callback, bool realTime,
                  float repeatInterval = -1.0f);
  void Cancel(TaskId id);
  void CancelAll(const Component* owner);
  // Seconds until the call runs, on its own clock (game time stands still at time scale 0);
  // nullopt once it has run, was cancelled or died with its owner. A repeating call answers
  // for its next run.
  std::optional<float> TimeLeft(TaskId id) const;
  // Runs every call that is due and was scheduled before this frame.
  void Run();
  size_t pendingCount() const;
  void Clear();

private:
  struct Task {
    TaskId id;
    Ref<Component> owner;
    bool hasOwner;
    bool realTime;
    float due;
    float interval;  // < 0: once
    uint64_t frame;  // frame it was scheduled in
    std::function<void()> callback;
    bool cancelled;
  };
  std::vector<Task> tasks_;
  std::vector<Task> incoming_;  // scheduled while Run is executing
  bool running_ = false;
  TaskId nextId_ = 1;
  const Clock& clock_;
};

}  // namespace engine
