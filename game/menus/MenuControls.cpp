#include "game/menus/MenuControls.h"

#include "engine/ui/Button.h"
#include "game/core/HubCalls.h"

namespace game::menus {

void OnPressAfterInterstitial(const engine::Ref<engine::Button>& button, const engine::Component& owner,
                              std::function<void()> then, std::function<bool()> allowed) {
  if (!button) return;
  button->onClick.AddListener(&owner, [then = std::move(then), allowed = std::move(allowed)] {
    if (allowed && !allowed()) return;
    hub::AfterInterstitial(then);
  });
}

void OnPressGoTo(const engine::Ref<engine::Button>& button, const engine::Component& owner, Game::States state,
                 std::function<bool()> allowed) {
  OnPressAfterInterstitial(
      button, owner,
      [state] {
        if (Game* game = QVBehaviour::GAME.get()) game->SetState(state);
      },
      std::move(allowed));
}

}  // namespace game::menus
