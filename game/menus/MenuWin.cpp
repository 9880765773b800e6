/*
 * Wires the next button to return the game to its home state after the interstitial step; with no
 * button set, nothing is wired.
 */
#include "game/menus/MenuWin.h"

#include "engine/ui/Button.h"
#include "game/core/Game.h"
#include "game/menus/MenuAds.h"

namespace game {

void MenuWin::Start() {
  if (!bNext) return;
  bNext->onClick.AddListener(this, [] {
    menus::AfterInterstitial([] {
      if (GAME) GAME->SetState(Game::States::Home);
    });
  });
}

void MenuWin::Reflect(engine::Reflector<MenuWin>& r) {
  AMenu::Reflect(r);
  r.Field("bNext", &MenuWin::bNext);
}

HS_REGISTER_COMPONENT(MenuWin, 0)

}  // namespace game
