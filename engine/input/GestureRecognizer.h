#pragma once
// Base of the gesture recognizers. A recognizer follows one finger at a time (the first
// that goes down while it is idle), moves through its states and reports every state it
// enters to its listeners, with the focus (the finger's position in pixels, origin
// bottom-left, y up), the movement since the previous report and the distance from where
// the finger went down.
//
// Recognizers belong to the GestureService, not to a scene: they live until removed (or
// until their owner, if they were given one, is destroyed) and keep their state across
// scene loads and unloads.
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <vector>

namespace engine {

class GestureService;

enum class GestureState {
  Possible = 1,    // idle, or following a finger that has not made the gesture yet
  Began = 2,       // a continuous gesture has started
  Executing = 4,   // ... and goes on
  Ended = 8,       // finished: a continuous gesture's finger lifted, a tap was recognised
  EndPending = 16, // finished, waiting on another gesture (no recognizer here waits)
  Failed = 32,     // the finger did something else; the recognizer is idle again
};

class GestureRecognizer : public Handled {
public:
  ~GestureRecognizer() override = default;

  GestureState state() const { return state_; }
  float FocusX() const { return focus_.x; }
  float FocusY() const { return focus_.y; }
  float DeltaX() const { return delta_.x; }
  float DeltaY() const { return delta_.y; }
  float DistanceX() const { return focus_.x - start_.x; }
  float DistanceY() const { return focus_.y - start_.y; }
  bool tracking() const { return tracking_; }

  // Called with the recognizer on every state it enters (Possible, when it goes idle
  // again after a gesture, is not reported).
  Event<GestureRecognizer&> onStateUpdated;

  // Lets this recognizer run while any other gesture runs, and the others while it runs.
  void AllowSimultaneousExecutionWithAllGestures() { simultaneousWithAll_ = true; }
  void AllowSimultaneousExecution(const GestureRecognizer& other);
  bool CanRunWith(const GestureRecognizer& other) const;

protected:
  friend class GestureService;
  // Finger events for the finger this recognizer follows, and once a frame after them.
  virtual void OnTouchDown(const Vec2& position, float time) = 0;
  virtual void OnTouchMoved(const Vec2& position, float time) = 0;
  virtual void OnTouchUp(const Vec2& position, float time, bool cancelled) = 0;
  virtual void OnFrame(float time, bool movedThisFrame) {}

  // Enters a state and reports it. Began (and a discrete gesture's Ended) first asks the
  // service, which refuses while a gesture this one may not run with is under way: the
  // recognizer then fails instead. Returns whether the state was entered.
  bool SetState(GestureState state);
  // Back to idle without a report; the followed finger is let go.
  void Reset();
  void SetFocus(const Vec2& position) {
    delta_ = position - focus_;
    focus_ = position;
  }
  Vec2 startPosition() const { return start_; }
  void SetStart(const Vec2& position) {
    start_ = focus_ = position;
    delta_ = Vec2(0);
  }
  // Runs continuously (Began, Executing ... Ended) rather than firing once.
  virtual bool continuous() const = 0;

private:
  GestureService* service_ = nullptr;
  GestureState state_ = GestureState::Possible;
  Vec2 focus_{0, 0}, start_{0, 0}, delta_{0, 0};
  int64_t finger_ = 0;
  bool tracking_ = false;
  bool moved_ = false;  // the followed finger moved this frame
  bool removed_ = false;
  bool simultaneousWithAll_ = false;
  std::vector<Handle> simultaneousWith_;
  Handle owner_;
  bool hasOwner_ = false;
};

}  // namespace engine
