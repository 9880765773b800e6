#pragma once
// The autoplay bot's walking: one drag per frame turns the seeker towards the next
// waypoint of a route and walks it there, slowing down for the last one, and notices when
// the seeker gets no closer (something the grid missed is in the way).
#include "engine/core/Math.h"

#include <cstddef>
#include <vector>

namespace engine {
class Engine;
}
namespace game {
class Character;
}

namespace app {

class Finger;

class RouteWalker {
public:
  enum class Status { Walking, Arrived, Stuck };

  // Starts a route of world points at game time `now`.
  void Start(std::vector<engine::Vec3> waypoints, const game::Character& seeker, float now);
  // This frame's drag towards the route's next point.
  Status Step(const engine::Engine& engine, const game::Character& seeker, Finger& finger, float now);

private:
  void ResetProgress(const game::Character& seeker, float now);

  std::vector<engine::Vec3> waypoints_;
  size_t waypoint_ = 0;
  float bestDistance_ = 0;
  float progressSince_ = 0;
};

}  // namespace app
