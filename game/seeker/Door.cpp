/*
 * Swings a leaf to its open angles on a tap and back after a delay. Awake stores the closed angles
 * and settles which object turns, and both swings depend on that. The collider goes off in
 * Activate and comes back only when the closing swing has finished.
 */
#include "game/seeker/Door.h"

#include "engine/core/Object.h"
#include "engine/core/Tween.h"
#include "game/core/SoundEffects.h"
#include "game/seeker/PropParts.h"

#include <cmath>

namespace game {

namespace {
// Brings an angle into one turn. fmod keeps the sign, so negative results are shifted: -90 becomes
// 270, while 450 becomes 90.
float Wrap360(float degrees) {
  degrees = std::fmod(degrees, 360.0f);
  return degrees < 0 ? degrees + 360.0f : degrees;
}
}  // namespace

void Door::Reflect(engine::Reflector<Door>& r) {
  QVBehaviour::Reflect(r);
  r.Field("endRot", &Door::endRot)
      .Field("timeBeforeReset", &Door::timeBeforeReset)
      .Field("isEnabled", &Door::isEnabled)
      .Field("gToRotate", &Door::gToRotate);
}

void Door::Awake() {
  QVBehaviour::Awake();
  const engine::Vec3 e = transform().eulerAngles();
  _initialRot = {Wrap360(e.x), Wrap360(e.y), Wrap360(e.z)};
  if (!gToRotate) gToRotate = &object();
}

void Door::Start() { props::ShowHint(*this, isEnabled); }

void Door::OnClick(const engine::RaycastHit&) {
  if (!isEnabled) return;
  Activate();
  // With a delay of 0 or less nothing calls Deactivate from here, so the collider stays off and
  // the door takes one tap.
  if (timeBeforeReset > 0) InvokeCallback(timeBeforeReset, [this] { Deactivate(); });
}

void Door::Activate() {
  props::EnableOwnCollider(*this, false);
  if (engine::Object* leaf = gToRotate.get()) engine::tween::RotateLocal(leaf->transform(), endRot, kSwingTime);
  props::PlayVariedEffect(effect::Door);
}

void Door::Deactivate() {
  engine::Object* leaf = gToRotate.get();
  if (!leaf) return;
  engine::Ref<Door> self(this);
  engine::tween::RotateLocal(leaf->transform(), _initialRot, kSwingTime).OnComplete([self] {
    if (Door* door = self.get()) props::EnableOwnCollider(*door, true);
  });
}

HS_REGISTER_COMPONENT(Door, 0)

}  // namespace game
