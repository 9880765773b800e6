#include "game/level/DayNightManager.h"

namespace game {

void DayNightManager::Reflect(engine::Reflector<DayNightManager>& r) { QVBehaviour::Reflect(r); }

HS_REGISTER_COMPONENT(DayNightManager, 0)

}  // namespace game
