/*
 * Looks up the ads manager through the services hub on each call and hands it the menus' next
 * steps; a missing hub or manager comes back as null, which the callers of Ads() handle.
 */
#include "game/menus/MenuAds.h"

#include "game/core/QVBehaviour.h"
#include "game/services/AdsManager.h"
#include "game/services/QVManager.h"

namespace game::menus {
namespace {

AdsManager* Ads() {
  QVManager* hub = QVBehaviour::QVMANAGER.get();
  return hub ? hub->adsManager.get() : nullptr;
}

}  // namespace

void AfterInterstitial(std::function<void()> then) {
  if (AdsManager* ads = Ads()) {
    ads->ShowInterstitial(std::move(then), -1, false);
    // `then` has been handed over above, so falling through would run the step a second time or
    // call a moved-from function.
    return;
  }
  then();
}

void IfRewarded(std::function<void()> onGranted) {
  AdsManager* ads = Ads();
  if (!ads) return;
  ads->ShowRewarded([onGranted = std::move(onGranted)](bool granted) {
    if (granted) onGranted();
  });
}

bool RewardedReady() {
  AdsManager* ads = Ads();
  return ads && ads->IsRewardBasedVideo();
}

bool AdOnScreen() {
  AdsManager* ads = Ads();
  return ads && ads->IsInterstitialOrRewardedVisible();
}

}  // namespace game::menus
