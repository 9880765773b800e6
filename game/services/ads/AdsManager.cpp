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
  if (!canDisplayInterstitial_ || !interstitial_.enabled) return false;
  if (delayInterstitial_ > 0 && !force) return false;
  const sdk::AdMediation* sdk = mediation();
  return sdk && sdk->IsInterstitialReady(GetInterstitialKey());
}

bool AdsManager::IsRewardBasedVideo() const {
  if (phase_ != Phase::None || !rewarded_.enabled) return false;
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
    if (delai <= 0) ShowInterstitialNow();
    else pendingShow_ = Invoke(delai, [this] { ShowInterstitialNow(); });
  } else {
    // None shows: the continuation runs at once. The first request of a run only arms the
    // interstitials.
    canDisplayInterstitial_ = true;
    if (action) action();
  }
  return showing;
}

void AdsManager::ShowInterstitialNow() {
  pendingShow_ = 0;
  SetPhase(Phase::Asked);
  if (sdk::AdMediation* sdk = mediation()) sdk->ShowInterstitial(GetInterstitialKey());
  else OnInterstitialDisplayFailed();  // the SDK went away: release the request
}

bool AdsManager::ShowRewarded(std::function<void(bool)> action) {
  assert(action && "ShowRewarded needs a continuation: it is how the caller learns of the reward");
  if (IsRewardBasedVideo()) {
    aRewarded = std::move(action);
    StartAd(sdk::AdFormat::Rewarded);
    rewardEarned_ = false;
    SetPhase(Phase::Asked);
    mediation()->ShowRewardedAd(GetRewardedKey());
    return true;
  }
  // Nothing to show (or another ad under way, which keeps its own continuation).
  if (action) action(false);
  return false;
}

void AdsManager::StartAd(sdk::AdFormat format) {
  phaseFormat_ = format;
  SetPhase(Phase::Waiting);
  lostFor_ = 0;
  PauseMusic();
}

void AdsManager::SetPhase(Phase phase) {
  phase_ = phase;
  // The visible flags are what the phase says, for those who read them as fields.
  interstitialVisible = phase == Phase::Displayed && phaseFormat_ == sdk::AdFormat::Interstitial;
  rewardedVisible = phase == Phase::Displayed && phaseFormat_ == sdk::AdFormat::Rewarded;
}

bool AdsManager::AdUnderWay(sdk::AdFormat format) const {
  return (phase_ == Phase::Waiting || phase_ == Phase::Asked || phase_ == Phase::Displayed) && phaseFormat_ == format;
}

// --- Time, music, overlay -----------------------------------------------------------------

void AdsManager::TimeScaleOff() {
  onDisplayTimeScale_ = engine().clock().timeScale();
  engine().clock().SetTimeScale(0);
}

void AdsManager::TimeScaleOn() { engine().clock().SetTimeScale(onDisplayTimeScale_); }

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
// The two formats share every handler but the end of a video, which may bring a reward.

namespace {
// What each full-screen format reports to analytics and counts in the data store.
struct FormatReports {
  void (AnalyticsManager::*shown)();
  void (AnalyticsManager::*clicked)();
  void (QVDataManager::*watched)();
};
FormatReports ReportsOf(sdk::AdFormat format) {
  if (format == sdk::AdFormat::Interstitial)
    return {&AnalyticsManager::InterstitialShow, &AnalyticsManager::InterstitialClick, &QVDataManager::IncrementInterstitialsNb};
  return {&AnalyticsManager::RewardedShow, &AnalyticsManager::RewardedClick, &QVDataManager::IncrementRewardedsNb};
}
}  // namespace

void AdsManager::OnInterstitialDisplayed() { OnDisplayed(sdk::AdFormat::Interstitial); }
void AdsManager::OnInterstitialClicked() { OnClicked(sdk::AdFormat::Interstitial); }
void AdsManager::OnInterstitialHidden() { OnHidden(sdk::AdFormat::Interstitial); }
void AdsManager::OnInterstitialDisplayFailed() { OnDisplayFailed(sdk::AdFormat::Interstitial); }
void AdsManager::OnRewardedDisplayed() { OnDisplayed(sdk::AdFormat::Rewarded); }
void AdsManager::OnRewardedClicked() { OnClicked(sdk::AdFormat::Rewarded); }
void AdsManager::OnRewardedHidden() { OnHidden(sdk::AdFormat::Rewarded); }
void AdsManager::OnRewardedDisplayFailed() { OnDisplayFailed(sdk::AdFormat::Rewarded); }

