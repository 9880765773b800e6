#pragma once
#include "game/core/AMenu.h"

namespace game {

class MenuHome : public AMenu {
  HS_COMPONENT(MenuHome)
public:
  // Makes the play button visible; called on every entry into Home.
  void Init() {}
  static void Reflect(engine::Reflector<MenuHome>& r);
};

}  // namespace game
