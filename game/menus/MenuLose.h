#pragma once
// The lose menu: retry goes back home after an interstitial.
#include "game/menus/MenuEnd.h"

namespace game {

class MenuLose final : public MenuEnd {
  HS_COMPONENT(MenuLose)
public:
  engine::Ref<engine::Button> bRetry;

  static void Reflect(engine::Reflector<MenuLose>& r);

protected:
  const engine::Ref<engine::Button>& HomeButton() const override { return bRetry; }
};

}  // namespace game
