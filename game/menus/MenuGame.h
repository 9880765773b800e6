#pragma once
// The head-up display of a level: back to home (after an interstitial, only while the
// player has control), skip the level against a rewarded video (the offer pops in 10 s
// into the level), the slate button with its found/total label, and the get-bonus button
// that a pickup shows while the seeker stands in it.
#include "engine/core/Ref.h"
#include "game/core/AMenu.h"
#include "game/seeker/IInGameMenu.h"
#include "game/tools/IBonusButton.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class PhysicBonus;

class MenuGame : public AMenu, public IInGameMenu, public IBonusButton {
  HS_COMPONENT(MenuGame)
public:
  static constexpr float kSkipDelay = 10.0f;    // seconds into the level before the skip offer
  static constexpr float kSkipPopTime = 0.3f;   // its pop-in

  engine::Ref<engine::Button> bBack;
  engine::Ref<engine::Button> bSkip;
  engine::Ref<engine::Button> bGetBonus;
  // The pickup whose trigger the seeker entered last (set by the pickup at run time).
  engine::Ref<PhysicBonus> bonus;
  engine::Ref<engine::Button> bSlate;
  engine::Ref<engine::Text> tSlate;

  // Shows the HUD with the slate button hidden and restarts the skip button's pop-in.
  void Display() override;
  // Shows or hides the slate button and gives or takes the player's control with it.
  void DisplayButtons(bool display) override;
  void OfferPickup(PhysicBonus& pickup) override;
  void WithdrawPickup() override;
  // Writes "nb/<kids in the map>" on the slate button.
  void SetSlateText(int nb);

  void Start() override;
  void Update() override;

  static void Reflect(engine::Reflector<MenuGame>& r);

private:
  void OnGetBonusGranted();
};

}  // namespace game
