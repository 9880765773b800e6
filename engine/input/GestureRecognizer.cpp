/*
 * Holds the state changes shared by the recognizers and the test for which may overlap. SetState
 * asks the service for permission before a gesture starts, tells the listeners, and then lets the
 * service fail the competitors.
 */
#include "engine/input/GestureRecognizer.h"

#include "engine/input/GestureService.h"

#include <algorithm>
#include <cassert>

namespace engine {

void GestureRecognizer::AllowSimultaneousExecution(const GestureRecognizer& other) {
  simultaneousWith_.push_back(other.handle());
}

// Permission is symmetric: it is enough that either side lists the other or allows all gestures.
bool GestureRecognizer::CanRunWith(const GestureRecognizer& other) const {
  const auto lists = [](const GestureRecognizer& a, const GestureRecognizer& b) {
    return std::find(a.simultaneousWith_.begin(), a.simultaneousWith_.end(), b.handle()) != a.simultaneousWith_.end();
  };
  return simultaneousWithAll_ || other.simultaneousWithAll_ || lists(*this, other) || lists(other, *this);
}

bool GestureRecognizer::SetState(GestureState state) {
  assert(service_ && "a recognizer reports only once it is registered with the gesture service");
  if (removed_) return false;
  // A discrete gesture has no Began, so its Ended counts as the start and needs the same
  // permission.
  const bool starts = state == GestureState::Began || (state == GestureState::Ended && !continuous());
  if (starts && !service_->MayBegin(*this)) {
    state_ = GestureState::Failed;
    onStateUpdated.Invoke(*this);
    Reset();
    return false;
  }
  state_ = state;
  onStateUpdated.Invoke(*this);
  // Runs after the listeners, so they hear of the new gesture before the ones it displaces report
  // Failed.
  if (starts) service_->Began(*this);
  return true;
}

void GestureRecognizer::Reset() {
  state_ = GestureState::Possible;
  tracking_ = false;
  moved_ = false;
  finger_ = 0;
  delta_ = Vec2(0);
}

}  // namespace engine
