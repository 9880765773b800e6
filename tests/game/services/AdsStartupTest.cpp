// The ads facing the ad platforms: the start-up of the mediation SDK and the header bidder
// from the configuration, consent, the first loads through the bidder, the retries after
// failures, the banner, and every paid impression recorded and reported.
#include "ServicesWorld.h"

#include "engine/platform/Device.h"
#include "engine/platform/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "game/services/ads/AdsManager.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/hub/DeviceKey.h"
#include "game/services/hub/QVConfig.h"
#include "game/services/sdk/AdMediation.h"
#include "game/services/sdk/HeaderBidder.h"

#include <cmath>
#include <fstream>
#include <limits>

namespace servicestest {
namespace {

using game::sdk::AdFormat;
using game::sdk::AdInfo;

// Starts the services with a simulated mediation network and header bidder, then checks what the
// ads manager does with them. AddRooms places both systems in the engine and keeps raw pointers to
// them, so a test can read what the manager asked of each. A test sets configuration and fill
// first, calls Launch, then Started to let the SDK's start-up latency pass, and further Run calls
// for bids and loads. Results are read from the mediation, the bidder, the log history, the
// recorded analytics events and the session.
class AdsStartup : public ServicesTest {
protected:
  static constexpr float kFrame = 1 / 60.f;
  static constexpr float kLatency = 0.1f;

  // The value of fill is read here, so a test has to set it before Launch; changing it later does
  // not reach the network already built. failDisplay is zero so that no random display failure
  // disturbs a test.
  void AddRooms(engine::Engine& e) override {
    mediation = &e.AddSystem(std::make_unique<game::sdk::AdMediation>(
        1, game::sdk::AdNetworkOverrides{.fill = fill, .latency = kLatency, .failDisplay = 0.0f}));
    bidder = &e.AddSystem(std::make_unique<game::sdk::HeaderBidder>());
  }
  void Run(float seconds) {
    // The small margin absorbs float error in the sum of frame times, which could otherwise add
    // one frame: Run(1) gives 60 ticks.
    for (float t = 0; t < seconds - 1e-4f; t += kFrame) app->Tick(kFrame);
  }
  // With 0.1 s of latency this is eight frames: six for the latency itself and two for the manager
  // to act on the answer.
  void Started() { Run(kLatency + 2 * kFrame); }
  game::AdsManager& ads() { return *game::QVManager::instance->adsManager; }
  game::QVConfig& config() { return game::QVManager::instance->config(); }
  game::SessionData& session() { return game::QVManager::instance->analyticsManager->GetSession(); }
  std::vector<engine::Json> Impressions() const {
    std::vector<engine::Json> out;
    for (auto& e : analytics->events())
      if (e.name == "ad_impression") out.push_back(e.parameters);
    return out;
  }
  // Format, network and country make up the key under which small revenues are summed, so a
  // different network name starts a separate sum.
  static AdInfo Paid(double revenue, std::string network = "Net") {
    AdInfo ad;
    ad.adFormat = "INTER";
    ad.networkName = std::move(network);
    ad.revenue = revenue;
    return ad;
  }
  static int Logged(std::string_view part) {
    int n = 0;
    // Counts lines and not occurrences, over the whole history since it was last cleared; later
    // counts in one test therefore include the earlier ones.
    for (auto& l : engine::Log::History()) n += l.text.find(part) != std::string::npos ? 1 : 0;
    return n;
  }

