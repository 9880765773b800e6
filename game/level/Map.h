#pragma once
// The root component of a map scene.
#include "game/core/QVBehaviour.h"

namespace game {

class Map : public QVBehaviour {
  HS_COMPONENT(Map)
public:
  static void Reflect(engine::Reflector<Map>& r);
};

}  // namespace game
