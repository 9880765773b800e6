#pragma once
// The offer screen at the start of a level, over the seeker's count: from the second level
// on, a player who starts a level without a tool is offered two, drawn by weight; the one
// taken against a rewarded video arrives during this level (it is not owned). CONTINUE
// closes the screen.
#include "game/tools/OfferPanel.h"

namespace game {

class BonusCreator;
class Character;

class BonusesCustom : public OfferPanel {
  HS_COMPONENT(BonusesCustom)
public:
  static constexpr float kLaunchDelay = 5.0f;

  engine::Ref<BonusCreator> bonusCreator;
  engine::Ref<engine::Button> bContinue;
  // Inits that made no offer since the last one that did.
  int _bonusAgainCounter = 0;

  // Decides whether this level gets an offer: never on the first level; after a level
  // without one, or with no tool owned, it offers; otherwise it keeps the owned tools and
  // stays hidden.
  void Init();
  // Draws and shows two offers and wires them.
  void Activate();

  void Awake() override;
  // The screen gone (answered, or play ended under it): the count runs on.
  void OnDisable() override;

  static void Reflect(engine::Reflector<BonusesCustom>& r);

private:
  void TakeOffer(int slot);
  engine::Ref<Character> heldSeeker_;
};

}  // namespace game
