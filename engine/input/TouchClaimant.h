#pragma once
// A room above input that may take a finger before the gestures see it (the UI, for its
// buttons). The input room owns this face so that it never has to know who stands behind it.
#include "engine/core/Math.h"

#include <cstdint>

namespace engine {

class TouchClaimant {
public:
  // True when the claimant takes the finger: it is then the claimant's until it lifts, and
  // its moves and its lift come here instead of to the gestures.
  virtual bool PressTouch(int64_t finger, const Vec2& pixel) = 0;
  virtual void MoveTouch(int64_t finger, const Vec2& pixel) = 0;
  virtual void ReleaseTouch(int64_t finger, const Vec2& pixel, bool cancelled) = 0;

protected:
  ~TouchClaimant() = default;
};

}  // namespace engine
