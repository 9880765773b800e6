#pragma once
// The ads of the services layer. Facing the game (AdsManager.cpp): interstitials between
// screens and rewarded videos on the player's request, the pacing of interstitials (a
// minimum interval in real time, the skipped first opportunity, the forced show), game time
// and music frozen while an ad is on screen, the ads counted, the waiting overlay with its
// spinning loader and the banner background. Facing the ad platforms
// (AdsManagerMediation.cpp): the mediation and header-bidding start-up, consent, loading
// with retries, the bottom banner, and every paid impression recorded in the analytics
// session and reported (with small revenues accumulated until they count).
//
//   QVMANAGER->adsManager->ShowInterstitial([this] { game()->SetState(Game::States::Home); }, -1, false);
//   QVMANAGER->adsManager->ShowRewarded([this](bool granted) { if (granted) GiveBonus(); });
//
// One full-screen ad at a time: a request made while one is under way is answered at once
// as when no ad is loaded. Whatever the SDK reports, and in whatever order, each request
// runs its continuation exactly once, grants a reward only for a video watched to its end,
// and gives back the time scale and the music as they were before the ad.
#include "engine/core/Resources.h"
#include "engine/ui/Image.h"
#include "game/services/analytics/AdActivity.h"
#include "game/services/hub/BaseManager.h"
#include "game/services/hub/BooleanOverride.h"
#include "game/services/sdk/AdMediation.h"
#include "game/services/sdk/AdTypes.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace game {

namespace sdk {
class HeaderBidder;
struct AdInfo;
struct SdkConfiguration;
}  // namespace sdk

struct AdData;

class AdsManager final : public BaseManager, public AdActivity {
  HS_COMPONENT(AdsManager)
public:
  // Degrees per second of game time; negative turns clockwise.
  static constexpr float kLoaderSpeed = -270.0f;
  // A failed load tries again after this many seconds of game time.
  static constexpr float kLoadRetrySeconds = 2.0f;
  // Revenues below this are kept until their sum reaches it.
  static constexpr double kReportableRevenue = 0.0001;
  // How long the SDK may have nothing on screen for an ad it never reported closed.
  static constexpr float kLostAdSeconds = 2.0f;
  // How long a video closed without its reward waits for a reward the SDK reports late.
  static constexpr float kLateRewardSeconds = 0.5f;
  static constexpr const char* kBannerPlacement = "MY_BANNER_PLACEMENT";
  static constexpr const char* kBidderExtraKey = "bidder_response";
  static constexpr int kBidderBannerWidth = 320, kBidderBannerHeight = 50;
  static constexpr int kBidderVideoWidth = 320, kBidderVideoHeight = 480;

  // The mediation SDK key and the privacy-policy address: settings of the configuration,
  // copied here when the manager wakes.
  static std::string SDK_KEY;
  static std::string DATA_PRIVACY_URL;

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

  // --- Showing and pacing ---
  // Shows an interstitial when one may show; otherwise runs `action` at once. With `delai`
  // 0 or more the waiting overlay shows first; above 0 the ad follows after that many
  // seconds of game time. `force` skips the interval only. True when an ad is being shown.
  bool ShowInterstitial(std::function<void()> action = {}, float delai = -1, bool force = false);
  // Shows a rewarded video when one is ready; `action` gets whether the reward was granted,
  // when the video closes, or false at once when none is ready.
  bool ShowRewarded(std::function<void(bool)> action);
  bool IsRewardBasedVideo() const;
  bool IsInterstitial(bool force = false) const;
  bool IsInterstitialOrRewardedVisible() const override { return rewardedVisible || interstitialVisible; }

  // Seconds left before an interstitial may show.
  float delayInterstitial() const { return delayInterstitial_; }
  float GetInterstitialDelay() const;

  BooleanOverride bannerTransparencyOverride() const { return bannerTransparencyOverride_; }
  // Re-applies the banner background rule.
  void SetBannerTransparencyOverride(BooleanOverride value);

  void TimeScaleOff();
  void TimeScaleOn();

  // --- Mediation start-up, loading, banner and revenue ---
  const std::string& GetInterstitialKey() const;
  const std::string& GetRewardedKey() const;
  const std::string& GetBannerKey() const;
  const std::string& GetBidderAppID() const;
  const std::string& GetBidderInterstitialKey() const;
  const std::string& GetBidderRewardedKey() const;
  const std::string& GetBidderBannerKey() const;

