#include "game/core/HubCalls.h"

#include "game/core/QVBehaviour.h"
#include "game/services/ads/AdsManager.h"
#include "game/services/hub/QVManager.h"
#include "game/services/settings/NoInternetManager.h"
#include "game/services/settings/SettingManager.h"
#include "game/services/sound/SoundManager.h"

namespace game::hub {
namespace {

AdsManager* Ads() {
  QVManager* hub = QVBehaviour::QVMANAGER.get();
  return hub ? hub->adsManager.get() : nullptr;
}

SoundManager* Sounds() {
  QVManager* hub = QVBehaviour::QVMANAGER.get();
  return hub ? hub->soundManager.get() : nullptr;
}

}  // namespace

bool AdOnScreen() {
  AdsManager* ads = Ads();
  return ads && ads->IsInterstitialOrRewardedVisible();
}

// Without an ads manager `then` runs before this returns, so the caller must be ready for it by
// then.
void AfterInterstitial(std::function<void()> then) {
  if (AdsManager* ads = Ads()) {
    ads->ShowInterstitial(std::move(then), -1, false);
    return;
  }
  then();
}

// Without an ads manager the callback is dropped without being run.
void IfRewarded(std::function<void()> onGranted) {
  AdsManager* ads = Ads();
  if (!ads) return;
  // The callback is moved into the lambda, so it does not depend on this call's parameter still
  // existing when the result arrives.
  ads->ShowRewarded([onGranted = std::move(onGranted)](bool granted) {
    if (granted) onGranted();
  });
}

bool RewardedReady() {
  AdsManager* ads = Ads();
  return ads && ads->IsRewardBasedVideo();
}

void PlayEffect(std::string_view song, float volume, std::string_view key, float delta) {
  if (SoundManager* sounds = Sounds()) sounds->PlayEffect(song, volume, key, delta);
}

// The third argument selects the overload: a number is a pitch, a string is the key.
void PlayEffect(std::string_view song, float volume, float pitch, std::string_view key, float delta) {
  if (SoundManager* sounds = Sounds()) sounds->PlayEffect(song, volume, pitch, key, delta);
}

void PlayEffect(std::string_view song, float volume, float pitch, engine::Object* spacialParent,
                float spacialMaxDistance, bool loop, std::string_view key, float delta) {
  if (SoundManager* sounds = Sounds())
    sounds->PlayEffect(song, volume, pitch, spacialParent, spacialMaxDistance, loop, key, delta);
}

void PlayMusic(std::string_view song) {
  if (SoundManager* sounds = Sounds()) sounds->PlayMusic(song);
}

void ShowSettings() {
  QVManager* hub = QVBehaviour::QVMANAGER.get();
  if (hub && hub->settingManager) hub->settingManager->Show();
}

void CheckInternet() {
  QVManager* hub = QVBehaviour::QVMANAGER.get();
  if (hub && hub->noInternetManager) hub->noInternetManager->CheckInternet();
}

}  // namespace game::hub
