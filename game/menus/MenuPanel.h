#pragma once
// A titled panel over the menus with a close button; the skin shop and the level selection
// build on it.
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/core/AMenu.h"

namespace game {

class MenuPanel : public AMenu {
  HS_COMPONENT(MenuPanel)
public:
  engine::Ref<engine::Button> bClose;

  void Start() override;

  template <class R> static void Reflect(R& r) {
    AMenu::Reflect(r);
    r.Field("bClose", &MenuPanel::bClose);
  }
};

}  // namespace game
