#pragma once
#include "game/core/AMenu.h"

namespace game {

class MenuWin : public AMenu {
  HS_COMPONENT(MenuWin)
public:
  static void Reflect(engine::Reflector<MenuWin>& r);
};

}  // namespace game
