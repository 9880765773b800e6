#pragma once
// The win menu: next goes back home (which loads the next level's map) after an
// interstitial.
#include "game/menus/MenuEnd.h"

namespace game {

class MenuWin final : public MenuEnd {
  HS_COMPONENT(MenuWin)
public:
  engine::Ref<engine::Button> bNext;

  static void Reflect(engine::Reflector<MenuWin>& r);

protected:
  const engine::Ref<engine::Button>& HomeButton() const override { return bNext; }
};

}  // namespace game
