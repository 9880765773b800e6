/*
 * Turns one finger's movement into a drag. The focus is updated before each state change, so
 * listeners read the position and delta that belong to the report.
 */
#include "engine/input/PanGestureRecognizer.h"

namespace engine {

void PanGestureRecognizer::OnTouchDown(const Vec2& position, float) { SetStart(position); }

void PanGestureRecognizer::OnTouchMoved(const Vec2& position, float) {
  if (state() == GestureState::Possible) {
    const float distance = glm::length(position - startPosition());
    // The test for zero matters when threshold is 0: a move event that leaves the finger in place
    // does not begin a drag.
    if (distance <= 0 || distance < threshold) return;
    // The first delta covers the whole way from the touch-down: with threshold 10 and a move of 12
    // pixels, it is 12 long.
    SetFocus(position);
    SetState(GestureState::Began);
    return;
  }
  SetFocus(position);
  SetState(GestureState::Executing);
}

void PanGestureRecognizer::OnTouchUp(const Vec2& position, float, bool) {
  if (state() == GestureState::Possible) {
    SetState(GestureState::Failed);
  } else {
    SetFocus(position);
    SetState(GestureState::Ended);
  }
  Reset();
}

// A resting finger still drives the drag: walking goes on, turning stops.
void PanGestureRecognizer::OnFrame(float, bool movedThisFrame) {
  if (movedThisFrame || (state() != GestureState::Began && state() != GestureState::Executing)) return;
  // Setting the focus to itself makes the delta zero.
  SetFocus(Vec2(FocusX(), FocusY()));
  SetState(GestureState::Executing);
}

}  // namespace engine
