#pragma once
// The input room's part of the frame. Before Update it takes the frame's touches from the
// TouchQueue and routes each finger: a finger that a TouchClaimant (the UI, on an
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
  std::vector<TouchEvent> events_;
  std::vector<Finger> fingers_;
};

}  // namespace engine
