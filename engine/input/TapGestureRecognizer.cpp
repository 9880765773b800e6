/*
 * Recognises a tap by checking time and distance on moves, on the lift and once a frame, so a
 * finger held still also fails on time.
 */
#include "engine/input/TapGestureRecognizer.h"

#include "engine/platform/Screen.h"

namespace engine {

bool TapGestureRecognizer::StrayedTooFar() const {
  // At 160 dots per inch the default 0.3 inches is 48 pixels; exactly 48 still passes.
  return glm::length(Vec2(DistanceX(), DistanceY())) > thresholdInches * Screen::dpi();
}

void TapGestureRecognizer::Fail() {
  SetState(GestureState::Failed);
  // Lets the finger go, so the rest of its touch is ignored.
  Reset();
}

void TapGestureRecognizer::OnTouchDown(const Vec2& position, float time) {
  SetStart(position);
  downTime_ = time;
}

void TapGestureRecognizer::OnTouchMoved(const Vec2& position, float) {
  SetFocus(position);
  if (StrayedTooFar()) Fail();
}

void TapGestureRecognizer::OnTouchUp(const Vec2& position, float time, bool cancelled) {
  // StrayedTooFar measures from the focus, so the lift position must be stored first.
  SetFocus(position);
  if (cancelled || time - downTime_ > thresholdSeconds || StrayedTooFar()) return Fail();
  SetState(GestureState::Ended);
  Reset();
}

void TapGestureRecognizer::OnFrame(float time, bool) {
  if (tracking() && time - downTime_ > thresholdSeconds) Fail();
}

}  // namespace engine