void AdsManager::OnDisplayed(sdk::AdFormat format) {
  if (!AdUnderWay(format) || phase_ == Phase::Displayed) return;
  SetPhase(Phase::Displayed);
  TimeScaleOff();
  const FormatReports reports = ReportsOf(format);
  QVManager* hub = qvManager();
  if (hub && hub->analyticsManager) (hub->analyticsManager.get()->*reports.shown)();
  if (hub && hub->dataManager) (hub->dataManager.get()->*reports.watched)();
}

void AdsManager::OnClicked(sdk::AdFormat format) {
  QVManager* hub = qvManager();
  if (hub && hub->analyticsManager) (hub->analyticsManager.get()->*ReportsOf(format).clicked)();
}

void AdsManager::OnHidden(sdk::AdFormat format) {
  if (AdUnderWay(format)) Release(format, true);
}

void AdsManager::OnDisplayFailed(sdk::AdFormat format) {
  if (!AdUnderWay(format)) {
    Load(format);
    return;
  }
  // Nothing was shown: released like a close, the interval is not restarted, and a reward
  // for a video the player never got to see counts for nothing.
  rewardEarned_ = false;
  Release(format, false);
}

void AdsManager::OnRewardReceived() {
  if (AdUnderWay(sdk::AdFormat::Rewarded)) {
    rewardEarned_ = true;
  } else if (phase_ == Phase::AwaitingLateReward) {
    // The SDK reported the reward of a finished video after its close.
    rewardEarned_ = true;
    if (lateReward_) CancelInvoke(lateReward_);
    lateReward_ = 0;
    FinishRewarded(true);
  } else {
    engine::Log::Info("[Ads] a reward came with no video waiting for it (after the ", kLateRewardSeconds,
                      " s grace, or for none): late, not granted");
  }
}

void AdsManager::Release(sdk::AdFormat format, bool closed) {
  const bool frozen = phase_ == Phase::Displayed;
  // Some networks report a video's reward just after its close: wait a moment for it.
  const bool awaitReward = format == sdk::AdFormat::Rewarded && closed && !rewardEarned_;
  SetPhase(awaitReward ? Phase::AwaitingLateReward : Phase::None);
  // Give back what the ad held (time scale, music, overlay) and start the next load.
  if (frozen) TimeScaleOn();
  if (pendingShow_) CancelInvoke(pendingShow_);
  pendingShow_ = 0;
  Load(format);
  UnPauseMusic();
  if (format == sdk::AdFormat::Interstitial) {
    ShowOverlay(false);
    // Taken out first: the continuation may ask for the next ad.
    std::function<void()> action = std::move(aInterstitial);
    aInterstitial = nullptr;
    if (action) action();
    if (closed) delayInterstitial_ = GetInterstitialDelay();
  } else if (awaitReward) {
    lateReward_ = Invoke(kLateRewardSeconds, [this] {
      lateReward_ = 0;
      FinishRewarded(true);
    }, true);
  } else {
    FinishRewarded(closed);
  }
}

void AdsManager::FinishRewarded(bool closed) {
  SetPhase(Phase::None);
  std::function<void(bool)> action = std::move(aRewarded);
  aRewarded = nullptr;
  const bool granted = rewardEarned_;
  rewardEarned_ = false;
  if (action) action(granted);
  if (closed && RewardedResetsDelay()) delayInterstitial_ = GetInterstitialDelay();
}

bool AdsManager::RewardedResetsDelay() const {
  const QVManager* hub = qvManager();
  return ResolveOverride(rewardedResetDelayOverride, hub && hub->config().rewardedResetDelay);
}

void AdsManager::WatchForLostAd() {
  // An ad the SDK no longer shows but never reported closed would freeze the game for good.
  const bool waiting = phase_ == Phase::Displayed || phase_ == Phase::Asked;
  const sdk::AdMediation* sdk = mediation();
  if (!waiting || (sdk && sdk->IsShowingFullScreenAd())) {
    lostFor_ = 0;
    return;
  }
  lostFor_ += engine().clock().unscaledDeltaTime();
  if (lostFor_ < kLostAdSeconds) return;
  engine::Log::Warning("[Ads] the ad on screen went away without a close event; released as closed");
  Release(phaseFormat_, true);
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
  if (delayInterstitial_ > 0) delayInterstitial_ -= engine().clock().unscaledDeltaTime();
  // The loader turns with game time: it stands still while an ad freezes the game.
  if (iLoader) iLoader->transform().Rotate({0, 0, kLoaderSpeed * engine().clock().deltaTime()});
  WatchForLostAd();
  FollowBanner();
}

}  // namespace game
