#include "ServicesWorld.h"
#include "game/services/hub/DeviceKey.h"

#include <fstream>

namespace servicestest {
namespace {

using Names = std::vector<std::string>;

TEST_F(ServicesTest, AFreshInstallReadsTheDefaults) {
  Launch();
  game::QVDataManager& d = data();
  EXPECT_EQ(d.GetPlayerGameCount(), 0);
  EXPECT_TRUE(d.GetVibration());
  EXPECT_TRUE(d.GetSoundEffect());
  EXPECT_TRUE(d.GetSoundMusic());
  EXPECT_EQ(d.GetLanguage(), "EN");
  EXPECT_TRUE(d.HasLanguage()) << "the device's language is stored at the first start";
  EXPECT_TRUE(d.GetGdprAds());
  EXPECT_TRUE(d.GetGdprAnalytics());
  // The A/B group is drawn at the first start (the configuration logs it).
  EXPECT_TRUE(d.HasPlayerSample());
  EXPECT_TRUE(d.GetZirUrazRevenue().empty());
  EXPECT_EQ(d.GetAdvertisingId(), "");
  EXPECT_FALSE(d.GetIosConsentFlowShown());
}

TEST_F(ServicesTest, ASwitchIsOnOnlyWhenItHoldsOneAndAToggleWritesTheOpposite) {
  Launch();
  game::QVDataManager& d = data();
  d.ToggleSoundMusic();
  // The default of -1 tells a key that was never written from a stored 0.
  EXPECT_EQ(store->GetInt("SOUNDMUSIC1", -1), 0);
  EXPECT_FALSE(d.GetSoundMusic());
  d.ToggleSoundMusic();
  EXPECT_EQ(store->GetInt("SOUNDMUSIC1", -1), 1);

  // 2 is neither of the values a toggle writes. It reads as off, so the next toggle stores 1.
  store->SetInt("VIBRATION1", 2);
  EXPECT_FALSE(d.GetVibration());
  d.ToggleVibration();
  EXPECT_EQ(store->GetInt("VIBRATION1", -1), 1);
  d.SetSoundEffect(false);
  EXPECT_EQ(store->GetInt("SOUNDEFFECT1", -1), 0);
}

TEST_F(ServicesTest, WatchedAdMilestonesAreReportedOnceEach) {
  struct Case {
    const char* counter;
    void (game::QVDataManager::*increment)();
    Names expected;
  };
  // Over 25 increments the interstitials report at 10, 15 and 20 and the rewardeds at 2, 5 and 7;
  // the exact lists also rule out a report at other counts.
  const Case cases[] = {
      {"interstitials", &game::QVDataManager::IncrementInterstitialsNb,
       {"10_interstitials_watched", "15_interstitials_watched", "20_interstitials_watched"}},
      {"rewardeds", &game::QVDataManager::IncrementRewardedsNb,
       {"2_rewardeds_watched", "5_rewardeds_watched", "7_rewardeds_watched"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.counter);
    Launch();
    RecordingAdapter::Sent().clear();
    game::QVManager::instance->mmpManager->Init();
    // Init() has just recorded an "init", which would spoil the exact comparison below.
    RecordingAdapter::Sent().clear();
    for (int i = 0; i < 25; ++i) (data().*c.increment)();
    EXPECT_EQ(RecordingAdapter::Sent(), c.expected);
    Names analyticsExpected;
    for (auto& name : c.expected) analyticsExpected.push_back("qv_" + name);
    EXPECT_EQ(AnalyticsNames(), analyticsExpected);
  }
  // The interstitials were counted in the first launch and are read in the second, so this also
  // shows that the counter was stored.
  EXPECT_EQ(data().GetInterstitialsNb(), 25);
  EXPECT_EQ(data().GetRewardedsNb(), 25);
}

TEST_F(ServicesTest, FinishedLevelsReportPlayedAndReachedMilestones) {
  Launch();
  game::QVDataManager& d = data();
  d.IncrementLevelPlayed(false);
  // The played milestone goes out although MmpManager::Init() was not called in this test.
  EXPECT_EQ(RecordingAdapter::Sent(), (Names{"1_level_played"}));
  EXPECT_EQ(AnalyticsNames(), (Names{"qv_1_level_played", "qv_level_finished"}));
  EXPECT_EQ(d.GetLevelWon(), 0);

  RecordingAdapter::Sent().clear();
  d.IncrementLevelPlayed(true);  // played 2, won 1
  d.IncrementLevelPlayed(true);  // played 3, won 2
  EXPECT_TRUE(RecordingAdapter::Sent().empty());
  // Wins are counted apart from levels played: the lost first level makes this the fourth played
  // but the third won, so only the reached milestone is sent.
  d.IncrementLevelPlayed(true);  // played 4, won 3
  EXPECT_EQ(RecordingAdapter::Sent(), (Names{"3_level_reached"}));
  d.IncrementLevelPlayed(true);  // played 5, won 4
  EXPECT_EQ(RecordingAdapter::Sent(), (Names{"3_level_reached", "5_level_played"}));
  EXPECT_EQ(d.GetLevelPlayed(), 5);
  EXPECT_EQ(d.GetLevelWon(), 4);
}

TEST_F(ServicesTest, TheFirstStartTimeIsWrittenOnceAndKept) {
  Launch();
  const int first = store->GetInt("TIMESTAMP1", 0);
  EXPECT_NEAR(first, game::QVDataManager::GetTimestamp(), 5);
  // As if the first start had been long ago.
  store->SetInt("TIMESTAMP1", first - 3600);
  // Launch() also points store at the new engine's store, so the next line reads what the new run
  // left in the file.
  Launch();
  EXPECT_EQ(store->GetInt("TIMESTAMP1", 0), first - 3600);
  EXPECT_GE(data().GetDiffTimestamp(), 3600);

  // Wiping the preferences starts the clock again at the next start.
  store->DeleteAll();
  Launch();
  EXPECT_NEAR(store->GetInt("TIMESTAMP1", 0), game::QVDataManager::GetTimestamp(), 5);
}

TEST_F(ServicesTest, TheRevenueAccumulatorRoundTripsAndABadStoredValueReadsAsEmpty) {
  Launch();
  data().SetZirUrazRevenue({{"banner_net_FR", 0.0012}, {"inter_net_US", 0.5}});
  // The map is ordered by key, so the stored text has a fixed order and can be compared as a
  // whole.
  EXPECT_EQ(store->GetString("ZIRURAZ_REVENUE1"), R"({"banner_net_FR":0.0012,"inter_net_US":0.5})");
  EXPECT_EQ(data().GetZirUrazRevenue(), (std::map<std::string, double>{{"banner_net_FR", 0.0012}, {"inter_net_US", 0.5}}));

  // A cut-off text, an array in place of an object, and an object whose value is not a number:
  // each must give an empty map without throwing.
  for (const char* bad : {"{\"a\":", "[1,2]", "{\"a\":\"text\"}"}) {
    store->SetString("ZIRURAZ_REVENUE1", bad);
    EXPECT_TRUE(data().GetZirUrazRevenue().empty()) << bad;
  }
}

TEST_F(ServicesTest, TheDeviceKeyIsMadeOnceAndKeptAcrossLaunches) {
  Launch();
  // Copied, because the hub that holds it ends at the next Launch().
  const std::string key = game::QVManager::instance->config().deviceKey();
  EXPECT_EQ(key.size(), 32u);
  EXPECT_EQ(key.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(game::DeviceKey(), key);
  Launch();
  EXPECT_EQ(game::DeviceKey(), key);
  store->DeleteAll();
  // No launch lies between the wipe and this call, so DeviceKey() cannot be answering from a value
  // remembered earlier in the run.
  EXPECT_NE(game::DeviceKey(), key);
}

TEST_F(ServicesTest, AnalyticsEventsGoToAJsonLinesFile) {
  const auto file = dir.path() / game::sdk::AnalyticsSdk::kFileName;
  {
    // The engine owns the sdk and ends with this block, so the file is read only after its writer
    // has gone.
    engine::Engine e({.contentDir = content()});
    auto& sdk = e.AddSystem(std::make_unique<game::sdk::AnalyticsSdk>(file));
    sdk.LogEvent("qv_level_finished");
    sdk.LogEvent("ad_impression", {{"ad_platform", "mediation"}, {"value", 0.25}, {"count", 3}});
  }
  std::ifstream in(file);
  std::vector<engine::Json> lines;
  // Each line has to be a complete JSON document by itself, or parse() throws.
  for (std::string line; std::getline(in, line);) lines.push_back(engine::Json::parse(line));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["name"], "qv_level_finished");
  EXPECT_TRUE(lines[0]["parameters"].empty());
  // Parameters keep their JSON type: 0.25 stays a number with a fraction and 3 a whole number, not
  // text.
  EXPECT_EQ(lines[1]["parameters"]["value"], 0.25);
  EXPECT_EQ(lines[1]["parameters"]["count"], 3);
  EXPECT_TRUE(lines[1]["time"].is_number_integer());
}

}  // namespace
}  // namespace servicestest
