#include "game/services/AdsManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/services/QVConfig.h"
#include "game/services/QVDataManager.h"
#include "game/services/QVManager.h"
#include "game/services/SoundManager.h"
#include "game/services/sdk/AdMediation.h"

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
  if (QVManager* hub = qvManager()) hub->adsManager = this;
  BuildOverlay();
  ShowOverlay(false);
  if (iBanner) iBanner->object().SetActive(false);
  ConnectMediation();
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

void AdsManager::ConnectMediation() {
  sdk::AdMediation* sdk = mediation();
  if (!sdk) return;  // no SDK in this run: every format stays off
  auto forUnit = [this](std::string AdsManager::*unit, void (AdsManager::*handler)()) {
    return [this, unit, handler](const std::string& adUnit) {
      if (adUnit == this->*unit) (this->*handler)();
    };
  };
  sdk->interstitial.displayed.AddListener(this, forUnit(&AdsManager::interstitialAdUnit_, &AdsManager::OnInterstitialDisplayed));
  sdk->interstitial.clicked.AddListener(this, forUnit(&AdsManager::interstitialAdUnit_, &AdsManager::OnInterstitialClicked));
  sdk->interstitial.hidden.AddListener(this, forUnit(&AdsManager::interstitialAdUnit_, &AdsManager::OnInterstitialHidden));
  sdk->interstitial.displayFailed.AddListener(this, forUnit(&AdsManager::interstitialAdUnit_, &AdsManager::OnInterstitialDisplayFailed));
  sdk->rewarded.displayed.AddListener(this, forUnit(&AdsManager::rewardedAdUnit_, &AdsManager::OnRewardedDisplayed));
  sdk->rewarded.clicked.AddListener(this, forUnit(&AdsManager::rewardedAdUnit_, &AdsManager::OnRewardedClicked));
  sdk->rewarded.hidden.AddListener(this, forUnit(&AdsManager::rewardedAdUnit_, &AdsManager::OnRewardedHidden));
  sdk->rewarded.displayFailed.AddListener(this, forUnit(&AdsManager::rewardedAdUnit_, &AdsManager::OnRewardedDisplayFailed));
  sdk->rewardReceived.AddListener(this, forUnit(&AdsManager::rewardedAdUnit_, &AdsManager::OnRewardReceived));
}

// --- Formats ------------------------------------------------------------------------------

void AdsManager::EnableInterstitial(std::string adUnitId) {
  if (adUnitId.empty()) return;
  interstitialAdUnit_ = std::move(adUnitId);
  _isEnableInterstitial = true;
  _delayInterstitial = GetInterstitialDelay();
  if (sdk::AdMediation* sdk = mediation()) sdk->LoadInterstitial(interstitialAdUnit_);
}

void AdsManager::EnableRewarded(std::string adUnitId) {
  if (adUnitId.empty()) return;
  rewardedAdUnit_ = std::move(adUnitId);
  _isEnableRewarded = true;
  if (sdk::AdMediation* sdk = mediation()) sdk->LoadRewarded(rewardedAdUnit_);
}

void AdsManager::EnableBanner(std::string adUnitId) {
  if (adUnitId.empty()) return;
  bannerAdUnit_ = std::move(adUnitId);
  _isEnableBanner = true;
  if (!iBanner) return;
  // The banner starts on the configuration alone; overrides apply from their next write.
  const QVManager* hub = qvManager();
  const bool transparent = hub && hub->config().TransparentBannerBackground;
  iBanner->SetColor(transparent ? kTransparent : kOpaqueWhite);
  iBanner->object().SetActive(true);
}

// --- Requests -----------------------------------------------------------------------------

float AdsManager::GetInterstitialDelay() const {
  if (delayInterstitialOverride >= 0) return delayInterstitialOverride;
  const QVManager* hub = qvManager();
  return hub ? hub->config().InterstitialInterval : QVConfig{}.InterstitialInterval;
}

bool AdsManager::IsInterstitial(bool force) const {
  if (!_canDisplayInterstitial || !_isEnableInterstitial) return false;
  if (_delayInterstitial > 0 && !force) return false;
  const sdk::AdMediation* sdk = mediation();
  return sdk && sdk->IsInterstitialReady(interstitialAdUnit_);
}

bool AdsManager::IsRewardBasedVideo() const {
  if (!_isEnableRewarded) return false;
  const sdk::AdMediation* sdk = mediation();
  return sdk && sdk->IsRewardedReady(rewardedAdUnit_);
}

