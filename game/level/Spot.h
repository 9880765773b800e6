#pragma once
// A place in a map where one kid can hide, and the posture it takes there.
#include "game/core/QVBehaviour.h"

#include <cstdint>

namespace game {

class Spot : public QVBehaviour {
  HS_COMPONENT(Spot)
public:
  // Passed unchanged to the kid's animation as the integer "Hide".
  enum class HideType : int32_t { StandUp = 0, Crouch = 1, Lengthen = 2, LengthenBack = 3 };

  HideType hide = HideType::StandUp;
  // True while a kid is assigned to the spot.
  bool occupied = false;

  static void Reflect(engine::Reflector<Spot>& r);
};

}  // namespace game
