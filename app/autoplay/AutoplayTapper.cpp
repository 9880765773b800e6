#include "app/autoplay/AutoplayTapper.h"

#include "app/autoplay/AutoplayFinger.h"
#include "app/autoplay/AutoplaySight.h"

#include "engine/core/Object.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "game/seeker/Character.h"

#include <algorithm>
#include <cmath>

namespace app {
namespace {

using engine::Vec2;
using engine::Vec3;

constexpr float kAimTolerance = 0.7f;  // degrees of yaw
constexpr float kAimSeconds = 2.0f;    // turning onto a kid longer than this gives it up
constexpr float kTapWait = 0.6f;       // a hit kid is marked found within this

bool Below(const engine::Object* o, const engine::Object& target) {
  for (; o; o = o->parent())
    if (o == &target) return true;
  return false;
}

}  // namespace

KidTapper::KidTapper() : tapMask_(TapMask()) {}

KidTapper::Status KidTapper::Aim(const engine::Engine& engine, const engine::Object* target,
                                 const game::Character& seeker, Finger& finger, float now) {
  engine::Camera* camera = SeekerCamera();
  if (!target || !camera) return Status::Replan;
  const Vec3 eye = camera->transform().position();
  const auto aim = AimFrom(eye, *target, seeker, tapMask_);
  if (!aim) return Status::GiveUp;
  const float error = Wrap180(YawOf(*aim - eye) - YawOf(camera->transform().forward()));
  if (std::abs(error) > kAimTolerance) {
    if (now - aimStart_ > kAimSeconds) return Status::GiveUp;
    finger.Steer(engine, error, 0);
    return Status::Busy;
  }
  if (finger.down()) {  // lift the turning finger first; the seeker stops
    finger.Up();
    return Status::Busy;
  }
  // The point on screen whose ray from the camera reaches the kid, off the buttons.
  const std::vector<engine::Rect> buttons = ButtonRects(engine);
  const float w = static_cast<float>(engine::Screen::width());
  const float h = static_cast<float>(engine::Screen::height());
  std::vector<Vec3> points = AimPoints(*target);
  points.insert(points.begin(), *aim);
  for (const Vec3& p : points) {
    const Vec3 s = camera->WorldToScreenPoint(p);
    const Vec2 pixel(s.x, s.y);
    if (s.z <= 0 || pixel.x < 1 || pixel.y < 1 || pixel.x > w - 1 || pixel.y > h - 1) continue;
    if (std::any_of(buttons.begin(), buttons.end(), [&](const engine::Rect& r) { return r.Contains(pixel); })) continue;
    const engine::Ray ray = camera->ScreenPointToRay(pixel);
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray.origin, ray.direction, seeker.MaxInteractionDistance(), tapMask_, hit)) continue;
    if (!Below(hit.object.get(), *target)) continue;
    finger.Tap(pixel);
    tapAt_ = now;
    return Status::Tapped;
  }
  return Status::GiveUp;
}

KidTapper::Status KidTapper::Confirm(bool done, float now) const {
  if (done) return Status::Found;
  return now - tapAt_ > kTapWait ? Status::GiveUp : Status::Busy;
}

}  // namespace app
