#pragma once
// The skin shop panel, opened from the home menu and from the slate.
#include "game/menus/MenuPanel.h"

namespace game {

class MenuShop : public MenuPanel {
  HS_COMPONENT(MenuShop)
public:
  static void Reflect(engine::Reflector<MenuShop>& r);
};

}  // namespace game
