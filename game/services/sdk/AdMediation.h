#pragma once
// Stand-in for the ad-mediation SDK, over a simulated ad network that behaves like a real
// one: it starts after a latency and then reports a configuration (country, consent-dialog
// state); loads complete after a latency and fill at a rate (an unfilled load fails with an
// error code); shows fail to display at a rate; interstitials and rewarded videos are
// full-screen creatives drawn by our UI (see AdCreative), closed by their close button; a
// rewarded video grants its reward only when watched to its end; the banner is a strip at
// the bottom centre; every impression is paid, by network and country, from the settings.
// Time on the network is real time: ads play on while the game's time is frozen.
//
//   auto& ads = engine.AddSystem(std::make_unique<game::sdk::AdMediation>(seed));
//   ads.initialized.AddListener([](const SdkConfiguration& c) { ... });
//   ads.SetSdkKey(key); ads.InitializeSdk();
//   ads.LoadInterstitial(unit);  // later: interstitial.loaded or interstitial.loadFailed
//
// Events arrive on the main loop, in the frame after what caused them. The `faults` let a
// test make the SDK misbehave the ways real SDKs are known to.
#include "engine/core/Event.h"
#include "engine/core/System.h"
#include "game/services/sdk/AdCreative.h"
#include "game/services/sdk/AdNetworkSettings.h"
#include "game/services/sdk/AdTypes.h"
#include "game/services/sdk/ConsentPrompt.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace game::sdk {

class AdMediation final : public engine::System {
public:
  // The SDK's name, as reports about a session give it.
  static constexpr const char* kName = "mediation";
  static constexpr const char* kBannerBottomCenter = "bottom_center";
  static constexpr size_t kSdkKeyLength = 86;

  struct FullScreenEvents {
    engine::Event<const std::string&, const AdInfo&> loaded;
    engine::Event<const std::string&, const AdError&> loadFailed;
    engine::Event<const std::string&, const AdInfo&> displayed;
    engine::Event<const std::string&, const AdError&, const AdInfo&> displayFailed;
    engine::Event<const std::string&, const AdInfo&> clicked;
    engine::Event<const std::string&, const AdInfo&> hidden;
    engine::Event<const std::string&, const AdInfo&> revenuePaid;
  };
  struct BannerEvents {
    engine::Event<const std::string&, const AdInfo&> loaded;
    engine::Event<const std::string&, const AdError&> loadFailed;
    engine::Event<const std::string&, const AdInfo&> clicked;
    engine::Event<const std::string&, const AdInfo&> revenuePaid;
  };
  engine::Event<const SdkConfiguration&> initialized;
  FullScreenEvents interstitial;
  FullScreenEvents rewarded;
  engine::Event<const std::string&, const AdInfo&> rewardReceived;
  BannerEvents banner;

  // Ways a real SDK misbehaves, for tests of the game's handling.
  struct Faults {
    bool displayedTwice = false;     // "displayed" is reported twice
    bool rewardTwice = false;        // the reward is reported twice
    bool hiddenTwice = false;        // the close is reported twice
    bool noHiddenEvent = false;      // the ad goes away without a close event
    bool rewardAfterHidden = false;  // the reward of a finished video comes after the close
  };
  Faults faults;

  explicit AdMediation(uint64_t seed = 1, AdNetworkOverrides overrides = {});
  ~AdMediation() override;

  // The engine's instance, or nullptr when the app runs without one.
  static AdMediation* Of(engine::Engine& engine);

  // The simulated network's behaviour; the command line's overrides stay on top.
  void SetNetworkSettings(AdNetworkSettings settings);
  const AdNetworkSettings& settings() const { return settings_; }

  // --- Start-up and privacy ---
  void SetSdkKey(std::string key) { sdkKey_ = std::move(key); }
  void SetUserId(std::string id) { userId_ = std::move(id); }
  void SetVerboseLogging(bool verbose) { verbose_ = verbose; }
  // Reports `initialized` after the latency; a malformed SDK key never starts.
  void InitializeSdk();
  bool IsInitialized() const { return initialised_; }
  void SetHasUserConsent(bool consent) { consent_ = consent; }
  void SetIsAgeRestrictedUser(bool restricted) { ageRestricted_ = restricted; }
  bool hasUserConsent() const { return consent_; }
  bool isAgeRestrictedUser() const { return ageRestricted_; }
  const std::string& userId() const { return userId_; }
  bool verboseLogging() const { return verbose_; }
  // The consent-management prompt, opened on the choice `current`: `done` gets an error, or
  // none and the player's answer once they chose. The answer's personalised ads become the
  // SDK's user consent.
  using ConsentDone = std::function<void(const std::optional<AdError>&, const ConsentAnswer&)>;
  void ShowCmpForExistingUser(ConsentAnswer current, ConsentDone done);
  // The prompt on screen, for the driver and tests (nullptr before it was first shown).
  ConsentPrompt* consentPrompt() const { return prompt_.get(); }
  // Loads asked for while the user consented to personalised ads.
  int personalisedLoads() const { return personalisedLoads_; }
  void ShowMediationDebugger();

