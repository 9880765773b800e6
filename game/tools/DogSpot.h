#pragma once
// Where the dog stands for one hiding place: a child (or deeper) of a Spot; the dog faces
// that spot's object.
#include "game/core/QVBehaviour.h"

namespace game {

class DogSpot : public QVBehaviour {
  HS_COMPONENT(DogSpot)
public:
  static void Reflect(engine::Reflector<DogSpot>& r) { QVBehaviour::Reflect(r); }
};

}  // namespace game
