#pragma once
// The autoplay bot's tapping: from where the route ended, turn the seeker's view onto the
// target (a kid, or the stairs or lift that change floors), lift the turning finger, tap the
// point on screen whose ray reaches it (off the buttons), then wait for what the tap does.
#include <cstdint>

namespace engine {
class Engine;
class Object;
}
namespace game {
class Character;
}  // namespace game

namespace app {

class Finger;

class KidTapper {
public:
  enum class Status {
    Busy,    // turning, or waiting for the tap to take effect
    Tapped,  // a tap went out this frame: Confirm from the next
    Found,   // the tap took effect (the kid was found, the ride began)
    Replan,  // the target or the camera is gone: plan afresh
    GiveUp,  // no tap reaches the target from here
  };

  KidTapper();
  // Starts aiming at game time `now`.
  void Begin(float now) { aimStart_ = now; }
  // This frame's turn or tap at `target` (null when it is gone or done with).
  Status Aim(const engine::Engine& engine, const engine::Object* target, const game::Character& seeker, Finger& finger,
             float now);
  // Whether the tap has taken effect yet (`done`), or waited long enough to give up.
  Status Confirm(bool done, float now) const;

private:
  uint32_t tapMask_ = 0;
  float aimStart_ = 0;
  float tapAt_ = 0;
};

}  // namespace app
