/*
 * Registers the skin component and exposes its label to reflection.
 */
#include "game/level/Skin.h"

namespace game {

void Skin::Reflect(engine::Reflector<Skin>& r) {
  QVBehaviour::Reflect(r);
  r.Field("label", &Skin::label);
}

HS_REGISTER_COMPONENT(Skin, 0)

}  // namespace game
