#pragma once
// A drag: begins once the finger has moved `threshold` pixels from where it went down
// (with 0, at its first movement), reports Executing on every movement and once a frame
// while the finger rests (DeltaX then 0), and ends when the finger lifts. A finger that
// lifts before the drag began fails it. A cancelled drag ends like a lift, so whatever
// the drag drives is stopped.
#include "engine/input/GestureRecognizer.h"

namespace engine {

class PanGestureRecognizer final : public GestureRecognizer {
public:
  float threshold = 0;  // pixels

protected:
  void OnTouchDown(const Vec2& position, float time) override;
  void OnTouchMoved(const Vec2& position, float time) override;
  void OnTouchUp(const Vec2& position, float time, bool cancelled) override;
  void OnFrame(float time, bool movedThisFrame) override;
  bool continuous() const override { return true; }
};

}  // namespace engine
