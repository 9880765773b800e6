#pragma once
// The offer screen before a level: PLAY on the home menu opens it from the second level
// on. Two tools drawn by weight are offered against a rewarded video; the one taken is
// owned and arrives when the level starts. "No thanks" fades in after 1.5 s and starts the
// level after an interstitial; once a tool is taken the green PLAY fades in and the level
// starts when it has (or when it is pressed).
#include "game/core/Game.h"
#include "game/tools/OfferPanel.h"

namespace game {

class Bonuses : public OfferPanel {
  HS_COMPONENT(Bonuses)
public:
  static constexpr float kDeclineDelay = 1.5f;

  // The container of the offer buttons; its active children become _bValidate.
  engine::Ref<engine::Object> bParent;
  engine::Ref<engine::Button> bNo;
  engine::Ref<engine::Button> bPlay;

  // Draws and shows two offers and wires the buttons; the decline button fades in later.
  void Activate();
  // Fades the decline button in.
  void ActivateNo();
  // What PLAY on the home menu does: on the first level, or while the tool taken last
  // time still counts, the level starts at once; otherwise the screen opens with two offers.
  void OfferBeforeLevel();

  void Awake() override;
  void Start() override;

  static void Reflect(engine::Reflector<Bonuses>& r);

private:
  void TakeOffer(int slot);
  void StartLevel();
};

}  // namespace game
