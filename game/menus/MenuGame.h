#pragma once
#include "game/core/AMenu.h"

namespace game {

class MenuGame : public AMenu {
  HS_COMPONENT(MenuGame)
public:
  static void Reflect(engine::Reflector<MenuGame>& r);
};

}  // namespace game