  void InitMediation();
  void InitHeaderBidder();
  void OnSdkInitializedEvent(const sdk::SdkConfiguration& configuration);
  void InitConsent();
  void InitAds();
  void InitConsentAndAds();
  void InitializeBannerAds();
  void InitializeInterstitialAds();
  void InitializeRewardedAds();
  void LoadInterstitial();
  void LoadRewardedAd();
  void RequestBidderBanner();
  void CreateMediationBanner();
  void HideBanner(bool hide);
  // Shows the banner's background exactly while the banner asked for is on screen.
  void FollowBanner();
  AdData OnAdRevenuePaidEvent(const std::string& adUnitId, const sdk::AdInfo& adInfo) const;
  void OnAdRevenuePaidEventAnalytics(const std::string& adUnitId, const sdk::AdInfo& adInfo);
  // The consent prompt of the settings panel; the privacy page opens once it completes.
  void DisplayGDPR();

  // What the SDK's configuration said when it started.
  const std::string& countryCode() const { return countryCode_; }
  sdk::ConsentDialogState consentDialogState() const override { return consentDialogState_; }
  bool isEnableInterstitial() const { return interstitial_.enabled; }
  bool isEnableRewarded() const { return rewarded_.enabled; }
  bool isEnableBanner() const { return bannerEnabled_; }
  const std::map<std::string, double>& tooSmallRevenues() const { return tooSmallRevenues_; }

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
  // Where the one full-screen ad under way stands: the only record of its progress.
  enum class Phase {
    None,               // no full-screen ad
    Waiting,            // the overlay shows; the show waits for its delay
    Asked,              // the show has gone to the SDK
    Displayed,          // on screen: game time stands still
    AwaitingLateReward  // a video closed without its reward waits a moment for it
  };
  // What each full-screen format keeps of its own: the same code runs for both.
  struct FullScreenFormat {
    sdk::AdFormat format;
    bool enabled = false;   // the SDK started with a unit for it
    bool firstLoad = true;  // the run's first load, which goes through the header bidder
    uint64_t bidRequest = 0;  // the bid in flight
  };

  sdk::AdMediation* mediation() const;
  sdk::HeaderBidder* bidder() const;
  FullScreenFormat& FormatOf(sdk::AdFormat format) {
    return format == sdk::AdFormat::Interstitial ? interstitial_ : rewarded_;
  }
  const std::string& UnitOf(sdk::AdFormat format) const {
    return format == sdk::AdFormat::Interstitial ? GetInterstitialKey() : GetRewardedKey();
  }
  void BuildOverlay();
  void ShowInterstitialNow();
  void SetBannerTransparency();
  void ShowOverlay(bool show);
  void PauseMusic();
  void UnPauseMusic();
  void StartAd(sdk::AdFormat format);
  void SetPhase(Phase phase);
  bool AdUnderWay(sdk::AdFormat format) const;
  void OnDisplayed(sdk::AdFormat format);
  void OnClicked(sdk::AdFormat format);
  void OnHidden(sdk::AdFormat format);
  void OnDisplayFailed(sdk::AdFormat format);
  // Gives back what the ad held (time scale, music, overlay), starts the next load and
  // answers the caller (a video may first wait for a late reward).
  void Release(sdk::AdFormat format, bool closed);
  void FinishRewarded(bool closed);
  void WatchForLostAd();
  bool RewardedResetsDelay() const;
  void Load(sdk::AdFormat format);
  // A load, through the header bidder when it is the format's first and a slot is set.
  void LoadThroughBidder(FullScreenFormat& format);
  void LoadFromMediation(sdk::AdFormat format, std::string bidAnswer);
  void Subscribe(sdk::AdMediation::FullScreenEvents& events, sdk::AdFormat format);
  void RecordImpression(sdk::AdFormat format, const std::string& adUnitId, const sdk::AdInfo& adInfo);
  void SaveRevenues();

  BooleanOverride bannerTransparencyOverride_ = BooleanOverride::NoOverride;
  FullScreenFormat interstitial_{sdk::AdFormat::Interstitial};
  FullScreenFormat rewarded_{sdk::AdFormat::Rewarded};
  bool bannerEnabled_ = false;
  bool bannerWanted_ = false;  // shown by HideBanner(false), until HideBanner(true)
  uint64_t bannerBidRequest_ = 0;  // the banner's bid in flight
  bool canDisplayInterstitial_ = false;  // set by the run's first request
  float delayInterstitial_ = 0;
  float onDisplayTimeScale_ = 0;
  std::map<std::string, double> tooSmallRevenues_;

  Phase phase_ = Phase::None;
  sdk::AdFormat phaseFormat_ = sdk::AdFormat::Interstitial;
  bool musicPaused_ = false;    // the ad under way paused music that was playing
  bool rewardEarned_ = false;   // the video under way has earned its reward
  float lostFor_ = 0;           // real seconds the SDK has shown nothing of the ad under way
  uint64_t pendingShow_ = 0;    // the delayed ShowInterstitialNow, 0 when none
  uint64_t lateReward_ = 0;     // the wait for a late reward, 0 when none
  bool mediationStarted_ = false;
  std::string countryCode_;
  sdk::ConsentDialogState consentDialogState_ = sdk::ConsentDialogState::Unknown;
};

}  // namespace game
