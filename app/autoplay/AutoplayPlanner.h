#pragma once
// The autoplay bot's planning: a walkable grid of the seeker's floor, and the nearest place
// on it from which a tap reaches a hidden kid; when no kid can be reached there, the nearest
// place from which a tap takes the seeker to another floor (stairs, a lift). It remembers
// the places whose tap failed, so a target is next sought from somewhere else.
#include "app/autoplay/NavGrid.h"

#include "engine/core/Ref.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Engine;
class Object;
}  // namespace engine
namespace game {
class Character;
class Kid;
class Map;
}  // namespace game

namespace app {

// A kid to tap, or a way to another floor (`ride`), and the cell to tap it from.
struct HuntGoal {
  engine::Ref<game::Kid> kid;
  engine::Ref<engine::Object> ride;
  NavCell cell;
  // The floor the cell lies on: each floor's grid numbers its cells alike, so a tap that
  // failed downstairs says nothing of the cell above it.
  float floorY = 0;
};

// What a plan came to: a route to walk, nothing yet (wait a frame), or why no kid can be
// reached.
struct HuntPlan {
  enum class Kind { Wait, Route, Failed };
  Kind kind = Kind::Wait;
  HuntGoal goal;
  std::vector<engine::Vec3> waypoints;  // world points to walk to, in order
  std::string failure;
};

class HuntPlanner {
public:
  HuntPlanner();

  // Forgets the last level's grid and failures; `mapIndex` names the map in messages.
  void Reset(int mapIndex);
  // Builds the grid on the first frame of play, when the seeker stands on the floor.
  void EnsureGrid(const game::Map& map, const game::Character& seeker);
  HuntPlan Plan(const engine::Engine& engine, const game::Map& map, const game::Character& seeker);

  // A tap at `goal` did not find its kid: plan from elsewhere.
  void GiveUp(const HuntGoal& goal);
  // Walking to `goal` got no closer: blocks the cell ahead of the seeker, and gives the goal
  // up after a few such stops.
  void Stuck(const HuntGoal& goal, const game::Character& seeker);
  // A kid was found: the stops on the way to it are forgiven.
  void KidFound() { stucks_ = 0; }

private:
  void BuildGrid(const game::Map& map, const game::Character& seeker);
  // The seeker's cell, or the nearest walkable one when it stands where it does not fit.
  std::optional<NavCell> StartCell(const engine::Vec3& at) const;
  bool FailedBefore(const game::Kid* kid, const engine::Object* ride, NavCell cell) const;
  // The nearest place from which a tap on stairs or a lift leaves this floor.
  HuntPlan PlanRide(const engine::Engine& engine, NavCell start, const game::Character& seeker, float eyeHeight);
  // The nearest cell, in walking, from which a tap reaches one of `targets` (standing within
  // the tap's reach plus `slack` of it, across); `chosen` is the target's index.
  std::vector<NavCell> TapPath(NavCell start, const std::vector<const engine::Object*>& targets, float slack,
                               float eyeHeight, const game::Character& seeker,
                               const std::function<bool(size_t, NavCell)>& failed, size_t& chosen) const;
  HuntPlan Route(HuntGoal goal, const engine::Vec3& at, const std::vector<NavCell>& path) const;
  std::string Unreachable(const std::vector<game::Kid*>& hidden) const;

  uint32_t tapMask_ = 0;
  uint32_t obstacleMask_ = 0;
  int mapIndex_ = -1;
  std::optional<NavGrid> grid_;
  bool rebuilt_ = false;
  std::vector<HuntGoal> failedTaps_;
  int stucks_ = 0;
};

}  // namespace app
