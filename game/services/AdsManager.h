#pragma once
// Shows interstitials between screens and rewarded videos on the player's request, paces
// the interstitials (a minimum interval in real time, the skipped first opportunity, the
// forced show), freezes game time and the music while an ad is on screen, counts the ads
// shown, and keeps the waiting overlay, its spinning loader and the banner background.
//
//   QVMANAGER->adsManager->ShowInterstitial([this] { game()->SetState(Game::States::Home); }, -1, false);
//   QVMANAGER->adsManager->ShowRewarded([this](bool granted) { if (granted) GiveBonus(); });
//
// A format shows nothing until the mediation start-up enables it with its ad unit id; until
// then (and whenever no ad is loaded) every request runs its continuation at once.
#include "engine/core/Resources.h"
#include "engine/ui/Image.h"
#include "game/services/BaseManager.h"
#include "game/services/BooleanOverride.h"

#include <functional>
#include <string>

namespace game {

namespace sdk {
class AdMediation;
}

class AdsManager final : public BaseManager {
  HS_COMPONENT(AdsManager)
public:
  // Degrees per second of game time; negative turns clockwise.
  static constexpr float kLoaderSpeed = -270.0f;

  // The overlay template (dimmer with the loader and its text, banner background); its
  // widgets fill the three fields below unless the content set them.
  engine::TemplateRef pfOverlay;
  engine::Ref<engine::Image> iInterstitial;
  engine::Ref<engine::Image> iLoader;
  engine::Ref<engine::Image> iBanner;

  bool rewardedVisible = false;
  bool interstitialVisible = false;
  std::function<void(bool)> aRewarded;
  std::function<void()> aInterstitial;

  // Interval between interstitials; negative: the configuration's InterstitialInterval.
  float delayInterstitialOverride = -1;
  BooleanOverride rewardedResetDelayOverride = BooleanOverride::NoOverride;

  // Shows an interstitial when one may show; otherwise runs `action` at once. With `delai`
  // 0 or more the waiting overlay shows first; above 0 the ad follows after that many
  // seconds of game time. `force` skips the interval only. True when an ad is being shown.
  bool ShowInterstitial(std::function<void()> action = {}, float delai = -1, bool force = false);
  // Shows a rewarded video when one is ready; `action` gets whether the reward was granted,
  // when the video closes, or false at once when none is ready.
  bool ShowRewarded(std::function<void(bool)> action);
  bool IsRewardBasedVideo() const;
  bool IsInterstitial(bool force = false) const;
  bool IsInterstitialOrRewardedVisible() const { return rewardedVisible || interstitialVisible; }

  // Seconds left before an interstitial may show.
  float delayInterstitial() const { return _delayInterstitial; }
  float GetInterstitialDelay() const;

  BooleanOverride bannerTransparencyOverride() const { return bannerTransparencyOverride_; }
  // Re-applies the banner background rule.
  void SetBannerTransparencyOverride(BooleanOverride value);

  void TimeScaleOff();
  void TimeScaleOn();

  // --- Mediation start-up: a format is enabled once it has an ad unit id ---
  void EnableInterstitial(std::string adUnitId);
  void EnableRewarded(std::string adUnitId);
  void EnableBanner(std::string adUnitId);

  // --- Handlers of the mediation SDK's events ---
  void OnInterstitialDisplayed();
  void OnInterstitialClicked();
  void OnInterstitialHidden();
  // Released like a close: nothing is left paused or waiting, and the interval is kept.
  void OnInterstitialDisplayFailed();
  void OnRewardedDisplayed();
  void OnRewardReceived();
  void OnRewardedClicked();
  void OnRewardedHidden();
  // Released like a close without reward.
  void OnRewardedDisplayFailed();

  void Awake() override;
  void Update() override;

  static void Reflect(engine::Reflector<AdsManager>& r);

private:
  sdk::AdMediation* mediation() const;
  void ConnectMediation();
  void BuildOverlay();
  void _ShowInterstitial();
  void SetBannerTransparency();
  void ShowOverlay(bool show);
  void PauseMusic();
  void UnPauseMusic();
  void ReleaseInterstitial();
  void ReleaseRewarded();
  bool RewardedResetsDelay() const;

  BooleanOverride bannerTransparencyOverride_ = BooleanOverride::NoOverride;
  bool _isEnableRewarded = false;
  bool _isEnableInterstitial = false;
  bool _isEnableBanner = false;
  bool _canDisplayInterstitial = false;
  bool _finishRewarded = false;
  float _delayInterstitial = 0;
  float _onDisplayTimeScale = 0;
  std::string interstitialAdUnit_;
  std::string rewardedAdUnit_;
  std::string bannerAdUnit_;
  uint64_t pendingShow_ = 0;  // the delayed _ShowInterstitial, 0 when none
};

}  // namespace game
