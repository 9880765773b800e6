#include "app/autoplay/AutoplayPlanner.h"

#include "app/autoplay/AutoplayRides.h"
#include "app/autoplay/AutoplaySight.h"

#include "engine/core/Layers.h"
#include "engine/core/Object.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/level/Kid.h"
#include "game/level/Map.h"
#include "game/level/Spot.h"
#include "game/seeker/Character.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace app {
namespace {

using engine::Vec2;
using engine::Vec3;

constexpr float kSeekerRadius = 0.4f;  // kept clear of walls: the body is thinner
constexpr float kCellSize = 0.15f;
constexpr float kMapMargin = 3.0f;     // grid beyond the outermost spot or kid
constexpr int kMaxStucksPerGoal = 3;

// The floor the seeker walks on from here: stairs leave it on their first or last step, a
// tread above the floor round it, so the lowest ground within a step's drop around it.
float FloorAround(const Vec3& at, uint32_t mask) {
  constexpr float kLook = 0.9f, kDrop = 0.6f;
  float floor = at.y;
  for (int i = 0; i < 8; ++i) {
    const float a = static_cast<float>(i) * 0.785398f;
    const Vec3 from = at + Vec3(std::sin(a) * kLook, 0.2f, std::cos(a) * kLook);
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(from, {0, -1, 0}, 0.2f + kDrop, mask, hit) && hit.point.y < floor)
      floor = hit.point.y;
  }
  return floor;
}

HuntPlan Failed(std::string why) {
  HuntPlan plan;
  plan.kind = HuntPlan::Kind::Failed;
  plan.failure = std::move(why);
  return plan;
}

}  // namespace

HuntPlanner::HuntPlanner() : tapMask_(TapMask()), obstacleMask_(~engine::Layers::Mask({"Player"})) {}

void HuntPlanner::Reset(int mapIndex) {
  mapIndex_ = mapIndex;
  grid_.reset();
  rebuilt_ = false;
  failedTaps_.clear();
  stucks_ = 0;
}

void HuntPlanner::EnsureGrid(const game::Map& map, const game::Character& seeker) {
  if (!grid_) BuildGrid(map, seeker);
}

void HuntPlanner::BuildGrid(const game::Map& map, const game::Character& seeker) {
  const Vec3 at = seeker.transform().position();
  Vec2 lo(at.x, at.z), hi = lo;
  auto extend = [&](const Vec3& p) {
    lo = glm::min(lo, Vec2(p.x, p.z));
    hi = glm::max(hi, Vec2(p.x, p.z));
  };
  for (const auto& spot : map._spots)
    if (spot) extend(spot->transform().position());
  for (const auto& kid : map.kidsInMap)
    if (kid) extend(kid->transform().position());
  grid_ = NavGrid::Build({.min = lo - Vec2(kMapMargin),
                          .max = hi + Vec2(kMapMargin),
                          .cellSize = kCellSize,
                          .floorY = FloorAround(at, obstacleMask_),
                          .agentRadius = kSeekerRadius,
                          .obstacleMask = obstacleMask_});
}

std::optional<NavCell> HuntPlanner::StartCell(const Vec3& at) const {
  const auto cell = grid_->CellAt(at);
  if (!cell || grid_->Walkable(*cell)) return cell;
  // On a stair's tread or hard by a wall: set off from the nearest place the seeker fits.
  constexpr int kRings = 8;
  for (int r = 1; r <= kRings; ++r)
    for (int dz = -r; dz <= r; ++dz)
      for (int dx = -r; dx <= r; ++dx) {
        if (std::max(std::abs(dx), std::abs(dz)) != r) continue;
        const NavCell c{cell->x + dx, cell->z + dz};
        if (grid_->Walkable(c)) return c;
      }
  return cell;
}

bool HuntPlanner::FailedBefore(const game::Kid* kid, const engine::Object* ride, NavCell cell) const {
  const float floorY = grid_->settings().floorY;
  return std::any_of(failedTaps_.begin(), failedTaps_.end(), [&](const HuntGoal& f) {
    return f.kid.get() == kid && f.ride.get() == ride && f.cell == cell && std::abs(f.floorY - floorY) <= kSameFloor;
  });
}

HuntPlan HuntPlanner::Route(HuntGoal goal, const Vec3& at, const std::vector<NavCell>& path) const {
  HuntPlan route;
  route.kind = HuntPlan::Kind::Route;
  goal.cell = path.back();
  goal.floorY = grid_->settings().floorY;
  route.goal = std::move(goal);
  route.waypoints = grid_->Simplify(at, path);
  return route;
}

