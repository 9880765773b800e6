/*
 * Turns one tap into a tap on both doors by passing the hit to each door's OnClick, so a door's
 * own isEnabled check and closing delay still apply. Missing doors are skipped.
 */
#include "game/seeker/Furniture.h"

#include "engine/core/Object.h"
#include "game/seeker/Door.h"
#include "game/seeker/PropParts.h"

namespace game {

void Furniture::Reflect(engine::Reflector<Furniture>& r) {
  QVBehaviour::Reflect(r);
  r.Field("leftDoor", &Furniture::leftDoor).Field("rightDoor", &Furniture::rightDoor).Field("icon", &Furniture::icon);
}

void Furniture::OnClick(const engine::RaycastHit& clickInfo) {
  props::EnableOwnCollider(*this, false);
  if (Door* d = leftDoor.get()) d->OnClick(clickInfo);
  if (Door* d = rightDoor.get()) d->OnClick(clickInfo);
  if (engine::Object* i = icon.get()) i->SetActive(false);
}

HS_REGISTER_COMPONENT(Furniture, 0)

}  // namespace game