bool AdsManager::ShowInterstitial(std::function<void()> action, float delai, bool force) {
  // Whether one may show now (pacing, readiness, the first request of the run).
  const bool showing = IsInterstitial(force);
  if (showing) {
    // The waiting overlay and the music pause, then the ad after `delai`.
    ShowOverlay(delai >= 0);
    PauseMusic();
    aInterstitial = std::move(action);
    if (pendingShow_) CancelInvoke(pendingShow_);
    pendingShow_ = 0;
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
  if (sdk::AdMediation* sdk = mediation()) sdk->ShowInterstitial(interstitialAdUnit_);
  else OnInterstitialDisplayFailed();  // the SDK went away: release the request
}

bool AdsManager::ShowRewarded(std::function<void(bool)> action) {
  assert(action && "ShowRewarded needs a continuation: it is how the caller learns of the reward");
  if (IsRewardBasedVideo()) {
    aRewarded = std::move(action);
    PauseMusic();
    _finishRewarded = false;
    mediation()->ShowRewarded(rewardedAdUnit_);
    return true;
  }
  // Nothing to show: answered at once, leaving a video on screen (if any) its own answer.
  if (action) action(false);
  return false;
}

// --- Time, music, overlay -----------------------------------------------------------------

void AdsManager::TimeScaleOff() {
  _onDisplayTimeScale = engine().clock().timeScale();
  engine().clock().SetTimeScale(0);
}

void AdsManager::TimeScaleOn() { engine().clock().SetTimeScale(_onDisplayTimeScale); }

void AdsManager::PauseMusic() {
  QVManager* hub = qvManager();
  if (SoundManager* sound = hub ? hub->soundManager.get() : nullptr) sound->PauseMusic();
}

void AdsManager::UnPauseMusic() {
  QVManager* hub = qvManager();
  if (SoundManager* sound = hub ? hub->soundManager.get() : nullptr) sound->UnPauseMusic();
}

void AdsManager::ShowOverlay(bool show) {
  if (iInterstitial) iInterstitial->object().SetActive(show);
}

// --- Ad events ----------------------------------------------------------------------------

void AdsManager::OnInterstitialDisplayed() {
  interstitialVisible = true;
  TimeScaleOff();
  QVManager* hub = qvManager();
  if (hub && hub->dataManager) hub->dataManager->IncrementInterstitialsNb();
}

void AdsManager::OnInterstitialClicked() {}

void AdsManager::OnInterstitialHidden() {
  const bool wasVisible = interstitialVisible;
  interstitialVisible = false;
  // A close without a display first leaves the time scale as it is.
  if (wasVisible) TimeScaleOn();
  ReleaseInterstitial();
  _delayInterstitial = GetInterstitialDelay();
}

void AdsManager::OnInterstitialDisplayFailed() {
  // Nothing was shown: released like a close, and the interval is not restarted.
  const bool wasVisible = interstitialVisible;
  interstitialVisible = false;
  if (wasVisible) TimeScaleOn();
  ReleaseInterstitial();
}

void AdsManager::ReleaseInterstitial() {
  if (sdk::AdMediation* sdk = mediation()) sdk->LoadInterstitial(interstitialAdUnit_);
  UnPauseMusic();
  ShowOverlay(false);
  // Taken out first: the continuation may ask for the next ad.
  std::function<void()> action = std::move(aInterstitial);
  aInterstitial = nullptr;
  if (action) action();
}

void AdsManager::OnRewardedDisplayed() {
  rewardedVisible = true;
  TimeScaleOff();
  QVManager* hub = qvManager();
  if (hub && hub->dataManager) hub->dataManager->IncrementRewardedsNb();
}

void AdsManager::OnRewardReceived() { _finishRewarded = true; }

void AdsManager::OnRewardedClicked() {}

void AdsManager::OnRewardedHidden() {
  const bool wasVisible = rewardedVisible;
  rewardedVisible = false;
  if (wasVisible) TimeScaleOn();
  if (sdk::AdMediation* sdk = mediation()) sdk->LoadRewarded(rewardedAdUnit_);
  UnPauseMusic();
  ReleaseRewarded();
  if (RewardedResetsDelay()) _delayInterstitial = GetInterstitialDelay();
}

void AdsManager::OnRewardedDisplayFailed() {
  // Released like a close without reward.
  const bool wasVisible = rewardedVisible;
  rewardedVisible = false;
  if (wasVisible) TimeScaleOn();
  if (sdk::AdMediation* sdk = mediation()) sdk->LoadRewarded(rewardedAdUnit_);
  UnPauseMusic();
  _finishRewarded = false;
  ReleaseRewarded();
}

void AdsManager::ReleaseRewarded() {
  std::function<void(bool)> action = std::move(aRewarded);
  aRewarded = nullptr;
  const bool granted = _finishRewarded;
  _finishRewarded = false;
  if (action) action(granted);
}

bool AdsManager::RewardedResetsDelay() const {
  const QVManager* hub = qvManager();
  return ResolveOverride(rewardedResetDelayOverride, hub && hub->config().rewardedResetDelay);
}

// --- Banner -------------------------------------------------------------------------------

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
}

}  // namespace game
