#include "game/tools/BonusesCustom.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/core/Game.h"
#include "game/core/HubCalls.h"
#include "game/persistence/DataManager.h"
#include "game/tools/BonusActivation.h"
#include "game/tools/BonusCreator.h"
#include "game/seeker/Character.h"
#include "game/seeker/Player.h"
#include "game/tools/BonusManager.h"

namespace game {

void BonusesCustom::Reflect(engine::Reflector<BonusesCustom>& r) {
  OfferPanel::Reflect(r);
  r.Field("bonusCreator", &BonusesCustom::bonusCreator).Field("bContinue", &BonusesCustom::bContinue);
}

void BonusesCustom::Awake() {
  OfferPanel::Awake();
  // Wired once here, because Activate can run at many level starts.
  if (bContinue) bContinue->onClick.AddListener(this, [this] { object().SetActive(false); });
}

void BonusesCustom::OnDisable() {
  OfferPanel::OnDisable();
  if (Character* seeker = heldSeeker_.get()) seeker->HoldCount(false);
  heldSeeker_ = nullptr;
}

void BonusesCustom::Init() {
  object().SetActive(true);  // the screen is up unless this level gets no offer
  Reset();
  const int level = DATAMANAGER ? DATAMANAGER->GetLevel() : DataManager::DEFAULT_LEVEL;
  if (level == DataManager::DEFAULT_LEVEL) {
    // Counting the first level makes the next Init offer whether or not a tool is owned.
    ++_bonusAgainCounter;
    object().SetActive(false);
    return;
  }
  int prevBonus = 0, prevBonus2 = 0;
  BonusManager* inventory = GAME ? GAME->bonusManager.get() : nullptr;
  const bool owned = inventory && inventory->HasBonus(prevBonus, prevBonus2);
  // With the counter at 0 and a tool owned, this level is skipped and the counter becomes 1; the
  // next Init then offers and sets it back to 0.
  if (_bonusAgainCounter > 0 || !owned) {
    _bonusAgainCounter = 0;
    Activate();
    return;
  }
  ++_bonusAgainCounter;
  if (prevBonus != 0) inventory->SetBonus(static_cast<Bonus>(prevBonus));
  if (prevBonus2 != 0) inventory->SetBonus(static_cast<Bonus>(prevBonus2));
  object().SetActive(false);
}

void BonusesCustom::Activate() {
  // The count waits for the answer, so the player sees it run once the screen is gone.
  if (Character* seeker = Seeker()) {
    seeker->HoldCount(true);
    heldSeeker_ = seeker;
  }
  SelectTwoBonuses();
  for (int slot = 0; slot < 2; ++slot) {
    engine::Button* offer = OfferedButton(slot);
    if (!offer) continue;
    offer->onClick.RemoveAllListeners();
    offer->onClick.AddListener(this, [this, slot] {
      hub::IfRewarded([self = engine::Ref<BonusesCustom>(this), slot] {
        if (self) self->TakeOffer(slot);
      });
    });
  }
}

void BonusesCustom::TakeOffer(int slot) {
  BonusActivation* info = Offered(slot);
  if (!info) {
    engine::Log::Error("BonusesCustom: offer slot ", slot, " has no button");
    return;
  }
  // kLaunchDelay is an upper bound: the creator waits the shorter of 5 s and its own delay, 3.5 s
  // by default.
  if (BonusCreator* creator = bonusCreator.get())
    creator->LaunchBonus(info->bonus, kLaunchDelay);
  else
    engine::Log::Error("BonusesCustom: no bonus creator; ", BonusName(info->bonus), " is not given");
  info->Activated();
  _bonusActive = true;
}

HS_REGISTER_COMPONENT(BonusesCustom, 0)

}  // namespace game
