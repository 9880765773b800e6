// The game's query for a view of an object, for the screenshot gallery and testers: where
// the seeker can walk to and stand so that the object is in plain sight, in the upper part
// of the seeker's fixed-pitch view (the hands and the tools fill the lower part), with
// nothing between the eye and it, seen from the side it faces. It answers the walk there
// as waypoints; the caller walks them with drags, as a finger does.
#include "app/automation/Automation.h"
#include "app/automation/AutomationArgs.h"
#include "app/automation/AutomationObjects.h"
#include "app/autoplay/AutoplaySight.h"
#include "app/autoplay/NavGrid.h"

#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Object.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/core/Game.h"
#include "game/seeker/Character.h"
#include "game/seeker/Player.h"

#include <cmath>
#include <optional>

namespace app {
namespace {

using engine::Vec2;
using engine::Vec3;

constexpr float kCellSize = 0.15f;
constexpr float kSeekerRadius = 0.4f;
constexpr float kSightHeight = 0.25f;  // the object is looked at this far above its pivot (a dog's body)
constexpr float kClearance = 0.2f;     // the sight line may end this short of the point
// Where in the view the object may show, as a share of the half view above its centre: the
// hands and the tools held in them fill the view from a little below the centre down.
constexpr float kLowest = -0.2f;
constexpr float kHighest = 0.85f;

struct Vantage {
  NavCell cell;
  float score;
};

struct ViewRequest {
  const engine::Object* object = nullptr;
  Vec3 target;       // the point to see
  Vec3 facing;       // the object's horizontal forward
  float nearest = 2.0f;
  float farthest = 4.0f;
  float eyeHeight = 1.6f;
  float pitch = 0;   // degrees the camera looks down
  float band = 20;   // degrees from the view's centre to its top or bottom
  uint32_t mask = 0;
};

// How far above the view's centre the object shows from `eye`, as a share of the half view
// (1 at the top edge, -1 at the bottom); nullopt when something stands in between.
std::optional<float> SightFrom(const Vec3& eye, const ViewRequest& r) {
  const Vec3 d = r.target - eye;
  const float length = glm::length(d);
  if (length < 0.5f) return std::nullopt;
  // Clear when the ray meets nothing short of the point, or meets the object itself.
  engine::RaycastHit hit;
  const bool blocked = engine::Physics::Raycast(eye, d, length - kClearance, r.mask, hit) &&
                       !TapReaches(eye, r.target, length - kClearance, r.mask, *r.object);
  if (blocked) return std::nullopt;
  const float below = Degrees(std::atan2(-d.y, glm::length(Vec2(d.x, d.z))));
  return (r.pitch - below) / r.band;
}

// Scores a standing cell: the object high in the view and seen from its front is best.
std::optional<float> Score(const NavGrid& grid, NavCell cell, const ViewRequest& r) {
  const Vec3 floor = grid.Center(cell);
  const Vec3 away = floor - Vec3(r.target.x, floor.y, r.target.z);
  const float across = glm::length(away);
  if (across < r.nearest || across > r.farthest) return std::nullopt;
  const std::optional<float> height = SightFrom(floor + Vec3(0, r.eyeHeight, 0), r);
  // Much below the middle of the view the hands and the tools in them cover it.
  if (!height || *height < kLowest || *height > kHighest) return std::nullopt;
  const float frontal = glm::dot(away / across, r.facing);  // 1 straight in front
  return frontal + *height;
}

Json ViewPoint(Automation& driver, const Json& c) {
  std::string error;
  engine::Object* object = Target(driver.engine(), c, error);
  if (!object) return Automation::Error("view_point: " + error);
  ViewRequest request;
  double nearest = request.nearest, farthest = request.farthest;
  if (!ReadNumber(c, "nearest", nearest, error) || !ReadNumber(c, "farthest", farthest, error))
    return Automation::Error("view_point: " + error);
  if (nearest < 0 || farthest <= nearest) return Automation::Error("view_point: needs 0 <= nearest < farthest");
  const game::Game* g = game::QVBehaviour::GAME.get();
  game::Character* seeker = game::Seeker();
  engine::Camera* camera = SeekerCamera();
  if (!g || g->state() != game::Game::States::Playing || !seeker || !camera)
    return Automation::Error("view_point: the game is not playing a level");

  const Vec3 at = seeker->transform().position();
  const Vec3 pivot = object->transform().position();
  const Vec3 forward = object->transform().forward();
  request.object = object;
  request.target = pivot + Vec3(0, kSightHeight, 0);
  request.facing = glm::length(Vec2(forward.x, forward.z)) > 1e-3f ? glm::normalize(Vec3(forward.x, 0, forward.z))
                                                                    : Vec3(0, 0, 1);
  request.nearest = static_cast<float>(nearest);
  request.farthest = static_cast<float>(farthest);
  request.eyeHeight = camera->transform().position().y - at.y;
  request.pitch = Degrees(std::asin(std::clamp(-camera->transform().forward().y, -1.0f, 1.0f)));
  request.band = camera->fieldOfView / 2;
  request.mask = TapMask();

  const Vec2 lo = glm::min(Vec2(at.x, at.z), Vec2(pivot.x, pivot.z)) - Vec2(request.farthest + 1);
  const Vec2 hi = glm::max(Vec2(at.x, at.z), Vec2(pivot.x, pivot.z)) + Vec2(request.farthest + 1);
  const NavGrid grid = NavGrid::Build({.min = lo, .max = hi, .cellSize = kCellSize, .floorY = at.y,
                                       .agentRadius = kSeekerRadius,
                                       .obstacleMask = ~engine::Layers::Mask({"Player"})});
  const std::optional<NavCell> start = grid.CellAt(at);
  if (!start) return Automation::Error("view_point: the seeker stands off its own grid");
  // One flood from the seeker asks every reachable cell: the best view it reaches wins (the
  // best of all may lie in a pocket among furniture the seeker cannot walk into).
  std::optional<Vantage> best;
  grid.FindPath(*start, [&](NavCell cell) {
    if (const std::optional<float> score = Score(grid, cell, request); score && (!best || *score > best->score))
      best = Vantage{cell, *score};
    return false;
  });
  if (!best) return Automation::Error("view_point: no place the seeker can walk to has a clear view of \"" +
                                      object->Path() + "\"");
  const std::vector<NavCell> path = grid.FindPath(*start, best->cell);

  Json waypoints = Json::array();
  for (const Vec3& p : grid.Simplify(at, path)) waypoints.push_back({p.x, p.y, p.z});
  const Vec3 stand = grid.Center(best->cell);
  return Json{{"standAt", {stand.x, stand.y, stand.z}},
              {"waypoints", waypoints},
              {"yaw", YawOf(pivot - stand)},
              {"distance", glm::length(Vec2(pivot.x - stand.x, pivot.z - stand.z))}};
}

[[maybe_unused]] const bool registered =
    Automation::RegisterModule([](Automation& driver) { driver.AddCommand("view_point", ViewPoint); }, 0);

}  // namespace
}  // namespace app
