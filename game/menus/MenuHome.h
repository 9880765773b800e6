#pragma once
// The home menu between levels: the play button (after an interstitial), the level
// selection, the skin shop and the settings panel, and the lock marker over the level
// selection while the player is on the first two levels.
#include "engine/core/Ref.h"
#include "game/core/AMenu.h"
#include "game/core/IHomeMenu.h"

namespace engine {
class Button;
class Object;
class Text;
}  // namespace engine

namespace game {

class MenuShop;
class Bonuses;
class MenuChooseLevel;

class MenuHome : public AMenu, public IHomeMenu {
  HS_COMPONENT(MenuHome)
public:
  // The marker shows below this level.
  static constexpr int kUnlockLevel = 3;

  engine::Ref<engine::Button> bPlay;
  engine::Ref<engine::Button> bLevels;
  engine::Ref<engine::Object> gLock;
  engine::Ref<engine::Button> bSetting;
  engine::Ref<engine::Button> bShop;
  // The number under the level caption.
  engine::Ref<engine::Text> tLevel;
  // The game's title at the top, hidden while a panel (settings, languages, levels, shop)
  // is open over the menu: it stands higher than their headers and would peek above them.
  engine::Ref<engine::Object> gTitle;
  engine::Ref<MenuShop> menuShop;
  engine::Ref<MenuChooseLevel> menuChooseLevel;
  // The offer screen PLAY opens from the second level on; without one PLAY starts the level.
  engine::Ref<Bonuses> bonuses;

  // Shows the menu with the level number, and the lock marker while the level counter is
  // below kUnlockLevel.
  void Display() override;
  void Hide() override;
  // Makes the play button visible; called on every entry into Home.
  void Init() override;

  // Opens the settings (from here and from the slate).
  void ShowSettings();
  // The connection check, once a frame while the menu shows and no full-screen ad covers it,
  // and the title's place under the panels.
  void LateUpdate() override;
  // A panel is open over the menu.
  bool PanelOpen() const;

  void Start() override;

  static void Reflect(engine::Reflector<MenuHome>& r);
};

}  // namespace game
