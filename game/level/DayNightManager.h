#pragma once
// Switches the lighting between day and night.
#include "game/core/QVBehaviour.h"

namespace game {

class DayNightManager : public QVBehaviour {
  HS_COMPONENT(DayNightManager)
public:
  static void Reflect(engine::Reflector<DayNightManager>& r);
};

}  // namespace game
