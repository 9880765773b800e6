#pragma once
// A raw touch as the platform reports it: the window's fingers and mouse, and the
// automation driver's taps and drags, all enter the game as these, queued by the input room
// (engine::InputSystem::Push).
#include "engine/core/Math.h"

#include <cstdint>

namespace engine {

struct TouchEvent {
  enum class Phase { Began, Moved, Ended, Cancelled };
  Phase phase;
  int64_t fingerId;
  Vec2 position;  // pixels, origin at the bottom-left of the screen
};

}  // namespace engine
