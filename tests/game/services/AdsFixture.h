#pragma once
// The services hub with the shipped configuration over the simulated ad network, which
// here starts at once, fills only what a test fills and keeps its creatives short.
#include "ServicesWorld.h"

#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/sdk/AdCreative.h"

namespace servicestest {

class AdsTest : public HubTest {
protected:
  static constexpr float kInterstitialSeconds = 0.5f;  // before the close button shows
  static constexpr float kVideoSeconds = 1.0f;         // a rewarded video, to its reward
  static constexpr float kVideoCloseAfter = 0.25f;

  static constexpr float kNetworkLatency = 0.1f;

  void SetUp() override {
    HubTest::SetUp();
    adNetwork.latency = kNetworkLatency;
    LaunchAds();
  }
  void LaunchAds() {
    Launch();
    game::sdk::AdNetworkSettings settings = hub().config().AdNetwork;
    settings.interstitialSeconds = kInterstitialSeconds;
    settings.rewardedSeconds = kVideoSeconds;
    settings.rewardedCloseAfter = kVideoCloseAfter;
    settings.failDisplay = 0;
    mediation->SetNetworkSettings(settings);
    sound().PlayMusic("Theme");
  }
  // The SDK reports that it started (so the game's overrides set before count from here).
  void StartNetwork() {
    if (!ads().isEnableInterstitial()) Run(kNetworkLatency + 2 * kFrame);
  }

  const std::string& interstitialUnit() const { return ads().GetInterstitialKey(); }
  const std::string& rewardedUnit() const { return ads().GetRewardedKey(); }
  void FillInterstitial(bool fill = true) {
    StartNetwork();
    mediation->SetUnitFill(interstitialUnit(), game::sdk::AdFormat::Interstitial, fill);
  }
  void FillRewarded(bool fill = true) {
    StartNetwork();
    mediation->SetUnitFill(rewardedUnit(), game::sdk::AdFormat::Rewarded, fill);
  }
  void FillBoth() {
    FillInterstitial();
    FillRewarded();
  }
  // Both formats loaded, interstitials without interval and already armed.
  void ArmedWithoutInterval() {
    ads().delayInterstitialOverride = 0;
    FillBoth();
    ads().ShowInterstitial([] {}, -1, false);
  }

  // The ad asked for reaches the screen (its "displayed" comes a frame after the show).
  void Displayed() { app->Tick(kFrame); }
  // Plays the ad on screen until it may be closed (with `toEnd`, until a video has ended),
  // then the player closes it and the close is reported.
  void Close(bool toEnd = false) {
    for (int frame = 0; frame < 600 && mediation->onScreen().active; ++frame) {
      const game::sdk::AdCreative* c = mediation->creative();
      const bool video = mediation->onScreen().format == game::sdk::AdFormat::Rewarded;
      if (c && c->closable() && (!toEnd || !video || c->watchedToEnd())) break;
      app->Tick(kFrame);
    }
    ASSERT_TRUE(mediation->creative() && mediation->creative()->closable()) << "the ad never became closable";
    mediation->CloseAd();
    app->Tick(kFrame);
  }
  // Real time for everything pending to settle (a late reward's wait included).
  void Settle() { Run(game::AdsManager::kLateRewardSeconds + game::AdsManager::kLostAdSeconds + 0.2f); }

  bool MusicPlaying() const { return sound().musicSource() && sound().musicSource()->isPlaying(); }
  bool OverlayShown() const { return ads().iInterstitial && ads().iInterstitial->object().activeSelf(); }
  game::SessionData& session() const { return hub().analyticsManager->GetSession(); }

  int continued = 0;
  std::function<void()> Continue() {
    return [this] { ++continued; };
  }
};

}  // namespace servicestest
