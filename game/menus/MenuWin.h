#pragma once
// The win menu: next goes back home (which loads the next level's map) after an
// interstitial.
#include "engine/core/Ref.h"
#include "game/core/AMenu.h"

namespace engine {
class Button;
}

namespace game {

class MenuWin : public AMenu {
  HS_COMPONENT(MenuWin)
public:
  engine::Ref<engine::Button> bNext;

  void Start() override;

  static void Reflect(engine::Reflector<MenuWin>& r);
};

}  // namespace game
