/*
 * Draws two weighted offers, shows their buttons and clears them again on reset. A draw needs
 * _bonusInfos filled to match _bValidate index for index, which Reset does through RebuildInfos.
 * EnableBonus records the drawn indexes in bonusIndexes, and Offered and OfferedButton look them
 * up there. A tool marked as taken by SetActive holds off one Reset, which then leaves infos,
 * offers and inventory as they are.
 */
#include "game/tools/OfferPanel.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Game.h"
#include "game/tools/BonusActivation.h"
#include "game/tools/BonusManager.h"

namespace game {

int OfferPanel::SelectIndex() const {
  int total = 0;
  for (auto& info : _bonusInfos) total += info ? info->chance : 0;
  // Weights 10, 20 and 30 give a draw from 0 to 59: 10 stops at index 0, 11 at index 1 and 31 at
  // index 2.
  const int r = engine::Random::Range(0, total);
  int sum = 0;
  for (size_t i = 0; i < _bonusInfos.size(); ++i) {
    sum += _bonusInfos[i] ? _bonusInfos[i]->chance : 0;
    if (sum >= r) return static_cast<int>(i);
  }
  return 0;
}

void OfferPanel::SelectTwoBonuses() {
  // A panel shows the two offers it draws, never the leftovers of an earlier offer.
  HideOffers();
  const int first = SelectIndex();
  const int second = SelectIndex();
  // Slot 0 goes first, because slot 1 is compared with bonusIndexes[0].
  EnableBonus(0, first);
  EnableBonus(1, second);
}

void OfferPanel::EnableBonus(int activatedBonus, int bonusIndex) {
  const int count = static_cast<int>(_bValidate.size());
  if (count == 0 || activatedBonus < 0 || activatedBonus > 1) {
    engine::Log::Error("OfferPanel \"", object().name(), "\": no offer button to show in slot ", activatedBonus);
    return;
  }
  int index = bonusIndex % count;
  if (activatedBonus == 1) {
    if (count < 2) {
      engine::Log::Error("OfferPanel \"", object().name(), "\": one offer button cannot make two different offers");
    } else {
      // With 3 buttons and slot 0 on button 2, a draw that keeps giving 2 ends at (2 + 1) % 3 = 0
      // after 64 redraws. That last step must differ from slot 0, since count is at least 2 here.
      for (int tries = 0; index == bonusIndexes[0]; ++tries)
        index = tries < kMaxRedraws ? SelectIndex() % count : (index + 1) % count;
    }
  }
  bonusIndexes[activatedBonus] = index;
  engine::Button* button = _bValidate[index].get();
  if (!button) return;
  if (static_cast<size_t>(activatedBonus) < slotPositions.size())
    if (auto* layout = button->GetComponent<engine::RectTransform>()) layout->SetAnchoredPosition(slotPositions[activatedBonus]);
  button->object().SetActive(true);
}

void OfferPanel::Reset() {
  // The counter is not zeroed between tools; its parity decides. Resets 1 and 2 serve the first
  // taken tool, 3 and 4 the next.
  if (_bonusActive) {
    // The tool taken last time counts once more; the reset after that clears it.
    if (++_currentTimeBonusActive % 2 == 1) return;
    _bonusActive = false;
  }
  if (GAME && GAME->bonusManager) GAME->bonusManager->ResetBonuses();
  RebuildInfos();
  for (auto& info : _bonusInfos)
    if (info) info->Reset();
  HideOffers();
}

void OfferPanel::RebuildInfos() {
  _bonusInfos.clear();
  for (auto& button : _bValidate) {
    BonusActivation* info = button ? button->GetComponent<BonusActivation>() : nullptr;
    if (button && !info)
      engine::Log::Error("OfferPanel \"", object().name(), "\": offer button \"", button->object().name(),
                         "\" has no BonusActivation");
    // A missing button or component still gets an empty entry, so both lists keep the same
    // indexes; the draw counts it as weight 0.
    _bonusInfos.emplace_back(info);
  }
}

BonusActivation* OfferPanel::Offered(int slot) const {
  if (slot < 0 || slot > 1) return nullptr;
  const size_t i = static_cast<size_t>(bonusIndexes[slot]);
  return i < _bonusInfos.size() ? _bonusInfos[i].get() : nullptr;
}

engine::Button* OfferPanel::OfferedButton(int slot) const {
  if (slot < 0 || slot > 1) return nullptr;
  const size_t i = static_cast<size_t>(bonusIndexes[slot]);
  return i < _bValidate.size() ? _bValidate[i].get() : nullptr;
}

void OfferPanel::HideOffers() {
  for (auto& button : _bValidate)
    if (button) button->object().SetActive(false);
}

void OfferPanel::FadeIn(engine::Button* button, std::function<void()> then) {
  if (!button) {
    if (then) then();
    return;
  }
  engine::Object& o = button->object();
  if (auto* text = o.GetComponentInChildren<engine::Text>(/*includeInactive=*/true)) {
    text->SetColor({1, 1, 1, 0});
    engine::tween::Color(text->handle(), [text] { return text->GetColor(); }, [text](const engine::Vec4& c) { text->SetColor(c); },
                         {1, 1, 1, 1}, kFadeTime);
  }
  engine::Image* image = button->image();
  if (!image) image = o.GetComponent<engine::Image>();
  if (image) {
    image->SetColor({1, 1, 1, 0});
    auto& fade = engine::tween::Color(image->handle(), [image] { return image->GetColor(); },
                                      [image](const engine::Vec4& c) { image->SetColor(c); }, {0, 1, 0, 1}, kFadeTime);
    if (then) fade.OnComplete(std::move(then));
  } else if (then) {
    // With no image to fade, a timer of the same length runs `then`.
    InvokeCallback(kFadeTime, std::move(then));
  }
  // Switched on after the colours are set to transparent, so the button does not flash in its old
  // ones.
  o.SetActive(true);
}

}  // namespace game
