#pragma once
// The lose menu: retry goes back home after an interstitial.
#include "engine/core/Ref.h"
#include "game/core/AMenu.h"

namespace engine {
class Button;
}

namespace game {

class MenuLose : public AMenu {
  HS_COMPONENT(MenuLose)
public:
  engine::Ref<engine::Button> bRetry;

  void Start() override;

  static void Reflect(engine::Reflector<MenuLose>& r);
};

}  // namespace game
