#pragma once
#include "game/core/AMenu.h"

namespace game {

class MenuLose : public AMenu {
  HS_COMPONENT(MenuLose)
public:
  static void Reflect(engine::Reflector<MenuLose>& r);
};

}  // namespace game
