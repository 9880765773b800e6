#pragma once
// The catalogue of kid models and hand skins; registry slot RESOURCESMANAGER.
#include "game/core/QVBehaviour.h"

namespace game {

class ResourcesManager : public QVBehaviour {
  HS_COMPONENT(ResourcesManager)
public:
  static void Reflect(engine::Reflector<ResourcesManager>& r);
};

}  // namespace game
