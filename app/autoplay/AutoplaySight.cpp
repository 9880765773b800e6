#include "app/autoplay/AutoplaySight.h"

#include "app/autoplay/NavGrid.h"

#include "engine/core/Layers.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "game/core/Cam.h"
#include "game/core/QVBehaviour.h"
#include "game/level/Kid.h"
#include "game/level/Map.h"
#include "game/seeker/Character.h"
#include "game/seeker/Player.h"

#include <algorithm>
#include <cmath>

namespace app {

using engine::Vec2;
using engine::Vec3;

namespace {
constexpr float kReachMargin = 0.15f;  // a tap aims this much short of the ray's length
constexpr float kFovMargin = 4.0f;     // degrees kept from the top and bottom of the view
}  // namespace

game::Player* ThePlayer() { return game::QVBehaviour::PLAYER.get(); }

engine::Camera* SeekerCamera() {
  game::Cam* cam = game::QVBehaviour::CAM.get();
  return cam ? cam->qvCamera.get() : nullptr;
}

float Degrees(float radians) { return radians * 57.2957795f; }

float Wrap180(float degrees) {
  degrees = std::fmod(degrees + 180.0f, 360.0f);
  if (degrees < 0) degrees += 360.0f;
  return degrees - 180.0f;
}

float YawOf(const Vec3& direction) { return Degrees(std::atan2(direction.x, direction.z)); }

uint32_t TapMask() { return ~engine::Layers::Mask({"Player", "InteractIgnored"}); }

std::vector<Vec3> AimPoints(const engine::Object& target) {
  std::vector<Vec3> points;
  for (const engine::Collider* c : target.GetComponentsInChildren<engine::Collider>()) {
    if (c->isTrigger()) continue;
    const engine::ColliderShape shape = c->shape();
    const engine::Transform& t = c->transform();
    points.push_back(t.TransformPoint(c->center()));
    if (shape.kind != engine::ColliderShape::Kind::Capsule) continue;
    Vec3 axis(0);
    axis[shape.axis] = std::max(0.0f, shape.height / 2 - shape.radius);
    for (float f : {0.5f, -0.5f, 1.0f, -1.0f}) points.push_back(t.TransformPoint(c->center() + axis * f));
  }
  return points;
}

std::optional<Vec3> AimFrom(const Vec3& eye, const engine::Object& target, const game::Character& seeker,
                            uint32_t tapMask) {
  const engine::Camera* camera = SeekerCamera();
  if (!camera) return std::nullopt;
  const float pitch = Degrees(std::asin(std::clamp(-camera->transform().forward().y, -1.0f, 1.0f)));
  const float band = camera->fieldOfView / 2 - kFovMargin;
  const float reach = seeker.MaxInteractionDistance() - kReachMargin;
  for (const Vec3& aim : AimPoints(target)) {
    const Vec3 d = aim - eye;
    const float across = glm::length(Vec2(d.x, d.z));
    if (across < 0.25f) continue;
    const float below = Degrees(std::atan2(-d.y, across));
    if (std::abs(below - pitch) > band) continue;
    if (TapReaches(eye, aim, reach, tapMask, target)) return aim;
  }
  return std::nullopt;
}

int CountFound(const game::Map& map) {
  return static_cast<int>(std::count_if(map.KidSates().begin(), map.KidSates().end(),
                                        [](const game::KidSate& s) { return s.haveBeenFound; }));
}

std::vector<game::Kid*> Hidden(const game::Map& map) {
  std::vector<game::Kid*> out;
  for (const auto& ref : map.kidsInMap)
    if (game::Kid* k = ref.get(); k && !k->kidSate.haveBeenFound && k->_isHidden) out.push_back(k);
  return out;
}

}  // namespace app
