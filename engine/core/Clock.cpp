#include "engine/core/Clock.h"

#include <algorithm>

namespace engine {

void Clock::BeginFrame(float realDelta) {
  realDelta = std::max(realDelta, 0.0f);
  ++frameCount_;
  unscaledDeltaTime_ = realDelta;
  unscaledTime_ += realDelta;
  deltaTime_ = std::min(realDelta, kMaxDeltaTime) * timeScale_;
  time_ += deltaTime_;
  fixedAccumulator_ += deltaTime_;
}

int Clock::TakeFixedSteps() {
  // A small tolerance keeps 0.02 s frames from losing a step to rounding.
  int steps = 0;
  while (fixedAccumulator_ + 1e-6f >= kFixedDeltaTime) {
    fixedAccumulator_ -= kFixedDeltaTime;
    fixedTime_ += kFixedDeltaTime;
    ++steps;
  }
  if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;
  return steps;
}

}  // namespace engine
