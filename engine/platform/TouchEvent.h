#pragma once
// Raw touches as the platform reports them: the window's fingers and mouse, and the
// automation driver's taps and drags, all enter the game through this one queue.
#include "engine/core/Math.h"

#include <cstdint>
#include <vector>

namespace engine {

struct TouchEvent {
  enum class Phase { Began, Moved, Ended, Cancelled };
  Phase phase;
  int64_t fingerId;
  Vec2 position;  // pixels, origin at the bottom-left of the screen
};

class TouchQueue {
public:
  static void Push(const TouchEvent& event);
  // Moves the queued events into `out` (cleared first) in arrival order.
  static void Drain(std::vector<TouchEvent>& out);
};

}  // namespace engine
