#include "ServicesWorld.h"

#include <algorithm>

namespace servicestest {

// The fixture's template names its adapter component by this type, so the type must be registered
// before the template can be built.
HS_REGISTER_COMPONENT(RecordingAdapter, -10)

namespace {

using game::QVManager;

TEST_F(ServicesTest, HubRegistersItsManagersAndOutlivesSceneLoads) {
  // Cleared before the launch, so the error check at the end covers the building of the hub and
  // its first frame and nothing earlier.
  engine::Log::ClearHistory();
  QVManager& hub = Launch();
  EXPECT_EQ(game::BaseManager::QVMANAGER.get(), &hub);
  ASSERT_TRUE(hub.dataManager);
  ASSERT_TRUE(hub.mmpManager);
  // Being in the persistent scene is what lets the hub outlive scene loads.
  EXPECT_EQ(hub.object().scene(), &app->persistentScene());
  ASSERT_TRUE(hub.qvConfig);
  EXPECT_FLOAT_EQ(hub.config().InterstitialInterval, 20.0f);
  // The game's content builds without a complaint.
  for (auto& line : engine::Log::History()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

TEST_F(ServicesTest, ASecondHubDestroysItselfAtOnceAndCountsNothing) {
  QVManager& first = Launch();
  app->Instantiate(*app->resources().Load<engine::Template>(QVManager::kTemplateName));
  // Gone at once, managers included, before the end of the frame.
  EXPECT_EQ(app->FindObjectsOfType<QVManager>(true).size(), 1u);
  EXPECT_EQ(app->FindObjectsOfType<game::QVDataManager>(true).size(), 1u);
  EXPECT_EQ(app->FindObjectsOfType<game::MmpManager>(true).size(), 1u);
  EXPECT_EQ(QVManager::instance.get(), &first);
  // The first hub must still own its managers; the second one's must not have taken their place.
  EXPECT_EQ(first.dataManager->object().parent(), &first.object());
  app->Tick(0.02f);
  // The extra frame would have raised the count to 2 if the second hub had stayed alive to count
  // its own launch.
  EXPECT_EQ(first.GetPlayerLaunchCount(), 1);
}

TEST_F(ServicesTest, EachLaunchIsCountedOnceAndOnlyTheFirstIsTheFirst) {
  // Launch() plays the first frame itself, so the count has already gone from 0 to 1 when it
  // returns.
  EXPECT_EQ(Launch().GetPlayerLaunchCount(), 1);
  EXPECT_TRUE(QVManager::instance->IsFirstTimeAppLaunched());
  app->Tick(0.02f);
  EXPECT_EQ(QVManager::instance->GetPlayerLaunchCount(), 1) << "counted in the first frame only";
  EXPECT_TRUE(QVManager::instance->IsFirstTimeAppLaunched());

  EXPECT_EQ(Launch().GetPlayerLaunchCount(), 2);
  EXPECT_FALSE(QVManager::instance->IsFirstTimeAppLaunched());
}

TEST_F(ServicesTest, TheTwentiethLaunchIsReportedOnceWhenAttributionStarts) {
  struct Case {
    int launch;
    int expectedEvents;
  };
  for (Case c : {Case{19, 0}, Case{20, 1}, Case{21, 0}}) {
    SCOPED_TRACE("launch " + std::to_string(c.launch));
    RecordingAdapter::Sent().clear();
    Quit();
    {
      // Writes the count of the launch before: for launch 20 it stores 19, which Launch() then
      // raises to 20. The block ends this engine before Launch() opens the same file.
      engine::Engine seed({.contentDir = content()});
      seed.AddSystem(std::make_unique<engine::PreferenceStore>(prefsFile()))
          .SetInt("QV_PLAYER_LAUNCH_COUNT1", c.launch - 1);
    }
    QVManager& hub = Launch();
    ASSERT_EQ(hub.GetPlayerLaunchCount(), c.launch);
    EXPECT_TRUE(RecordingAdapter::Sent().empty()) << "nothing before attribution starts";
    hub.mmpManager->Init();
    hub.mmpManager->Init();  // a second start sends nothing more
    const auto& sent = RecordingAdapter::Sent();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "20_game_launch"), c.expectedEvents);
    // The adapter is told to start on both calls; only the launch milestone is held to one.
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "init"), 2);
  }
}

