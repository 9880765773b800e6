/*
 * Answers a tap with a sound, hides the prop's hint, fires its animation trigger and disables the
 * box collider. OnClick ignores the hit details and forwards to DoOnClick, which skips the
 * animation or the collider when the prop has none.
 */
#include "game/seeker/Animated.h"

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/physics/BoxCollider.h"
#include "game/core/SoundEffects.h"
#include "game/seeker/PropParts.h"

namespace game {

void Animated::Reflect(engine::Reflector<Animated>& r) { QVBehaviour::Reflect(r); }

void Animated::Start() { animator = GetComponentInChildren<engine::Animator>(/*includeInactive=*/true); }

void Animated::OnClick(const engine::RaycastHit&) { DoOnClick(); }

void Animated::DoOnClick() {
  props::PlayVariedEffect(effect::Shot);
  props::ShowHint(*this, false);
  if (engine::Animator* a = animator.get()) a->SetTrigger("action");
  if (auto* box = GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
}

HS_REGISTER_COMPONENT(Animated, 0)

}  // namespace game
