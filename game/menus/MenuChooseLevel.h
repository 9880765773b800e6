#pragma once
// The level selection, opened from the home menu.
#include "game/menus/MenuPanel.h"

namespace game {

class MenuChooseLevel : public MenuPanel {
  HS_COMPONENT(MenuChooseLevel)
public:
  static void Reflect(engine::Reflector<MenuChooseLevel>& r);
};

}  // namespace game
