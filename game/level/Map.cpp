#include "game/level/Map.h"

namespace game {

void Map::Reflect(engine::Reflector<Map>& r) { QVBehaviour::Reflect(r); }

HS_REGISTER_COMPONENT(Map, 0)

}  // namespace game
