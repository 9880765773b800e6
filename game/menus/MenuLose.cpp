/*
 * Connects the retry button so that a press asks for an interstitial and then sets the Home state,
 * provided the game still exists by then.
 */
#include "game/menus/MenuLose.h"

#include "engine/ui/Button.h"
#include "game/core/Game.h"
#include "game/menus/MenuAds.h"

namespace game {

void MenuLose::Start() {
  if (!bRetry) return;
  bRetry->onClick.AddListener(this, [] {
    menus::AfterInterstitial([] {
      if (GAME) GAME->SetState(Game::States::Home);
    });
  });
}

void MenuLose::Reflect(engine::Reflector<MenuLose>& r) {
  AMenu::Reflect(r);
  r.Field("bRetry", &MenuLose::bRetry);
}

HS_REGISTER_COMPONENT(MenuLose, 0)

}  // namespace game