std::vector<NavCell> HuntPlanner::TapPath(NavCell start, const std::vector<const engine::Object*>& targets, float slack,
                                          float eyeHeight, const game::Character& seeker,
                                          const std::function<bool(size_t, NavCell)>& failed, size_t& chosen) const {
  if (targets.empty()) return {};
  const float reach = seeker.MaxInteractionDistance();
  const auto tapsFrom = [&](NavCell cell) {
    const Vec3 centre = grid_->Center(cell);
    const Vec3 eye = centre + Vec3(0, eyeHeight, 0);
    for (size_t i = 0; i < targets.size(); ++i) {
      const Vec3 t = targets[i]->transform().position();
      if (glm::length(Vec2(t.x - centre.x, t.z - centre.z)) > reach + slack) continue;
      if (failed(i, cell) || !AimFrom(eye, *targets[i], seeker, tapMask_)) continue;
      chosen = i;
      return true;
    }
    return false;
  };
  return grid_->FindPath(start, tapsFrom);
}

HuntPlan HuntPlanner::PlanRide(const engine::Engine& engine, NavCell start, const game::Character& seeker,
                               float eyeHeight) {
  const std::vector<engine::Object*> rides = FloorChanges(engine, seeker.transform().position().y);
  const std::vector<const engine::Object*> targets(rides.begin(), rides.end());
  size_t chosen = 0;
  // A newel post or a lift's doors stand a little off the cell they are tapped from.
  const std::vector<NavCell> path = TapPath(start, targets, 1.0f, eyeHeight, seeker, [&](size_t i, NavCell cell) {
    return FailedBefore(nullptr, rides[i], cell);
  }, chosen);
  if (path.empty()) return {};
  return Route({.kid = {}, .ride = rides[chosen], .cell = {}}, seeker.transform().position(), path);
}

std::string HuntPlanner::Unreachable(const std::vector<game::Kid*>& hidden) const {
  std::ostringstream why;
  why << "map " << mapIndex_ << ": no walkable place from which a tap reaches";
  for (game::Kid* kid : hidden) why << " " << kid->object().name() << " (spot " << kid->kidSate.spotId << ")";
  return why.str();
}

HuntPlan HuntPlanner::Plan(const engine::Engine& engine, const game::Map& map, const game::Character& seeker) {
  const std::vector<game::Kid*> hidden = Hidden(map);
  if (hidden.empty()) return {};  // the last finds vanish, then the map declares the win
  const Vec3 at = seeker.transform().position();
  if (std::abs(at.y - grid_->settings().floorY) > kSameFloor) {  // stairs or a lift brought it here
    BuildGrid(map, seeker);
    rebuilt_ = false;
  }
  const auto start = StartCell(at);
  if (!start) return Failed("the seeker stands outside the walkable grid");
  const engine::Camera* camera = SeekerCamera();
  const float eyeHeight = camera ? camera->transform().position().y - at.y : 1.6f;

  // The nearest cell, in walking, from which some hidden kid can be tapped.
  std::vector<const engine::Object*> targets;
  for (const game::Kid* kid : hidden) targets.push_back(&kid->object());
  size_t chosen = 0;
  const std::vector<NavCell> path = TapPath(*start, targets, 0.5f, eyeHeight, seeker, [&](size_t i, NavCell cell) {
    return FailedBefore(hidden[i], nullptr, cell);
  }, chosen);
  if (path.empty()) {
    if (!rebuilt_) {  // found kids have gone and opened the way: look again once
      rebuilt_ = true;
      BuildGrid(map, seeker);
      return {};
    }
    // Nobody left to find on this floor: another floor, then.
    HuntPlan ride = PlanRide(engine, *start, seeker, eyeHeight);
    if (ride.kind == HuntPlan::Kind::Route) return ride;
    std::ostringstream where;
    where << Unreachable(hidden) << ", the seeker at (" << at.x << ", " << at.y << ", " << at.z << ")";
    return Failed(where.str());
  }
  rebuilt_ = false;
  return Route({.kid = hidden[chosen], .ride = {}, .cell = {}}, at, path);
}

void HuntPlanner::GiveUp(const HuntGoal& goal) { failedTaps_.push_back(goal); }

void HuntPlanner::Stuck(const HuntGoal& goal, const game::Character& seeker) {
  if (++stucks_ > kMaxStucksPerGoal) {
    failedTaps_.push_back(goal);
    stucks_ = 0;
  }
  const Vec3 at = seeker.transform().position();
  if (const auto ahead = grid_->CellAt(at + seeker.transform().forward() * (kSeekerRadius + kCellSize)))
    if (!(goal.cell == *ahead)) grid_->Block(*ahead);
}

}  // namespace app
