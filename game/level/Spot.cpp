/*
 * Registers the hiding spot and exposes its posture and occupancy to reflection.
 */
#include "game/level/Spot.h"

namespace game {

void Spot::Reflect(engine::Reflector<Spot>& r) {
  QVBehaviour::Reflect(r);
  r.Field("hide", &Spot::hide).Field("occupied", &Spot::occupied);
}

HS_REGISTER_COMPONENT(Spot, 0)

}  // namespace game
