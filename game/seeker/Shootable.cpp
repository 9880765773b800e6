#include "game/seeker/Shootable.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Tween.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/SoundEffects.h"
#include "game/seeker/Character.h"
#include "game/seeker/Player.h"
#include "game/seeker/PropParts.h"

#include <algorithm>

namespace game {

void Shootable::Reflect(engine::Reflector<Shootable>& r) {
  QVBehaviour::Reflect(r);
  r.Field("shot", &Shootable::shot);
}

void Shootable::Start() {
  // Emptied first so that a repeated Start would not list a body twice and push it twice.
  _rigidbodies.clear();
  for (engine::Rigidbody* body : object().GetComponentsInChildren<engine::Rigidbody>(/*includeInactive=*/true))
    _rigidbodies.emplace_back(body);
}

void Shootable::OnClick(const engine::RaycastHit&) {
  if (!shot) DoOnClick();
}

void Shootable::DoOnClick() {
  shot = true;
  props::ShowHint(*this, false);
  OnShoot();
}

void Shootable::OnShoot() {
  if (engine::Collider* own = props::OwnCollider(*this)) engine().Destroy(own);
  props::PlayVariedEffect(effect::Shot);
  const Character* seeker = Seeker();
  const engine::Vec3 away = seeker ? seeker->transform().forward() : transform().forward();
  const float step = engine().clock().fixedDeltaTime();
  for (auto& ref : _rigidbodies) {
    engine::Rigidbody* body = ref.get();
    if (!body) continue;
    body->SetKinematic(false);
    body->SetUseGravity(true);
    // The push acts for one physics step; the speed it gives is capped, so a light piece
    // is knocked over rather than shot through the walls.
    const float speed = std::min(kPush * step / body->mass(), kMaxThrowSpeed);
    body->AddForce(away * speed, engine::ForceMode::VelocityChange);
    engine::tween::Scale(body->transform(), engine::Vec3(kShrunkScale), kShrinkTime).SetEase(engine::Ease::InBounce);
  }
}

HS_REGISTER_COMPONENT(Shootable, 0)

}  // namespace game
