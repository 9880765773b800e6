/*
 * Gives the wagon a single roll: Start freezes the animator, a tap while isEnabled is set calls
 * Activate, and the end of the tween freezes the animator again. Activate clears isEnabled at
 * once, so taps during or after the roll do nothing.
 */
#include "game/seeker/Wagon.h"

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Tween.h"
#include "game/core/SoundEffects.h"
#include "game/seeker/PropParts.h"

namespace game {

void Wagon::Reflect(engine::Reflector<Wagon>& r) {
  QVBehaviour::Reflect(r);
  r.Field("animator", &Wagon::animator)
      .Field("isEnabled", &Wagon::isEnabled)
      .Field("moveDistance", &Wagon::moveDistance)
      .Field("timeToMove", &Wagon::timeToMove)
      .Field("canvasInteraction", &Wagon::canvasInteraction);
}

void Wagon::Start() { SetAnimationSpeed(0); }

void Wagon::OnClick(const engine::RaycastHit&) {
  if (isEnabled) Activate();
}

void Wagon::Activate() {
  SetAnimationSpeed(1);
  isEnabled = false;
  if (engine::Object* hint = canvasInteraction.get()) hint->SetActive(false);
  // The target is fixed in world space at the tap.
  const engine::Vec3 to = transform().position() + transform().right() * moveDistance;
  engine::Ref<Wagon> self(this);
  // The wagon may be gone before the tween completes, so the callback checks a Ref.
  engine::tween::Move(transform(), to, timeToMove).OnComplete([self] {
    if (Wagon* wagon = self.get()) wagon->SetAnimationSpeed(0);
  });
  props::PlayVariedEffect(effect::Door);
}

void Wagon::SetAnimationSpeed(float speed) {
  if (engine::Animator* a = animator.get()) a->SetSpeed(speed);
}

HS_REGISTER_COMPONENT(Wagon, 0)

}  // namespace game
