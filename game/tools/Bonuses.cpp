/*
 * Runs the tool offer between the home menu and a level. OfferBeforeLevel decides whether the
 * screen is needed, Activate draws two offers and wires the buttons, and TakeOffer records the
 * chosen tool in the inventory. Accepting and declining both end by setting the state to Playing,
 * which also hides the screen through the listener added in Start.
 */
#include "game/tools/Bonuses.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/core/HubCalls.h"
#include "game/core/SoundEffects.h"
#include "game/persistence/DataManager.h"
#include "game/tools/BonusActivation.h"
#include "game/tools/BonusManager.h"

namespace game {

void Bonuses::Reflect(engine::Reflector<Bonuses>& r) {
  OfferPanel::Reflect(r);
  r.Field("bParent", &Bonuses::bParent).Field("bNo", &Bonuses::bNo).Field("bPlay", &Bonuses::bPlay);
}

void Bonuses::Awake() {
  OfferPanel::Awake();
  // Without a container the button list stays as the base class left it.
  if (!bParent) return;
  _bValidate.clear();
  for (auto& child : bParent->children())
    if (child->activeSelf())
      if (auto* button = child->GetComponent<engine::Button>()) _bValidate.emplace_back(button);
}

void Bonuses::Start() {
  if (bPlay) bPlay->onClick.AddListener(this, [this] { StartLevel(); });
  // The screen belongs to the moment before a level: it goes as soon as one starts.
  if (Game* g = game())
    g->onStateChange.AddListener(this, [this](Game::States s) {
      if (s != Game::States::None) object().SetActive(false);
    });
}

void Bonuses::OfferBeforeLevel() {
  const int level = DATAMANAGER ? DATAMANAGER->GetLevel() : DataManager::DEFAULT_LEVEL;
  if (level == DataManager::DEFAULT_LEVEL) return StartLevel();
  object().SetActive(true);  // wakes the screen on its first opening: its buttons are known then
  Reset();
  if (_bonusActive) {  // the tool taken last time comes once more
    object().SetActive(false);
    return StartLevel();
  }
  Activate();
}

void Bonuses::Activate() {
  SelectTwoBonuses();
  if (bNo) bNo->object().SetActive(false);
  if (bPlay) bPlay->object().SetActive(false);
  for (int slot = 0; slot < 2; ++slot) {
    engine::Button* offer = OfferedButton(slot);
    if (!offer) continue;
    // Activate runs again on later openings; without this, one press would run a handler for each
    // opening so far.
    offer->onClick.RemoveAllListeners();
    offer->onClick.AddListener(this, [this, slot] {
      // The reward may arrive after the screen has been destroyed, so the callback holds a Ref and
      // checks it.
      hub::IfRewarded([self = engine::Ref<Bonuses>(this), slot] {
        if (self) self->TakeOffer(slot);
      });
    });
  }
  if (bNo) {
    bNo->onClick.RemoveAllListeners();
    // Nothing of this screen is captured, so the level still starts if the screen has gone when
    // the interstitial ends.
    bNo->onClick.AddListener(this, [] {
      hub::AfterInterstitial([] {
        if (GAME) GAME->SetState(Game::States::Playing);
        hub::PlayEffect(effect::Pop, 1.0f, "", 0.03f);
      });
    });
  }
  InvokeCallback(kDeclineDelay, [this] { ActivateNo(); });
}

void Bonuses::ActivateNo() { FadeIn(bNo.get()); }

void Bonuses::TakeOffer(int slot) {
  CancelInvokes();  // "No thanks" never comes once a tool is taken
  BonusActivation* info = Offered(slot);
  if (!info) {
    engine::Log::Error("Bonuses: offer slot ", slot, " has no button");
    return;
  }
  // This just marks the tool as owned; its object is made when Playing begins and BonusBehaviour
  // reads the inventory.
  if (GAME && GAME->bonusManager) GAME->bonusManager->SetBonus(info->bonus);
  info->Activated();
  if (bNo) bNo->object().SetActive(false);
  FadeIn(bPlay.get(), [self = engine::Ref<Bonuses>(this)] {
    if (!self) return;
    self->object().SetActive(false);
    self->StartLevel();
  });
  _bonusActive = true;
}

void Bonuses::StartLevel() {
  Game* g = GAME.get();
  // Pressing PLAY and the end of its fade both lead here. Whichever comes second finds Playing
  // already set and does nothing.
  if (!g || g->state() == Game::States::Playing) return;
  g->SetState(Game::States::Playing);
}

HS_REGISTER_COMPONENT(Bonuses, 0)

}  // namespace game