  float fill = 0;
  game::sdk::AdMediation* mediation = nullptr;
  game::sdk::HeaderBidder* bidder = nullptr;
};

// With no unit the interstitial calls return false but still run their callback, so the game
// carries on whether or not an ad exists.
TEST_F(AdsStartup, WithoutAnyAdUnitNothingStartsAndTheBannerWarns) {
  for (const char* unit : {"AndroidInterstitial", "AndroidRewarded", "AndroidBanner"}) SetConfig(unit, "");
  engine::Log::ClearHistory();
  Launch();
  Run(1);
  EXPECT_EQ(Logged("[Ads] not init"), 1);
  EXPECT_FALSE(mediation->IsInitialized()) << "the SDK is never started";
  int continued = 0;
  EXPECT_FALSE(ads().ShowInterstitial([&] { ++continued; }, -1, false));
  EXPECT_FALSE(ads().ShowInterstitial([&] { ++continued; }, -1, true));
  EXPECT_EQ(continued, 2);
  // Passing false asks for the banner to be shown. The second warning comes from this call, as the
  // history still holds the first one from start-up.
  ads().HideBanner(false);
  EXPECT_EQ(Logged("[Ads] not init"), 2) << "a banner asked for before it is enabled";
  EXPECT_FALSE(ads().iBanner->object().activeSelf());
}

TEST_F(AdsStartup, WithOnlyARewardedUnitTheOtherFormatsStayOff) {
  SetConfig("AndroidInterstitial", "");
  SetConfig("AndroidBanner", "");
  fill = 1;
  Launch();
  Started();
  Run(kLatency * 3);
  EXPECT_TRUE(mediation->IsInitialized());
  EXPECT_TRUE(ads().isEnableRewarded());
  EXPECT_FALSE(ads().isEnableInterstitial());
  EXPECT_FALSE(ads().isEnableBanner());
  EXPECT_TRUE(ads().IsRewardBasedVideo());
  int continued = 0;
  // Repeated calls make sure that no later one finds an interstitial: each returns false and
  // continues at once.
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(ads().ShowInterstitial([&] { ++continued; }, -1, true));
  EXPECT_EQ(continued, 3);
}

TEST_F(AdsStartup, TheSdkStartsWithTheConfiguredKeyUserAndConsentThenAttributionStarts) {
  SetConfig("activeLogs", 4);
  Launch();
  data().SetGdprAds(false);
  EXPECT_TRUE(RecordingAdapter::Sent().empty()) << "attribution waits for the mediation SDK";
  Started();
  EXPECT_TRUE(mediation->IsInitialized());
  EXPECT_EQ(mediation->userId(), game::DeviceKey());
  EXPECT_TRUE(mediation->verboseLogging());
  EXPECT_FALSE(mediation->hasUserConsent());
  EXPECT_FALSE(mediation->isAgeRestrictedUser());
  EXPECT_EQ(ads().countryCode(), config().AdNetwork.countryCode);
  EXPECT_EQ(ads().consentDialogState(), static_cast<game::sdk::ConsentDialogState>(config().AdNetwork.consentDialogState));
  ASSERT_FALSE(RecordingAdapter::Sent().empty());
  EXPECT_EQ(RecordingAdapter::Sent().front(), "init");
  EXPECT_EQ(game::AdsManager::SDK_KEY, config().AdsSdkKey);
  EXPECT_EQ(game::AdsManager::SDK_KEY.size(), game::sdk::AdMediation::kSdkKeyLength);
}

TEST_F(AdsStartup, AMalformedSdkKeyStartsNothingAndIsNeverLogged) {
  SetConfig("AdsSdkKey", "not-a-key");
  engine::Log::ClearHistory();
  Launch();
  Run(1);
  EXPECT_FALSE(mediation->IsInitialized());
  // The history is searched for the key's own text, so a message that quotes the rejected value
  // fails the test even if its wording is otherwise right.
  EXPECT_EQ(Logged("not-a-key"), 0);
  EXPECT_EQ(Logged("the SDK key is not"), 1);
}

TEST_F(AdsStartup, TheFirstLoadOfEachFormatGoesThroughTheBidderAndLaterOnesDoNot) {
  fill = 1;
  Launch();
  Started();
  // The bids are out: one video request per full-screen format, one banner request.
  std::vector<std::tuple<int, int, std::string>> asked;
  for (auto& [id, r] : bidder->requests()) asked.emplace_back(r.width, r.height, r.slotId);
  // Sorting makes the check independent of the order of the requests. Tuples compare by width,
  // height, then slot, so the banner comes first (50 is less than 480) and the two full-screen
  // formats follow by slot name.
  std::sort(asked.begin(), asked.end());
  EXPECT_EQ(asked, (std::vector<std::tuple<int, int, std::string>>{
                       {320, 50, config().BidderAndroidBanner},
                       {320, 480, config().BidderAndroidInterstitial},
                       {320, 480, config().BidderAndroidRewarded}}));
  EXPECT_TRUE(bidder->initialized());
  EXPECT_TRUE(bidder->geolocation());
  // Leaves time for the bids to be answered and for the mediation loads that follow them.
  Run(config().AdNetwork.bidLatency + kLatency * 3);
  EXPECT_EQ(bidder->requestsMade(), 3);
  // Bid or no bid, the answer reaches the mediation and the ad is loaded all the same.
  const std::string handed = mediation->localExtraParameter(ads().GetRewardedKey(), game::AdsManager::kBidderExtraKey);
  EXPECT_TRUE(handed.rfind("bid:", 0) == 0 || handed.rfind("error:", 0) == 0) << handed;
  ASSERT_TRUE(ads().IsRewardBasedVideo());

  game::sdk::AdNetworkSettings quick = mediation->settings();
  // A rewarded ad that may be closed after 0.2 s lets the 0.3 s run below reach the point where
  // CloseAd counts.
  quick.rewardedSeconds = quick.rewardedCloseAfter = 0.2f;
  mediation->SetNetworkSettings(quick);
  ASSERT_TRUE(ads().ShowRewarded([](bool) {}));
  Run(0.3f);
  mediation->CloseAd();
  Run(1);
  EXPECT_EQ(bidder->requestsMade(), 3) << "the load after the close goes to the mediation alone";
  EXPECT_TRUE(ads().IsRewardBasedVideo());
}

TEST_F(AdsStartup, AFailedLoadIsRetriedEveryTwoSecondsOfGameTime) {
  // Without bidder slots the first full-screen loads go straight to the mediation, so no bid
  // latency shifts the times measured below.
  SetConfig("BidderAndroidInterstitial", "");
  SetConfig("BidderAndroidRewarded", "");
  Launch();  // the network fills nothing
  Started();
  const int afterStart = mediation->loadRequests();
  Run(kLatency + 2 * kFrame);  // both first loads have failed, a moment ago
  // Each retry is asked 2 s after its failure, and fails after the network's latency.
  Run(game::AdsManager::kLoadRetrySeconds - 0.1f);
  EXPECT_EQ(mediation->loadRequests(), afterStart) << "no retry before its 2 s";
  // This is 4.4 s. A retry cycle takes 2.1 s, the wait plus the latency, so retries fall near the
  // start, 2.1 s later and 4.2 s later: three for each of two formats, six in all.
  Run(2 * (game::AdsManager::kLoadRetrySeconds + kLatency) + 0.2f);
  EXPECT_EQ(mediation->loadRequests() - afterStart, 2 * 3) << "three retries per format";
  // Frames keep ticking at time scale zero but game time stands still, which shows that the retry
  // wait is not measured in real time.
  app->clock().SetTimeScale(0);
  const int frozen = mediation->loadRequests();
  Run(10);
  EXPECT_EQ(mediation->loadRequests(), frozen) << "the retries wait while the game is frozen";
}

TEST_F(AdsStartup, SmallRevenuesAccumulateByFormatNetworkAndCountryAcrossARestart) {
  Launch();
  Started();
  const std::string key = "INTERNet" + ads().countryCode();
  // 0.00004 lies below the 0.0001 threshold, so the amount is only added to the stored sum and no
  // event goes out.
  ads().OnAdRevenuePaidEventAnalytics("unit", Paid(0.00004));
  EXPECT_TRUE(Impressions().empty());
  EXPECT_NEAR(data().GetZirUrazRevenue()[key], 0.00004, 1e-12) << "stored at once";

  Launch();  // a restart: the pending amount is read back
  Started();
  // The stored 0.00004 and this 0.00007 make 0.00011, which passes the threshold: the whole sum is
  // reported and its key removed.
  ads().OnAdRevenuePaidEventAnalytics("unit", Paid(0.00007));
  auto reported = Impressions();
  ASSERT_EQ(reported.size(), 1u);
  // Comparing the dumped text also checks the order of the members. The value is copied from the
  // report itself and is checked with a tolerance below.
  EXPECT_EQ(reported[0].dump(),
            engine::Json({{"ad_platform", config().AdPlatform}, {"ad_source", "Net"}, {"ad_unit_name", "unit"},
                          {"ad_format", "INTER"}, {"value", reported[0]["value"]}, {"currency", "USD"}})
                .dump())
      << "six parameters, in order";
  EXPECT_NEAR(reported[0]["value"].get<double>(), 0.00011, 1e-12);
  EXPECT_FALSE(data().GetZirUrazRevenue().contains(key));

  // The other network has a key of its own with nothing pending, so this amount meets the
  // threshold exactly and shows that the limit is inclusive.
  ads().OnAdRevenuePaidEventAnalytics("unit", Paid(0.0001, "Other"));
  EXPECT_EQ(Impressions().size(), 2u) << "0.0001 is reported at once";
  // A revenue that is not a number counts as nothing and leaves its key usable.
  ads().OnAdRevenuePaidEventAnalytics("unit", Paid(std::numeric_limits<double>::quiet_NaN(), "Odd"));
  // Had the NaN been added to the stored sum, each later sum would be NaN too and no comparison
  // with the threshold would hold. The total of three events also shows that the NaN itself
  // reported nothing.
  ads().OnAdRevenuePaidEventAnalytics("unit", Paid(0.0002, "Odd"));
  ASSERT_EQ(Impressions().size(), 3u);
  EXPECT_NEAR(Impressions().back()["value"].get<double>(), 0.0002, 1e-12);
}

TEST_F(AdsStartup, EveryShownImpressionIsRecordedInTheSessionAndReportedToTheEventFile) {
  analyticsFile = dir.path() / game::sdk::AnalyticsSdk::kFileName;
  fill = 1;
  Launch();
  Started();
  Run(config().AdNetwork.bidLatency + kLatency * 3);
  // Takes away the delay between interstitials, so the second call below can show one at once.
  ads().delayInterstitialOverride = 0;
  ads().ShowInterstitial([] {}, -1, false);  // arms
  ASSERT_TRUE(ads().ShowInterstitial([] {}, -1, true));
  Run(0.1f);
  ASSERT_EQ(session().ads_interstitial.size(), 1u);
  const game::AdData& seen = session().ads_interstitial[0];
  EXPECT_EQ(seen.ad_unit_id, ads().GetInterstitialKey());
  EXPECT_EQ(seen.country_code, config().AdNetwork.countryCode);
  EXPECT_EQ(seen.network_name, mediation->onScreen().ad.networkName);
  EXPECT_FALSE(seen.creative_id.empty());
  EXPECT_EQ(session().events["interstitial_show"], 1);
  EXPECT_EQ(session().ads_banner.size(), 1u) << "the banner's impression";
  EXPECT_EQ(session().events["banner_show"], 1);

  std::ifstream in(analyticsFile);
  int lines = 0;
  for (std::string line; std::getline(in, line);)
    if (engine::Json::parse(line)["name"] == "ad_impression") ++lines;
  // Compared with the events in memory and not with a fixed number, because a revenue below the
  // threshold is held back and makes no line.
  EXPECT_EQ(lines, static_cast<int>(Impressions().size()));
  EXPECT_GE(lines, 1) << "the interstitial's revenue is above the threshold";
}

TEST_F(AdsStartup, TheBannerIsA320By50PointStripAtTheBottomCentre) {
  engine::Screen::Set(1080, 2340, 480);
  fill = 1;
  Launch();
  Started();
  Run(config().AdNetwork.bidLatency + kLatency * 3);
  ASSERT_TRUE(mediation->bannerShown());
  EXPECT_TRUE(ads().iBanner->object().activeSelf()) << "its background shows with it";
  engine::Object* banner = app->FindObject("AdBanner");
  engine::Object* strip = banner ? banner->Find("Strip") : nullptr;
  ASSERT_NE(strip, nullptr);
  auto* layout = strip->GetComponent<engine::RectTransform>();
  EXPECT_EQ(layout->sizeDelta, engine::Vec2(960, 150)) << "three units of the UI a point";
  auto* background = ads().iBanner->object().GetComponent<engine::RectTransform>();
  EXPECT_EQ(background->sizeDelta.y, layout->sizeDelta.y) << "the background is as high as the banner";
  EXPECT_NE(banner->GetComponent<engine::CanvasScaler>(), nullptr) << "the banner is scaled as the UI is";
  EXPECT_EQ(layout->anchorMin, engine::Vec2(0.5f, 0));
  EXPECT_EQ(layout->anchorMax, engine::Vec2(0.5f, 0));
  ads().HideBanner(true);
  EXPECT_FALSE(mediation->bannerShown());
  EXPECT_FALSE(ads().iBanner->object().activeSelf());
  engine::Screen::Set(engine::Screen::width(), engine::Screen::height(), engine::Screen::kDefaultDpi);
}

TEST_F(AdsStartup, ThePrivacyPromptOpensOnlyAWebAddress) {
  Launch();
  Started();
  struct Case {
    const char* url;
    bool opens;
  };
  for (Case c : {Case{"https://example.com/privacy", true}, Case{"http://example.com/p", true},
                 Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false}}) {
    SCOPED_TRACE(c.url);
    engine::Device::Configure({.language = "en", .launchBrowser = false});
    game::AdsManager::DATA_PRIVACY_URL = c.url;
    ads().DisplayGDPR();
    Run(2 * kFrame);
    ASSERT_TRUE(mediation->consentPrompt() && mediation->consentPrompt()->open());
    mediation->consentPrompt()->AcceptAll();
    EXPECT_EQ(engine::Device::lastOpenedUrl() == c.url, c.opens);
  }
}

}  // namespace
}  // namespace servicestest
