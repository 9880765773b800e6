#include "game/seeker/EyeCover.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "game/seeker/Character.h"

#include <algorithm>
#include <cmath>

namespace game {

void EyeCover::Reflect(engine::Reflector<EyeCover>& r) {
  QVBehaviour::Reflect(r);
  r.Field("_shade", &EyeCover::_shade)
      .Field("distance", &EyeCover::distance)
      .Field("reach", &EyeCover::reach)
      .Field("overscan", &EyeCover::overscan);
}

EyeCover::Placement EyeCover::PlaceFor(const engine::Camera& camera) const {
  // Half the shade's size per metre of depth; a corner lies `cornerPerMetre` from the
  // camera for each metre the shade is in front of it.
  const float halfHeight = std::tan(glm::radians(camera.fieldOfView) * 0.5f) * overscan;
  const engine::Vec2 half(halfHeight * camera.aspect(), halfHeight);
  const float cornerPerMetre = std::sqrt(1.0f + glm::dot(half, half));
  const float depth = std::min(distance, reach / cornerPerMetre);
  return {depth, half * (2.0f * depth)};
}

void EyeCover::Start() {
  camera_ = GetComponent<engine::Camera>();
  seeker_ = GetComponentInParent<Character>();
  if (!camera_) engine::Log::Error("EyeCover \"", object().name(), "\": not on a camera; the view is not covered");
  if (!_shade) engine::Log::Error("EyeCover \"", object().name(), "\": no _shade; the view is not covered");
  if (_shade) _shade->SetActive(false);
}

void EyeCover::LateUpdate() {
  engine::Object* shade = _shade.get();
  if (!shade) return;
  // Read after the frame's updates and delayed calls, so the shade is up on the very frame
  // play starts and gone on the frame the count ends.
  const Character* seeker = seeker_.get();
  const bool covered = seeker && seeker->EyesCovered() && camera_;
  if (shade->activeSelf() != covered) shade->SetActive(covered);
  if (covered) Fit(*camera_, *shade);
}

void EyeCover::Fit(const engine::Camera& camera, engine::Object& shade) const {
  // The shade is a child of the camera's object: its local frame is the camera's.
  engine::Transform& t = shade.transform();
  const Placement place = PlaceFor(camera);
  const engine::Vec3 scale(place.size.x, place.size.y, 1);
  const engine::Vec3 position(0, 0, place.depth);
  if (t.localPosition() != position) t.SetLocalPosition(position);
  if (t.localRotation() != engine::Quat(1, 0, 0, 0)) t.SetLocalRotation(engine::Quat(1, 0, 0, 0));
  if (t.localScale() != scale) t.SetLocalScale(scale);
}

HS_REGISTER_COMPONENT(EyeCover, 0)

}  // namespace game
