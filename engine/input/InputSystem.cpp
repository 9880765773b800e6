#include "engine/input/InputSystem.h"

#include "engine/core/Engine.h"
#include "engine/input/TouchClaimant.h"

#include <algorithm>

namespace engine {

InputSystem::InputSystem(Engine& engine) : engine_(engine) {
  queue_.reserve(32);
  events_.reserve(32);
  fingers_.reserve(10);
}

void InputSystem::Send(Engine& engine, const TouchEvent& event) {
  if (InputSystem* input = engine.GetSystem<InputSystem>()) input->Push(event);
}

// The pointer is into fingers_, so adding or erasing a finger invalidates it.
InputSystem::Finger* InputSystem::Find(int64_t id) {
  auto it = std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == id; });
  return it == fingers_.end() ? nullptr : &*it;
}

void InputSystem::BeforeUpdate() {
  const float now = engine_.clock().unscaledTime();
  // Swapped, so a touch pushed while this frame's are routed waits for the next frame.
  events_.clear();
  events_.swap(queue_);
  for (const TouchEvent& e : events_) {
    switch (e.phase) {
      case TouchEvent::Phase::Began: Down(e, now); break;
      case TouchEvent::Phase::Moved: Move(e, now); break;
      case TouchEvent::Phase::Ended: Up(e.fingerId, e.position, now, false); break;
      case TouchEvent::Phase::Cancelled: Up(e.fingerId, e.position, now, true); break;
    }
  }
  gestures_.EndFrame(now);
}

void InputSystem::Down(const TouchEvent& e, float time) {
  // A finger that goes down again without having lifted: the platform lost its lift.
  if (Finger* old = Find(e.fingerId)) Up(old->id, old->position, time, true);
  // The claimant is looked up for each event and may be absent; then a new finger goes to the
  // gestures, and moves of an already claimed one are dropped.
  TouchClaimant* claimant = engine_.FindSystem<TouchClaimant>();
  const bool claimed = claimant && claimant->PressTouch(e.fingerId, e.position);
  fingers_.push_back({e.fingerId, claimed, e.position});
  if (!claimed) gestures_.TouchDown(e.fingerId, e.position, time);
}

void InputSystem::Move(const TouchEvent& e, float time) {
  Finger* f = Find(e.fingerId);
  if (!f) return;  // moves of a finger we never saw go down
  f->position = e.position;
  if (!f->claimed) {
    gestures_.TouchMoved(e.fingerId, e.position, time);
  } else if (TouchClaimant* claimant = engine_.FindSystem<TouchClaimant>()) {
    claimant->MoveTouch(e.fingerId, e.position);
  }
}

void InputSystem::Up(int64_t id, const Vec2& position, float time, bool cancelled) {
  Finger* f = Find(id);
  // A lift for a finger no longer listed, such as one cancelled by a pause, is ignored.
  if (!f) return;
  // Copied because the erase below invalidates f.
  const bool claimed = f->claimed;
  fingers_.erase(fingers_.begin() + (f - fingers_.data()));
  if (!claimed) {
    gestures_.TouchUp(id, position, time, cancelled);
  } else if (TouchClaimant* claimant = engine_.FindSystem<TouchClaimant>()) {
    claimant->ReleaseTouch(id, position, cancelled);
  }
}

void InputSystem::OnPause(bool paused) {
  if (!paused) return;
  // Lifts that happen while the application is away never arrive.
  const float now = engine_.clock().unscaledTime();
  while (!fingers_.empty()) Up(fingers_.back().id, fingers_.back().position, now, true);
}

}  // namespace engine
