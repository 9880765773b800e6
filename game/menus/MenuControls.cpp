#include "game/menus/MenuControls.h"

#include "engine/ui/Button.h"
#include "game/core/HubCalls.h"
#include "game/core/QVBehaviour.h"
#include "game/services/hub/QVManager.h"
#include "game/services/i18n/I18nManager.h"

namespace game::menus {

void OnPressAfterInterstitial(const engine::Ref<engine::Button>& button, const engine::Component& owner,
                              std::function<void()> then, std::function<bool()> allowed) {
  if (!button) return;
  button->onClick.AddListener(&owner, [then = std::move(then), allowed = std::move(allowed)] {
    // Asked at the press, before the ad, and not again when the ad ends.
    if (allowed && !allowed()) return;
    hub::AfterInterstitial(then);
  });
}

void OnPressGoTo(const engine::Ref<engine::Button>& button, const engine::Component& owner, Game::States state,
                 std::function<bool()> allowed) {
  OnPressAfterInterstitial(
      button, owner,
      [state] {
        // The game is looked up when the step runs, since it may have gone while the ad was
        // showing.
        if (Game* game = QVBehaviour::GAME.get()) game->SetState(state);
      },
      std::move(allowed));
}

std::string LevelLine(int level) {
  const QVManager* services = QVBehaviour::QVMANAGER.get();
  const I18nManager* i18n = services ? services->i18nManager.get() : nullptr;
  // Without a translation service the key itself is the word shown.
  const std::string word = i18n ? i18n->GetString("LEVEL") : std::string("LEVEL");
  return word + " " + std::to_string(level);
}

}  // namespace game::menus
