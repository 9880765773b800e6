#pragma once
// A single tap: the finger lifts within `thresholdSeconds` of going down (real time) and
// never strays more than `thresholdInches` from where it went down (pixels = inches x the
// screen's dots per inch). A recognised tap reports Ended with the focus where the finger
// lifted; a finger held too long or moved too far reports Failed at once, and the
// recognizer is free for the next finger.
#include "engine/input/GestureRecognizer.h"

namespace engine {

class TapGestureRecognizer final : public GestureRecognizer {
public:
  float thresholdSeconds = 0.4f;
  float thresholdInches = 0.3f;

protected:
  void OnTouchDown(const Vec2& position, float time) override;
  void OnTouchMoved(const Vec2& position, float time) override;
  void OnTouchUp(const Vec2& position, float time, bool cancelled) override;
  void OnFrame(float time, bool movedThisFrame) override;
  bool continuous() const override { return false; }

private:
  bool StrayedTooFar() const;
  void Fail();
  float downTime_ = 0;
};

}  // namespace engine
