#pragma once
// The autoplay bot's tapping: from where the route ended, turn the seeker's view onto the
// kid, lift the turning finger, tap the point on screen whose ray reaches the kid (off the
// buttons), then wait for the find.
#include <cstdint>

namespace engine {
class Engine;
}
namespace game {
class Character;
class Kid;
}  // namespace game

namespace app {

class Finger;

class KidTapper {
public:
  enum class Status {
    Busy,    // turning, or waiting for the find
    Tapped,  // a tap went out this frame: Confirm from the next
    Found,
    Replan,  // the kid or the camera is gone: plan afresh
    GiveUp,  // no tap reaches the kid from here
  };

  KidTapper();
  // Starts aiming at game time `now`.
  void Begin(float now) { aimStart_ = now; }
  // This frame's turn or tap at `kid` (null when it is gone).
  Status Aim(const engine::Engine& engine, game::Kid* kid, const game::Character& seeker, Finger& finger, float now);
  // Whether the tapped kid has been found yet.
  Status Confirm(const game::Kid* kid, float now) const;

private:
  uint32_t tapMask_ = 0;
  float aimStart_ = 0;
  float tapAt_ = 0;
};

}  // namespace app
