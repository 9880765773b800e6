#include "app/AutoplayPlanner.h"

#include "app/AutoplaySight.h"

#include "engine/core/Layers.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "game/level/Kid.h"
#include "game/level/Map.h"
#include "game/level/Spot.h"
#include "game/seeker/Character.h"

#include <algorithm>
#include <sstream>

namespace app {
namespace {

using engine::Vec2;
using engine::Vec3;

constexpr float kSeekerRadius = 0.4f;  // kept clear of walls: the body is thinner
constexpr float kCellSize = 0.25f;
constexpr float kMapMargin = 3.0f;     // grid beyond the outermost spot or kid
// The stop after this many gives the goal up, so the fourth one does.
constexpr int kMaxStucksPerGoal = 3;

HuntPlan Failed(std::string why) {
  HuntPlan plan;
  plan.kind = HuntPlan::Kind::Failed;
  plan.failure = std::move(why);
  return plan;
}

}  // namespace

HuntPlanner::HuntPlanner() : tapMask_(TapMask()), obstacleMask_(~engine::Layers::Mask({"Player"})) {}

// Cells and failed goals only mean something on the map they came from, so both go; the empty grid
// makes the next EnsureGrid build a new one.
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
                          .floorY = at.y,
                          .agentRadius = kSeekerRadius,
                          .obstacleMask = obstacleMask_});
}

bool HuntPlanner::FailedBefore(const game::Kid& kid, NavCell cell) const {
  return std::any_of(failedTaps_.begin(), failedTaps_.end(),
                     [&](const HuntGoal& f) { return f.kid.get() == &kid && f.cell == cell; });
}

std::string HuntPlanner::Unreachable(const std::vector<game::Kid*>& hidden) const {
  std::ostringstream why;
  why << "map " << mapIndex_ << ": no walkable place from which a tap reaches";
  for (game::Kid* kid : hidden) why << " " << kid->object().name() << " (spot " << kid->kidSate.spotId << ")";
  return why.str();
}

HuntPlan HuntPlanner::Plan(const game::Map& map, const game::Character& seeker) {
  const std::vector<game::Kid*> hidden = Hidden(map);
  if (hidden.empty()) return {};  // the last finds vanish, then the map declares the win
  const Vec3 at = seeker.transform().position();
  const auto start = grid_->CellAt(at);
  if (!start) return Failed("the seeker stands outside the walkable grid");
  const engine::Camera* camera = SeekerCamera();
  const float eyeHeight = camera ? camera->transform().position().y - at.y : 1.6f;
  const float reach = seeker.MaxInteractionDistance();

  // The nearest cell, in walking, from which some hidden kid can be tapped.
  game::Kid* chosen = nullptr;
  const auto tapsFrom = [&](NavCell cell) {
    const Vec3 centre = grid_->Center(cell);
    const Vec3 eye = centre + Vec3(0, eyeHeight, 0);
    for (game::Kid* kid : hidden) {
      const Vec3 k = kid->transform().position();
      if (glm::length(Vec2(k.x - centre.x, k.z - centre.z)) > reach + 0.5f) continue;
      if (FailedBefore(*kid, cell) || !AimFrom(eye, *kid, seeker, tapMask_)) continue;
      chosen = kid;
      return true;
    }
    return false;
  };
  const std::vector<NavCell> path = grid_->FindPath(*start, tapsFrom);
  if (path.empty()) {
    if (!rebuilt_) {  // found kids have gone and opened the way: look again once
      rebuilt_ = true;
      BuildGrid(map, seeker);
      return {};
    }
    return Failed(Unreachable(hidden));
  }
  rebuilt_ = false;
  HuntPlan route;
  route.kind = HuntPlan::Kind::Route;
  route.goal = {chosen, path.back()};
  route.waypoints = grid_->Simplify(at, path);
  return route;
}

void HuntPlanner::GiveUp(const HuntGoal& goal) { failedTaps_.push_back(goal); }

void HuntPlanner::Stuck(const HuntGoal& goal, const game::Character& seeker) {
  // The goal is recorded as failed and the count starts afresh for whatever is planned next.
  if (++stucks_ > kMaxStucksPerGoal) {
    failedTaps_.push_back(goal);
    stucks_ = 0;
  }
  const Vec3 at = seeker.transform().position();
  // Looks 0.55 units ahead, the body's radius plus one cell, to mark what is probably in the way.
  // The goal's own cell is spared, since blocking it would cut off the place the route leads to.
  if (const auto ahead = grid_->CellAt(at + seeker.transform().forward() * (kSeekerRadius + kCellSize)))
    if (!(goal.cell == *ahead)) grid_->Block(*ahead);
}

}  // namespace app
