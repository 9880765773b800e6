/*
 * Grows a trigger volume to `size` and marks the kids that enter it. Start sets the growth and the
 * lifetime going; OnTriggerEnter adds the outline and leaves its removal to a timer on the kid.
 */
#include "game/tools/BonusZone.h"

#include "engine/core/Engine.h"
#include "engine/render/OutlineMarker.h"
#include "engine/core/Tween.h"
#include "game/core/Game.h"
#include "game/level/Kid.h"

namespace game {

void BonusZone::Reflect(engine::Reflector<BonusZone>& r) {
  QVBehaviour::Reflect(r);
  r.Field("size", &BonusZone::size);
}

void BonusZone::Start() {
  if (Game* g = game(); g && g->trash) object().SetParent(g->trash.get(), /*keepWorldPose=*/true);
  engine::tween::Scale(transform(), size, kGrowTime).SetEase(engine::Ease::InBounce);
  col = {1, 0, 0, 1};
  // This does not cut outlines short: a kid entering at 3.0 s stays marked until about 6.0 s.
  InvokeCallback(kLifetime, [this] { engine().Destroy(&object()); });
}

void BonusZone::OnTriggerEnter(engine::Component& other) {
  // The collider may sit on a child object of the kid.
  Kid* kid = other.object().GetComponentInParent<Kid>();
  if (!kid) return;
  auto& outline = kid->object().AddComponent<engine::OutlineMarker>();
  outline.overlay = true;
  outline.ConstantOn(col);
  // The kid keeps its outline after the zone has gone: the removal is the kid's own.
  kid->Invoke(kOutlineTime, [marker = engine::Ref<engine::OutlineMarker>(&outline)] {
    if (engine::OutlineMarker* m = marker.get()) engine::Engine::Get().Destroy(m);
  });
}

HS_REGISTER_COMPONENT(BonusZone, 0)

}  // namespace game
