#include "game/tools/DogSpot.h"

namespace game {

HS_REGISTER_COMPONENT(DogSpot, 0)

}  // namespace game