TEST_F(ServicesTest, ALevelStartedTwiceAndFinishedTwiceCountsOnce) {
  QVManager& hub = Launch();
  game::QVDataManager& d = data();
  hub.OnGameFinished(false, 0);  // no level running: nothing
  EXPECT_EQ(d.GetLevelPlayed(), 0);

  hub.OnGameStarted(5);
  hub.OnGameStarted(5);
  EXPECT_TRUE(hub.HasGameStarted());
  hub.OnGameFinished(true, 0);
  // The first finish ended the level, so this one finds none running and leaves the counters and
  // events alone.
  hub.OnGameFinished(true, 0);
  EXPECT_FALSE(hub.HasGameStarted());
  EXPECT_EQ(d.GetPlayerGameCount(), 1);
  EXPECT_EQ(d.GetLevelPlayed(), 1);
  EXPECT_EQ(d.GetLevelWon(), 1);
  const auto names = AnalyticsNames();
  EXPECT_EQ(std::count(names.begin(), names.end(), "qv_level_finished"), 1);
}

TEST_F(ServicesTest, StoreBuildsClearTheDebugSwitchesAndDeveloperBuildsKeepThem) {
  // Both changes stay in the content folder for all four launches, since Launch() rewrites the
  // template and not this asset.
  SetConfig("ABDebugLog", true);
  SetConfig("activeLogs", 7);
  struct Case {
    QVManager::InstallMode mode;
    bool kept;
  };
  for (Case c : {Case{QVManager::InstallMode::Store, false}, Case{QVManager::InstallMode::Adhoc, false},
                 Case{QVManager::InstallMode::Developer, true}, Case{QVManager::InstallMode::Editor, true}}) {
    // Set ahead of Launch(), because the switches are already cleared or kept when it returns.
    QVManager::SetInstallMode(c.mode);
    SCOPED_TRACE(static_cast<int>(c.mode));
    EXPECT_EQ(QVManager::IsTestBuild(), c.kept);
    const game::QVConfig& config = Launch().config();
    EXPECT_EQ(config.ABDebugLog, c.kept);
    EXPECT_EQ(static_cast<int>(config.activeLogs), c.kept ? 7 : 0);
  }
}

TEST_F(ServicesTest, WithAttributionOffNoAdapterIsUsedButStartStillAnnouncesItself) {
  SetConfig("MmpAttribution", false);
  QVManager& hub = Launch();
  EXPECT_TRUE(hub.mmpManager->mmps().empty());
  int announced = 0;
  // The announcement comes even with no adapter, so code waiting for the start of attribution
  // still goes on.
  hub.mmpManager->OnMmpsInit.AddListener([&] { ++announced; });
  hub.mmpManager->Init();
  hub.mmpManager->SendEvent("10_interstitials_watched");
  EXPECT_EQ(announced, 1);
  EXPECT_TRUE(RecordingAdapter::Sent().empty());
}

TEST_F(ServicesTest, AttributionStartsItsAdaptersThenFansRequestsOut) {
  QVManager& hub = Launch();
  ASSERT_EQ(hub.mmpManager->mmps().size(), 1u);
  EXPECT_FALSE(hub.mmpManager->mmps()[0]->object().activeSelf()) << "waits for the start";
  hub.mmpManager->Init();
  EXPECT_TRUE(hub.mmpManager->mmps()[0]->object().activeSelf());
  hub.mmpManager->SetConsent(false);
  hub.mmpManager->SendEvent("x");
  // The exact list shows the order as well, and that the launch itself sent nothing to the
  // adapter.
  EXPECT_EQ(RecordingAdapter::Sent(), (std::vector<std::string>{"init", "no consent", "x"}));
}

// Needs no hub: the object is built directly, so these are the defaults in the code and not the
// values of the game's asset.
TEST(QVConfigTest, ANewAssetHoldsTheDefaults) {
  const game::QVConfig config;
  EXPECT_FLOAT_EQ(config.InterstitialInterval, 20.0f);
  EXPECT_TRUE(config.UseBanners);
  EXPECT_EQ(config.ABVersion, 1u);
  EXPECT_TRUE(config.ABSamples.empty());
  // Joined with "or", so one switch that is on is enough to fail. A new configuration has all
  // three off, while the game's own asset turns them on.
  EXPECT_FALSE(config.SoundEffect || config.SoundMusic || config.Vibration);
  EXPECT_TRUE(config.MmpAttribution);
  EXPECT_TRUE(config.ABDebugLog);
  EXPECT_EQ(config.activeLogs, game::QVLogCategories::None);
  EXPECT_TRUE(config.NotifAuthorizationAlert && config.NotifAuthorizationBadge && config.NotifAuthorizationSound);
  const game::Notification n;
  EXPECT_TRUE(n.optionAlert && n.optionSound && n.optionBadge);
  EXPECT_FALSE(n.repeats);
}

}  // namespace
}  // namespace servicestest
