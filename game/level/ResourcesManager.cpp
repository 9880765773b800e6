#include "game/level/ResourcesManager.h"

namespace game {

void ResourcesManager::Reflect(engine::Reflector<ResourcesManager>& r) { QVBehaviour::Reflect(r); }

HS_REGISTER_COMPONENT(ResourcesManager, -1)

}  // namespace game
