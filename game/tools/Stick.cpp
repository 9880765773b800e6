#include "game/tools/Stick.h"

#include "engine/anim/Animator.h"
#include "game/core/HubCalls.h"
#include "game/level/Kid.h"
#include "game/seeker/Character.h"
#include "game/seeker/Player.h"
#include "game/tools/NearestKid.h"

#include <algorithm>
#include <cmath>

namespace game {
void Stick::Reflect(engine::Reflector<Stick>& r) {
  Item::Reflect(r);
  r.Field("_Ireward", &Stick::_Ireward).Field("_isBonus", &Stick::_isBonus);
}

void Stick::Awake() {
  Item::Awake();
  if (!_isBonus) object().SetActive(false);
}

void Stick::Start() { _anim = GetComponent<engine::Animator>(); }

void Stick::Update() {
  if (hub::AdOnScreen()) return;
  const Character* seeker = Seeker();
  if (seeker && seeker->HaveStick()) FindKid();
}

void Stick::Enable(bool enable) { object().SetActive(enable); }

void Stick::Use() {
  if (Character* seeker = Seeker()) seeker->GetStick();
  _isBonus = true;
}

void Stick::OnClick(const engine::RaycastHit&) {
  hub::IfRewarded([self = engine::Ref<Stick>(this)] {
    // The stick may be gone by the time the reward comes; the ref is then empty.
    if (!self) return;
    self->Enable(false);
    if (Character* seeker = Seeker()) seeker->GetStick();
  });
}

// 0 degrees gives 5, and 30 or -30 gives 2.5. The min caps the ratio at 1, so 90 gives 0 and not a
// negative speed.
float Stick::SpeedForAngle(float angle) { return kMaxSpeed * (1.0f - std::min(std::abs(angle) / kStillAngle, 1.0f)); }

void Stick::FindKid() {
  const Character* seeker = Seeker();
  if (!seeker) return;
  CollectKids(kids_);
  const Kid* kid = NearestKid(kids_, seeker->transform().position());
  // With no kid to point at, the animator keeps its last speed.
  if (!kid) return;
  const engine::Vec3 d = NormalizedOrZero(kid->transform().position() - seeker->transform().position());
  const float a = engine::math::SignedAngle(seeker->transform().forward(), d, engine::math::kUp);
  if (engine::Animator* anim = _anim.get()) anim->SetSpeed(SpeedForAngle(a));
}

HS_REGISTER_COMPONENT(Stick, 0)

}  // namespace game
