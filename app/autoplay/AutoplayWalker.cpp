#include "app/autoplay/AutoplayWalker.h"

#include "app/autoplay/AutoplayFinger.h"
#include "app/autoplay/AutoplaySight.h"

#include "engine/core/Object.h"
#include "game/seeker/Character.h"

#include <algorithm>
#include <cmath>

namespace app {
namespace {

using engine::Vec2;
using engine::Vec3;

constexpr float kWaypointRadius = 0.3f;
constexpr float kGoalRadius = 0.12f;
constexpr float kWalkWithin = 20.0f;  // heading error below which the seeker walks
constexpr float kSlowDownDistance = 0.7f;
constexpr float kMinWalkRatio = 0.12f;
constexpr float kStuckSeconds = 1.5f;  // walking without getting closer this long
constexpr float kStuckProgress = 0.1f;

float FlatDistance(const Vec3& to) { return glm::length(Vec2(to.x, to.z)); }

}  // namespace

void RouteWalker::Start(std::vector<Vec3> waypoints, const game::Character& seeker, float now) {
  waypoints_ = std::move(waypoints);
  waypoint_ = 0;
  ResetProgress(seeker, now);
}

void RouteWalker::ResetProgress(const game::Character& seeker, float now) {
  progressSince_ = now;
  const Vec3 at = seeker.transform().position();
  bestDistance_ = waypoint_ < waypoints_.size() ? FlatDistance(waypoints_[waypoint_] - at) : 0;
}

RouteWalker::Status RouteWalker::Step(const engine::Engine& engine, const game::Character& seeker, Finger& finger,
                                      float now) {
  const Vec3 at = seeker.transform().position();
  while (waypoint_ < waypoints_.size()) {
    const bool last = waypoint_ + 1 == waypoints_.size();
    if (FlatDistance(waypoints_[waypoint_] - at) > (last ? kGoalRadius : kWaypointRadius)) break;
    ++waypoint_;
    ResetProgress(seeker, now);
  }
  if (waypoint_ >= waypoints_.size()) return Status::Arrived;

  const Vec3 to = waypoints_[waypoint_] - at;
  const float distance = FlatDistance(to);
  const float error = Wrap180(YawOf(to) - YawOf(seeker.transform().forward()));
  const bool last = waypoint_ + 1 == waypoints_.size();
  float ratio = 0;
  if (std::abs(error) < kWalkWithin) ratio = last ? std::clamp(distance / kSlowDownDistance, kMinWalkRatio, 1.0f) : 1.0f;
  finger.Steer(engine, error, ratio);

  // Getting no closer while walking: something the grid missed is in the way.
  if (distance < bestDistance_ - kStuckProgress) {
    bestDistance_ = distance;
    progressSince_ = now;
  } else if (now - progressSince_ > kStuckSeconds) {
    return Status::Stuck;
  }
  return Status::Walking;
}

}  // namespace app
