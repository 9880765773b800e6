#include "game/menus/MenuHome.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/Game.h"
#include "game/core/HubCalls.h"
#include "game/menus/MenuChooseLevel.h"
#include "game/menus/MenuControls.h"
#include "game/menus/MenuPanel.h"
#include "game/menus/MenuShop.h"
#include "game/persistence/DataManager.h"
#include "game/services/hub/QVManager.h"
#include "game/services/i18n/LanguageList.h"
#include "game/services/settings/SettingManager.h"
#include "game/tools/Bonuses.h"

#include <string>

namespace game {

void MenuHome::Display() {
  AMenu::Display();
  // Without the progress store the player is taken to be on the first level.
  const int level = DATAMANAGER ? DATAMANAGER->GetLevel() : DataManager::DEFAULT_LEVEL;
  // The same as level < kUnlockLevel: level 2 gives 1 < 2 and shows the marker, level 3 gives 2 <
  // 2 and hides it.
  if (gLock) gLock->SetActive(level - 1 < kUnlockLevel - 1);
  if (tLevel) tLevel->SetText(std::to_string(level));
}

void MenuHome::Hide() { AMenu::Hide(); }

// Works on the menu registered with the game, not on this object's own bPlay, and does nothing
// while that menu or its button is unset.
void MenuHome::Init() {
  if (GAME && GAME->menuHome && GAME->menuHome->bPlay) GAME->menuHome->bPlay->object().SetActive(true);
}

void MenuHome::ShowSettings() { hub::ShowSettings(); }

void MenuHome::LateUpdate() {
  if (!hub::AdOnScreen()) hub::CheckInternet();
  if (engine::Object* title = gTitle.get(); title && title->activeSelf() == PanelOpen()) title->SetActive(!PanelOpen());
}

bool MenuHome::PanelOpen() const {
  const auto open = [](const auto& panel) { return panel && panel->object().activeInHierarchy(); };
  if (open(menuShop) || open(menuChooseLevel)) return true;
  const QVManager* hub = qvManager();
  const SettingManager* settings = hub ? hub->settingManager.get() : nullptr;
  return settings && (settings->shown() || (settings->languageList && settings->languageList->shown()));
}

void MenuHome::Start() {
  if (bLevels)
    bLevels->onClick.AddListener(this, [this] {
      if (menuChooseLevel) menuChooseLevel->Display();
    });
  menus::OnPressAfterInterstitial(bPlay, *this, [self = engine::Ref<MenuHome>(this)] {
    // Returning here leaves the start of the level to the offer screen; setting Playing as well
    // would start it behind the offer. If this menu is gone by the time the ad ends, the level
    // starts directly.
    if (Bonuses* offers = self ? self->bonuses.get() : nullptr) return offers->OfferBeforeLevel();
    if (GAME) GAME->SetState(Game::States::Playing);
  });
  if (bSetting) bSetting->onClick.AddListener(this, [this] { ShowSettings(); });
  if (bShop)
    bShop->onClick.AddListener(this, [this] {
      if (menuShop) menuShop->Display();
    });
}

void MenuHome::Reflect(engine::Reflector<MenuHome>& r) {
  AMenu::Reflect(r);
  r.Field("bPlay", &MenuHome::bPlay)
      .Field("bLevels", &MenuHome::bLevels)
      .Field("gLock", &MenuHome::gLock)
      .Field("bSetting", &MenuHome::bSetting)
      .Field("bShop", &MenuHome::bShop)
      .Field("tLevel", &MenuHome::tLevel)
      .Field("gTitle", &MenuHome::gTitle)
      .Field("menuShop", &MenuHome::menuShop)
      .Field("menuChooseLevel", &MenuHome::menuChooseLevel)
      .Field("bonuses", &MenuHome::bonuses);
}

HS_REGISTER_COMPONENT(MenuHome, 0)

}  // namespace game
