#pragma once
// What the two bonus panels share: their offer buttons, the weighted draw of two different
// offers, the taken state that survives one reset, and the fade-in of a panel's buttons.
#include "engine/core/Math.h"
#include "game/core/QVBehaviour.h"

#include <array>
#include <vector>

namespace engine {
class Button;
}

namespace game {

class BonusActivation;

class OfferPanel : public QVBehaviour {
public:
  static constexpr float kFadeTime = 1.5f;
  // Redraws of the second offer before it is simply taken as the next button along: a
  // draw that can never give another button (a weight of 0, or 1 on the last button) must
  // not keep the panel waiting.
  static constexpr int kMaxRedraws = 64;

  // The offer buttons, in child order.
  std::vector<engine::Ref<engine::Button>> _bValidate;
  // Each offer button's BonusActivation, rebuilt by Reset.
  std::vector<engine::Ref<BonusActivation>> _bonusInfos;
  // The buttons offered now (indexes into _bValidate).
  std::array<int, 2> bonusIndexes{};
  // A tool was taken from this panel and still counts.
  bool _bonusActive = false;
  // Resets that found _bonusActive set.
  int _currentTimeBonusActive = 0;
  // Where the buttons offered in slots 0 and 1 are laid out (anchored positions); empty:
  // each stays where the content put it.
  std::vector<engine::Vec2> slotPositions;

  // Weighted draw over _bonusInfos: the first index whose running sum of weights reaches a
  // draw in [0, total); 0 for an empty list.
  int SelectIndex() const;
  // Two draws, offered in slots 0 and 1.
  void SelectTwoBonuses();
  // Offers button `bonusIndex` (modulo the number of buttons) in `activatedBonus` (0 or 1);
  // slot 1 draws again until it differs from slot 0.
  void EnableBonus(int activatedBonus, int bonusIndex);
  // A taken tool survives one reset; otherwise the inventory is emptied and every offer
  // button is reset and hidden.
  void Reset();
  void SetActive() { _bonusActive = true; }

  // The BonusActivation of the button offered in `slot`; nullptr when there is none.
  BonusActivation* Offered(int slot) const;
  engine::Button* OfferedButton(int slot) const;

  template <class R> static void Reflect(R& r) {
    QVBehaviour::Reflect(r);
    r.Field("_bValidate", &OfferPanel::_bValidate);
    r.Field("slotPositions", &OfferPanel::slotPositions);
  }

protected:
  // Hides every offer button.
  void HideOffers();
  // Fades `button` in (its text to white, its image to green) and shows it; `then` runs
  // when the image's fade has ended.
  void FadeIn(engine::Button* button, std::function<void()> then = {});
  void RebuildInfos();
};

}  // namespace game