  // --- Full-screen formats ---
  void LoadInterstitial(const std::string& adUnit) { Load(AdFormat::Interstitial, adUnit); }
  void LoadRewardedAd(const std::string& adUnit) { Load(AdFormat::Rewarded, adUnit); }
  bool IsInterstitialReady(const std::string& adUnit) const { return IsReady(AdFormat::Interstitial, adUnit); }
  bool IsRewardedAdReady(const std::string& adUnit) const { return IsReady(AdFormat::Rewarded, adUnit); }
  void ShowInterstitial(const std::string& adUnit) { Show(AdFormat::Interstitial, adUnit); }
  void ShowRewardedAd(const std::string& adUnit) { Show(AdFormat::Rewarded, adUnit); }
  // A full-screen ad is on screen or about to report its display or its failure.
  bool IsShowingFullScreenAd() const { return screen_.active || pendingDisplays_ > 0; }

  // --- Banner ---
  void CreateBanner(const std::string& adUnit, std::string position);
  void SetBannerPlacement(const std::string& adUnit, std::string placement);
  void ShowBanner(const std::string& adUnit);
  void HideBanner(const std::string& adUnit);

  // A value handed to an ad unit for its next load (the header bidder's answer).
  void SetLocalExtraParameter(const std::string& adUnit, const std::string& key, std::string value);
  std::string localExtraParameter(const std::string& adUnit, const std::string& key) const;

  // --- What is on screen, for the driver and tests ---
  struct OnScreen {
    bool active = false;
    AdFormat format = AdFormat::Interstitial;
    std::string adUnit;
    AdInfo ad;
    bool rewardGiven = false;
  };
  const OnScreen& onScreen() const { return screen_; }
  // nullptr until something was first put on screen.
  const AdCreative* creative() const { return creative_.get(); }
  bool bannerShown() const { return creative_ && creative_->bannerShown(); }
  int showRequests() const { return showRequests_; }
  int loadRequests() const { return loadRequests_; }
  int impressions() const { return impressions_; }

  // The close button's action: the player closes the ad (once it may be closed).
  void CloseAd();
  // Tests and tools: whether the unit's loads fill from now on, whatever the rate. Filling
  // puts an ad in the unit at once; not filling lets a loaded one expire.
  void SetUnitFill(const std::string& adUnit, AdFormat format, bool fill);

  void BeforeUpdate() override;
  // In the background nothing plays on; the long frame that spans it is not counted either.
  void OnPause(bool paused) override {
    paused_ = paused;
    if (!paused) skipNextFrame_ = true;
  }

private:
  struct Unit {
    AdFormat format = AdFormat::Interstitial;
    enum class State { Idle, Loading, Ready } state = State::Idle;
    AdInfo ad;
    size_t network = 0;
    std::map<std::string, std::string, std::less<>> extras;
    std::optional<bool> fill;  // SetUnitFill's answer for every load, when given
  };
  struct Banner {
    std::string adUnit;
    std::string placement;
    bool created = false;
    bool wanted = false;     // shown unless hidden
    bool displayed = false;  // its current ad has been on screen (and paid)
    bool loaded = false;
    AdInfo ad;
    size_t network = 0;
  };
  struct Timer {
    float due;
    std::function<void()> run;
  };

  AdCreative& Creative();
  void Schedule(float delay, std::function<void()> run);
  void RunTimers();
  void Load(AdFormat format, const std::string& adUnit);
  void Fill(Unit& unit, const std::string& adUnit);
  bool IsReady(AdFormat format, const std::string& adUnit) const;
  void Show(AdFormat format, const std::string& adUnit);
  void FailShow(AdFormat format, const std::string& adUnit, AdError error, AdInfo ad);
  void ReportDisplayed();
  void ReportHidden(OnScreen closed);
  void ReportReward(const OnScreen& ad);
  void LoadBanner();
  void DisplayBanner();
  bool Roll(float rate);
  size_t PickNetwork();
  AdInfo MakeAd(AdFormat format, const std::string& adUnit, size_t network, std::string placement);
  double Revenue(size_t network, AdFormat format) const;
  engine::Color NetworkColor(size_t network) const;
  FullScreenEvents& EventsOf(AdFormat format) { return format == AdFormat::Rewarded ? rewarded : interstitial; }
  void Verbose(std::string_view what, const std::string& adUnit) const;

  AdNetworkSettings settings_;
  AdNetworkOverrides overrides_;
  std::mt19937_64 random_;
  std::unique_ptr<AdCreative> creative_;
  std::unique_ptr<ConsentPrompt> prompt_;
  std::vector<Timer> timers_;
  std::vector<Timer> due_;
  std::map<std::string, Unit, std::less<>> units_;
  Banner banner_;
  OnScreen screen_;
  std::string sdkKey_;
  std::string userId_;
  float now_ = 0;  // real seconds on the network's clock
  int pendingDisplays_ = 0;
  int showRequests_ = 0;
  int loadRequests_ = 0;
  int personalisedLoads_ = 0;
  int impressions_ = 0;
  int creativeCount_ = 0;
  bool initialising_ = false;
  bool initialised_ = false;
  bool consent_ = false;
  bool ageRestricted_ = false;
  bool verbose_ = false;
  bool paused_ = false;
  bool skipNextFrame_ = false;
};

}  // namespace game::sdk
