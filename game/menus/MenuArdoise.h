#pragma once
#include "game/core/AMenu.h"

namespace game {

class MenuArdoise : public AMenu {
  HS_COMPONENT(MenuArdoise)
public:
  static void Reflect(engine::Reflector<MenuArdoise>& r);
};

}  // namespace game
