#pragma once
// The win menu: next goes back home (which loads the next level's map) after an
// interstitial. It names the level just won.
#include "game/menus/MenuEnd.h"

namespace engine {
class Text;
}

namespace game {

class MenuWin final : public MenuEnd {
  HS_COMPONENT(MenuWin)
public:
  engine::Ref<engine::Button> bNext;
  engine::Ref<engine::Text> tLevel;  // the level just won

  void Display() override;

  static void Reflect(engine::Reflector<MenuWin>& r);

protected:
  const engine::Ref<engine::Button>& HomeButton() const override { return bNext; }
};

}  // namespace game
