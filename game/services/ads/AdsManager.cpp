#include "game/services/ads/AdsManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/hub/QVConfig.h"
#include "game/services/hub/QVDataManager.h"
#include "game/services/hub/QVManager.h"
#include "game/services/sdk/AdMediation.h"
#include "game/services/sound/SoundManager.h"

#include <cassert>

namespace game {

HS_REGISTER_COMPONENT(AdsManager, -10)

namespace {
constexpr engine::Color kOpaqueWhite{1, 1, 1, 1};
constexpr engine::Color kTransparent{0, 0, 0, 0};

template <class T> T* FindIn(engine::Object& root, std::string_view path) {
  engine::Object* found = root.Find(path);
  return found ? found->GetComponent<T>() : nullptr;
}
}  // namespace

std::string AdsManager::SDK_KEY;
std::string AdsManager::DATA_PRIVACY_URL;

void AdsManager::Reflect(engine::Reflector<AdsManager>& r) {
  BaseManager::Reflect(r);
  r.Field("pfOverlay", &AdsManager::pfOverlay);
  r.Field("iInterstitial", &AdsManager::iInterstitial);
  r.Field("iLoader", &AdsManager::iLoader);
  r.Field("iBanner", &AdsManager::iBanner);
  r.Field("delayInterstitialOverride", &AdsManager::delayInterstitialOverride);
  r.Field("rewardedResetDelayOverride", &AdsManager::rewardedResetDelayOverride);
}

void AdsManager::Awake() {
  BaseManager::Awake();
  QVManager* hub = qvManager();
  if (hub) hub->adsManager = this;
  BuildOverlay();
  if (iBanner) iBanner->object().SetActive(false);
  ShowOverlay(false);
  const QVConfig& config = hub ? hub->config() : *QVConfig::Defaults();
  SDK_KEY = config.AdsSdkKey;
  DATA_PRIVACY_URL = config.DataPrivacyUrl;
  if (GetInterstitialKey().empty() && GetRewardedKey().empty() && GetBannerKey().empty()) {
    QVConfig::LogWarning("[Ads] not init");
    return;  // no format is ever enabled in this run
  }
  InitMediation();
}

void AdsManager::BuildOverlay() {
  if (iInterstitial && iLoader && iBanner) return;
  if (!pfOverlay) {
    engine::Log::Warning("[Ads] no overlay template; no waiting overlay or banner background");
    return;
  }
  engine::Object* overlay = engine().Instantiate(*pfOverlay.get(), &object());
  if (!overlay) return;  // already logged by the builder
  if (!iInterstitial) iInterstitial = FindIn<engine::Image>(*overlay, "Interstitial");
  if (!iLoader) iLoader = FindIn<engine::Image>(*overlay, "Interstitial/Loader");
  if (!iBanner) iBanner = FindIn<engine::Image>(*overlay, "Banner");
  if (!iInterstitial || !iLoader || !iBanner)
    engine::Log::Error("[Ads] the overlay template \"", pfOverlay.path(), "\" lacks Interstitial, Interstitial/Loader or Banner");
}

sdk::AdMediation* AdsManager::mediation() const { return sdk::AdMediation::Of(engine()); }

// --- Requests -----------------------------------------------------------------------------

float AdsManager::GetInterstitialDelay() const {
  if (delayInterstitialOverride >= 0) return delayInterstitialOverride;
  const QVManager* hub = qvManager();
  return hub ? hub->config().InterstitialInterval : QVConfig::Defaults()->InterstitialInterval;
}

bool AdsManager::IsInterstitial(bool force) const {
  if (phase_ != Phase::None) return false;  // one full-screen ad at a time
  if (!_canDisplayInterstitial || !_isEnableInterstitial) return false;
  if (_delayInterstitial > 0 && !force) return false;
  const sdk::AdMediation* sdk = mediation();
  return sdk && sdk->IsInterstitialReady(GetInterstitialKey());
}

bool AdsManager::IsRewardBasedVideo() const {
  if (phase_ != Phase::None || !_isEnableRewarded) return false;
  const sdk::AdMediation* sdk = mediation();
  return sdk && sdk->IsRewardedAdReady(GetRewardedKey());
}

bool AdsManager::ShowInterstitial(std::function<void()> action, float delai, bool force) {
  // Whether one may show now (pacing, readiness, the first request of the run).
  const bool showing = IsInterstitial(force);
  if (showing) {
    // The waiting overlay and the music pause, then the ad after `delai`.
    ShowOverlay(delai >= 0);
    StartAd(sdk::AdFormat::Interstitial);
    aInterstitial = std::move(action);
    if (delai <= 0) _ShowInterstitial();
    else pendingShow_ = Invoke(delai, [this] { _ShowInterstitial(); });
  } else {
    // None shows: the continuation runs at once. The first request of a run only arms the
    // interstitials.
    _canDisplayInterstitial = true;
    if (action) action();
  }
  return showing;
}

void AdsManager::_ShowInterstitial() {
  pendingShow_ = 0;
  askedSdk_ = true;
  if (sdk::AdMediation* sdk = mediation()) sdk->ShowInterstitial(GetInterstitialKey());
  else OnInterstitialDisplayFailed();  // the SDK went away: release the request
}

bool AdsManager::ShowRewarded(std::function<void(bool)> action) {
  assert(action && "ShowRewarded needs a continuation: it is how the caller learns of the reward");
  if (IsRewardBasedVideo()) {
    aRewarded = std::move(action);
    StartAd(sdk::AdFormat::Rewarded);
    _finishRewarded = false;
    askedSdk_ = true;
    mediation()->ShowRewardedAd(GetRewardedKey());
    return true;
  }
  // Nothing to show (or another ad under way, which keeps its own continuation).
  if (action) action(false);
  return false;
}

void AdsManager::StartAd(sdk::AdFormat format) {
  phase_ = Phase::Requested;
  phaseFormat_ = format;
  askedSdk_ = false;
  timeFrozen_ = false;
  lostFor_ = 0;
  PauseMusic();
}

bool AdsManager::AdUnderWay(sdk::AdFormat format) const {
  return (phase_ == Phase::Requested || phase_ == Phase::Displayed) && phaseFormat_ == format;
}

// --- Time, music, overlay -----------------------------------------------------------------

void AdsManager::TimeScaleOff() {
  _onDisplayTimeScale = engine().clock().timeScale();
  engine().clock().SetTimeScale(0);
}

void AdsManager::TimeScaleOn() { engine().clock().SetTimeScale(_onDisplayTimeScale); }

void AdsManager::PauseMusic() {
  QVManager* hub = qvManager();
  SoundManager* sound = hub ? hub->soundManager.get() : nullptr;
  // Only music that plays is the ad's to give back.
  musicPaused_ = sound && sound->musicSource() && sound->musicSource()->isPlaying();
  if (sound) sound->PauseMusic();
}

void AdsManager::UnPauseMusic() {
  if (!musicPaused_) return;
  musicPaused_ = false;
  QVManager* hub = qvManager();
  if (SoundManager* sound = hub ? hub->soundManager.get() : nullptr) sound->UnPauseMusic();
}

void AdsManager::ShowOverlay(bool show) {
  if (iInterstitial) iInterstitial->object().SetActive(show);
}

// --- Ad events ----------------------------------------------------------------------------
// Each handler acts only on the ad under way, so repeated, late or stray events change
// nothing: a second "displayed" must not save the frozen time scale as the one to restore.

void AdsManager::OnInterstitialDisplayed() {
  if (!AdUnderWay(sdk::AdFormat::Interstitial) || phase_ == Phase::Displayed) return;
  phase_ = Phase::Displayed;
  interstitialVisible = true;
  TimeScaleOff();
  timeFrozen_ = true;
  QVManager* hub = qvManager();
  if (hub && hub->analyticsManager) hub->analyticsManager->InterstitialShow();
  if (hub && hub->dataManager) hub->dataManager->IncrementInterstitialsNb();
}

void AdsManager::OnInterstitialClicked() {
  QVManager* hub = qvManager();
  if (hub && hub->analyticsManager) hub->analyticsManager->InterstitialClick();
}

void AdsManager::OnInterstitialHidden() {
  if (!AdUnderWay(sdk::AdFormat::Interstitial)) return;
  ReleaseInterstitial(true);
}

void AdsManager::OnInterstitialDisplayFailed() {
  if (!AdUnderWay(sdk::AdFormat::Interstitial)) {
    LoadInterstitial();
    return;
  }
  // Nothing was shown: released like a close, and the interval is not restarted.
  ReleaseInterstitial(false);
}

void AdsManager::EndAd(sdk::AdFormat format) {
  if (format == sdk::AdFormat::Interstitial) interstitialVisible = false;
  else rewardedVisible = false;
  if (timeFrozen_) TimeScaleOn();
  timeFrozen_ = false;
  if (pendingShow_) CancelInvoke(pendingShow_);
  pendingShow_ = 0;
  LoadFullScreen(format);
  UnPauseMusic();
}

void AdsManager::ReleaseInterstitial(bool closed) {
  EndAd(sdk::AdFormat::Interstitial);
  ShowOverlay(false);
  phase_ = Phase::None;
  // Taken out first: the continuation may ask for the next ad.
  std::function<void()> action = std::move(aInterstitial);
  aInterstitial = nullptr;
  if (action) action();
  if (closed) _delayInterstitial = GetInterstitialDelay();
}

void AdsManager::OnRewardedDisplayed() {
  if (!AdUnderWay(sdk::AdFormat::Rewarded) || phase_ == Phase::Displayed) return;
  phase_ = Phase::Displayed;
  rewardedVisible = true;
  TimeScaleOff();
  timeFrozen_ = true;
  QVManager* hub = qvManager();
  if (hub && hub->analyticsManager) hub->analyticsManager->RewardedShow();
  if (hub && hub->dataManager) hub->dataManager->IncrementRewardedsNb();
}

void AdsManager::OnRewardReceived() {
  if (phaseFormat_ != sdk::AdFormat::Rewarded) return;
  if (phase_ == Phase::Displayed || phase_ == Phase::Requested) {
    _finishRewarded = true;
  } else if (phase_ == Phase::AwaitingLateReward) {
    // The SDK reported the reward of a finished video after its close.
    _finishRewarded = true;
    if (lateReward_) CancelInvoke(lateReward_);
    lateReward_ = 0;
    FinishRewarded(true);
  }
}

void AdsManager::OnRewardedClicked() {
  QVManager* hub = qvManager();
  if (hub && hub->analyticsManager) hub->analyticsManager->RewardedClick();
}

void AdsManager::OnRewardedHidden() {
  if (!AdUnderWay(sdk::AdFormat::Rewarded)) return;
  ReleaseRewarded(true);
}

void AdsManager::OnRewardedDisplayFailed() {
  if (!AdUnderWay(sdk::AdFormat::Rewarded)) {
    LoadRewardedAd();
    return;
  }
  // A reward for a video the player never got to see counts for nothing.
  _finishRewarded = false;
  ReleaseRewarded(false);
}

void AdsManager::ReleaseRewarded(bool closed) {
  EndAd(sdk::AdFormat::Rewarded);
  if (closed && !_finishRewarded) {
    // Some networks report the reward just after the close: wait a moment for it.
    phase_ = Phase::AwaitingLateReward;
    lateReward_ = Invoke(kLateRewardSeconds, [this] {
      lateReward_ = 0;
      FinishRewarded(true);
    }, true);
    return;
  }
  FinishRewarded(closed);
}

void AdsManager::FinishRewarded(bool closed) {
  phase_ = Phase::None;
  std::function<void(bool)> action = std::move(aRewarded);
  aRewarded = nullptr;
  const bool granted = _finishRewarded;
  _finishRewarded = false;
  if (action) action(granted);
  if (closed && RewardedResetsDelay()) _delayInterstitial = GetInterstitialDelay();
}

bool AdsManager::RewardedResetsDelay() const {
  const QVManager* hub = qvManager();
  return ResolveOverride(rewardedResetDelayOverride, hub && hub->config().rewardedResetDelay);
}

void AdsManager::WatchForLostAd() {
  // An ad the SDK no longer shows but never reported closed would freeze the game for good.
  const bool waiting = phase_ == Phase::Displayed || (phase_ == Phase::Requested && askedSdk_);
  const sdk::AdMediation* sdk = mediation();
  if (!waiting || (sdk && sdk->IsShowingFullScreenAd())) {
    lostFor_ = 0;
    return;
  }
  lostFor_ += engine().clock().unscaledDeltaTime();
  if (lostFor_ < kLostAdSeconds) return;
  engine::Log::Warning("[Ads] the ad on screen went away without a close event; released as closed");
  if (phaseFormat_ == sdk::AdFormat::Interstitial) ReleaseInterstitial(true);
  else ReleaseRewarded(true);
}

// --- Banner background --------------------------------------------------------------------

void AdsManager::SetBannerTransparencyOverride(BooleanOverride value) {
  bannerTransparencyOverride_ = value;
  SetBannerTransparency();
}

void AdsManager::SetBannerTransparency() {
  if (!iBanner) return;
  const QVManager* hub = qvManager();
  const bool transparent = ResolveOverride(bannerTransparencyOverride_, hub && hub->config().TransparentBannerBackground);
  iBanner->SetColor(transparent ? kTransparent : kOpaqueWhite);
}

// --- Every frame --------------------------------------------------------------------------

void AdsManager::Update() {
  // The interval runs on real time, so frozen or slowed game time does not hold it.
  if (_delayInterstitial > 0) _delayInterstitial -= engine().clock().unscaledDeltaTime();
  // The loader turns with game time: it stands still while an ad freezes the game.
  if (iLoader) iLoader->transform().Rotate({0, 0, kLoaderSpeed * engine().clock().deltaTime()});
  WatchForLostAd();
}

}  // namespace game
