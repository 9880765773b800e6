/*
 * Runs a one-time dismantling as a chain of tweens. A tap sets the open flag and starts a turn and
 * a move for each screw; the end of a move calls ScrewOut, which hands that screw to physics.
 * Screw 0 also releases the panel and starts the swinging part. The three lists are matched by
 * index.
 */
#include "game/seeker/Demontable.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Tween.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/SoundEffects.h"
#include "game/seeker/PropParts.h"

namespace game {

namespace {
// Hands a still object over to physics. Returns null when the object or its body is missing, so
// the caller can chain a force onto the result.
engine::Rigidbody* Drop(engine::Object* o) {
  engine::Rigidbody* body = o ? o->GetComponent<engine::Rigidbody>() : nullptr;
  if (!body) return nullptr;
  body->SetKinematic(false);
  body->SetUseGravity(true);
  return body;
}
}  // namespace

void Demontable::Reflect(engine::Reflector<Demontable>& r) {
  QVBehaviour::Reflect(r);
  r.Field("screws", &Demontable::screws)
      .Field("swrewEndPos", &Demontable::swrewEndPos)
      .Field("speed", &Demontable::speed)
      .Field("door", &Demontable::door)
      .Field("open", &Demontable::open)
      .Field("frigo", &Demontable::frigo)
      .Field("rot", &Demontable::rot);
}

void Demontable::OnClick(const engine::RaycastHit&) {
  if (!open) DoOnClick();
}

void Demontable::DoOnClick() {
  // Set before the tweens start, so a second tap during the unscrewing is ignored by OnClick.
  open = true;
  props::PlayVariedEffect(effect::Dismantle);
  props::ShowHint(*this, false);
  for (size_t i = 0; i < screws.size(); ++i) OnDemontable(i);
}

void Demontable::OnDemontable(size_t i) {
  engine::Object* screw = screws[i].get();
  const engine::Object* end = i < swrewEndPos.size() ? swrewEndPos[i].get() : nullptr;
  if (!screw || !end || i >= speed.size()) {
    engine::Log::Warning("Demontable \"", object().name(), "\": screw ", i, " has no end place or time");
    return;
  }
  // The turns share the time of the move, so both end together: with a time of 2, each of the 4
  // turns takes 0.5 s.
  const float time = speed[i];
  engine::tween::RotateLocal(screw->transform(), rot, time / kTurns)
      .SetEase(engine::Ease::Linear)
      .SetLoops(kTurns, engine::LoopType::Incremental);
  engine::Ref<Demontable> self(this);
  engine::tween::Move(screw->transform(), end->transform().position(), time).OnComplete([self, i] {
    if (Demontable* d = self.get()) d->ScrewOut(i);
  });
}

void Demontable::ScrewOut(size_t i) {
  Drop(screws[i].get());
  // The other screws only drop. The time of screw 0 therefore decides when the panel falls, even
  // if slower screws are still turning.
  if (i != 0) return;
  if (engine::Rigidbody* panel = Drop(door.get())) panel->AddForce(kPanelForce, engine::ForceMode::Force);
  if (engine::Object* swing = frigo.get()) engine::tween::RotateLocal(swing->transform(), kSwingOpen, kSwingTime);
}

HS_REGISTER_COMPONENT(Demontable, 0)

}  // namespace game
