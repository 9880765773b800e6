#pragma once
// The input room's part of the frame. It owns the queue of raw touches (the window's
// fingers, the automation driver's taps and drags); before Update it takes the frame's
// touches from it and routes each finger: a finger that a TouchClaimant (the UI, on an
// interactable button) takes when it goes down is the claimant's until it lifts (it never
// reaches the gestures); every other finger drives the gesture service. Times are the
// engine clock's real time, so gestures keep working while game time stands still.
// Pausing the application cancels every finger.
#include "engine/core/System.h"
#include "engine/input/GestureService.h"
#include "engine/platform/TouchEvent.h"

#include <vector>

namespace engine {

class Engine;

class InputSystem final : public System {
public:
  explicit InputSystem(Engine& engine);

  // Queues a touch for the next BeforeUpdate, in arrival order.
  void Push(const TouchEvent& event) { queue_.push_back(event); }
  // Queues a touch for `engine`'s input room; dropped when the engine has none.
  static void Send(Engine& engine, const TouchEvent& event);
  // The touches queued for the next BeforeUpdate, in arrival order (a recording of the run
  // reads them before this room takes them).
  const std::vector<TouchEvent>& pending() const { return queue_; }
  // The touches the last BeforeUpdate routed, in arrival order.
  const std::vector<TouchEvent>& frameTouches() const { return events_; }

  GestureService& gestures() { return gestures_; }
  size_t fingerCount() const { return fingers_.size(); }

  void BeforeUpdate() override;
  void OnPause(bool paused) override;

private:
  struct Finger {
    int64_t id;
    bool claimed;  // by a TouchClaimant
    Vec2 position;
  };
  void Down(const TouchEvent& e, float time);
  void Move(const TouchEvent& e, float time);
  void Up(int64_t id, const Vec2& position, float time, bool cancelled);
  Finger* Find(int64_t id);

  Engine& engine_;
  GestureService gestures_;
  std::vector<TouchEvent> queue_;
  std::vector<TouchEvent> events_;
  std::vector<Finger> fingers_;
};

}  // namespace engine
