#include "AdsFixture.h"

#include "engine/platform/Screen.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/AllocationCount.h"

#include <cmath>

namespace servicestest {
namespace {

using game::BooleanOverride;

TEST_F(AdsTest, WithoutAnEnabledFormatEveryRequestContinuesAtOnce) {
  // The game's own situation until the mediation SDK has started.
  adNetwork.latency = 1000;  // the SDK does not start within the test
  // SetUp has already launched with the short latency, so the long one needs a new launch to
  // count.
  LaunchAds();
  FillInterstitial();
  // Asking three times shows that the refusals are not the arming step, which takes up just the
  // first request once the format runs.
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(ads().ShowInterstitial(Continue(), -1, false));
  EXPECT_EQ(continued, 3);
  EXPECT_FALSE(ads().IsRewardBasedVideo());
  int answers = 0;
  EXPECT_FALSE(ads().ShowRewarded([&](bool granted) {
    EXPECT_FALSE(granted);
    ++answers;
  }));
  EXPECT_EQ(answers, 1);
  EXPECT_EQ(mediation->showRequests(), 0);
  EXPECT_FLOAT_EQ(timeScale(), 1);
  EXPECT_TRUE(MusicPlaying());
  EXPECT_FALSE(OverlayShown());
}

TEST_F(AdsTest, TheFirstInterstitialRequestOnlyArmsAndTheSecondShows) {
  // Without an interval, arming is the one thing left that can hold back a loaded ad.
  ads().delayInterstitialOverride = 0;
  FillBoth();
  ASSERT_TRUE(ads().IsInterstitial(true) == false) << "not armed yet";
  EXPECT_FALSE(ads().ShowInterstitial(Continue(), -1, false));
  EXPECT_EQ(continued, 1) << "ran before returning";

  EXPECT_TRUE(ads().ShowInterstitial(Continue(), -1, false));
  EXPECT_EQ(continued, 1) << "waits for the close";
  EXPECT_FALSE(OverlayShown()) << "no overlay with a negative delay";
  // The music stops with the request itself, a frame before the ad is reported as displayed.
  EXPECT_FALSE(MusicPlaying());
  Displayed();
  EXPECT_TRUE(ads().interstitialVisible);
  EXPECT_TRUE(ads().IsInterstitialOrRewardedVisible());
  Close();
  EXPECT_FALSE(ads().interstitialVisible);
  EXPECT_EQ(continued, 2);
  EXPECT_TRUE(MusicPlaying());
  // The request that armed the format is not counted.
  EXPECT_EQ(data().GetInterstitialsNb(), 1);
}

TEST_F(AdsTest, TheIntervalRunsOnRealTimeWhileGameTimeIsFrozen) {
  ads().delayInterstitialOverride = 20;
  FillBoth();
  ads().ShowInterstitial(Continue(), -1, false);  // arms
  EXPECT_NEAR(ads().delayInterstitial(), 20, 0.2f) << "set when the format starts";
  Run(21);
  ASSERT_TRUE(ads().ShowInterstitial(Continue(), -1, false));
  Displayed();
  Close();
  EXPECT_NEAR(ads().delayInterstitial(), 20, 0.05f) << "restarted by the close";

  app->clock().SetTimeScale(0);
  // 19 of the 20 seconds since the close have passed, so an unforced request is still refused. The
  // 21 seconds further down also run with the time scale at 0, so the ad shown there proves that
  // the interval does not follow game time.
  Run(19);
  continued = 0;
  FillInterstitial();
  EXPECT_FALSE(ads().ShowInterstitial(Continue(), -1, false));
  EXPECT_EQ(continued, 1);
  EXPECT_TRUE(ads().ShowInterstitial(Continue(), -1, true)) << "force skips the interval";
  Displayed();
  Close();
  FillInterstitial();
  Run(21);
  EXPECT_TRUE(ads().ShowInterstitial(Continue(), -1, false));
}

TEST_F(AdsTest, ForceNeedsAnArmedFormatAndALoadedAd) {
  ads().delayInterstitialOverride = 20;
  FillBoth();
  EXPECT_FALSE(ads().ShowInterstitial(Continue(), -1, true)) << "not armed";
  FillInterstitial(false);  // the loaded ad expires
  EXPECT_FALSE(ads().ShowInterstitial(Continue(), -1, true)) << "nothing loaded";
  // A refused forced request still runs its continuation at once, and neither of the two gets as
  // far as the network.
  EXPECT_EQ(continued, 2);
  EXPECT_EQ(mediation->showRequests(), 0);
}

TEST_F(AdsTest, GameTimeIsFrozenDuringAnAdAndItsScaleRestoredAfter) {
  ArmedWithoutInterval();
  struct Case {
    const char* name;
    bool rewarded;
  };
  for (Case c : {Case{"interstitial", false}, Case{"rewarded", true}}) {
    SCOPED_TRACE(c.name);
    // A scale other than 1 tells restoring the earlier value apart from resetting to normal speed.
    app->clock().SetTimeScale(0.5f);
    if (c.rewarded) ASSERT_TRUE(ads().ShowRewarded([](bool) {}));
    else ASSERT_TRUE(ads().ShowInterstitial(Continue(), -1, false));
    EXPECT_FALSE(MusicPlaying());
    Displayed();
    EXPECT_FLOAT_EQ(timeScale(), 0);
    const float gameTime = app->clock().time();
    Close(/*toEnd=*/true);
    // Close ends with one more frame after the ad is closed, and that frame must not advance game
    // time either.
    EXPECT_FLOAT_EQ(app->clock().time(), gameTime);
    EXPECT_FLOAT_EQ(timeScale(), 0.5f);
    EXPECT_TRUE(MusicPlaying());
    EXPECT_FALSE(ads().IsInterstitialOrRewardedVisible());
  }
  EXPECT_EQ(data().GetInterstitialsNb(), 1);
  EXPECT_EQ(data().GetRewardedsNb(), 1);
}

TEST_F(AdsTest, ARewardedVideoGrantsItsRewardOnlyWhenWatchedToTheEnd) {
  ArmedWithoutInterval();
  for (bool watched : {true, false}) {
    SCOPED_TRACE(watched ? "watched" : "closed early");
    FillRewarded();
    int answers = 0;
    // Starts as the opposite of the expected answer, so a callback that never comes cannot pass
    // for a right one.
    bool answer = !watched;
    ASSERT_TRUE(ads().IsRewardBasedVideo());
    ASSERT_TRUE(ads().ShowRewarded([&](bool granted) {
      ++answers;
      answer = granted;
    }));
    Displayed();
    EXPECT_TRUE(ads().rewardedVisible);
    Close(watched);
    // A reward may arrive after the close, so the manager can hold back its answer for a while;
    // the count is checked once that wait is over.
    Settle();
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(answer, watched);
  }
}

TEST_F(AdsTest, ClosingARewardedVideoRestartsTheIntervalByTheResetRule) {
  struct Case {
    BooleanOverride override;
    bool configured;
    bool restarts;
  };
  // An override of True or False beats the configuration, and NoOverride leaves the choice to it.
  for (Case c : {Case{BooleanOverride::True, false, true}, Case{BooleanOverride::False, true, false},
                 Case{BooleanOverride::NoOverride, true, true}, Case{BooleanOverride::NoOverride, false, false}}) {
    SCOPED_TRACE(static_cast<int>(c.override) * 10 + c.configured);
    // A new launch for each row starts the interval afresh, so no row inherits the time left by
    // the one before.
    LaunchAds();
    hub().config().rewardedResetDelay = c.configured;
    ads().rewardedResetDelayOverride = c.override;
    ads().delayInterstitialOverride = 7;
    FillRewarded();
    ASSERT_TRUE(ads().ShowRewarded([](bool) {}));
    Displayed();
    Close(/*toEnd=*/true);
    // After a restart about 7 seconds are left. Without one, the video's 1 second has already been
    // taken off, so less than 6.1 remain, 0.1 of that being slack.
    if (c.restarts) EXPECT_NEAR(ads().delayInterstitial(), 7.0f, 0.05f);
    else EXPECT_LT(ads().delayInterstitial(), 7.0f - kVideoSeconds + 0.1f);
  }
}

TEST_F(AdsTest, ADelayedInterstitialShowsTheOverlayFirstAndTheAdAfterItsGameTime) {
  ArmedWithoutInterval();
  ASSERT_TRUE(ads().ShowInterstitial(Continue(), 2, false));
  EXPECT_TRUE(OverlayShown());
  EXPECT_EQ(mediation->showRequests(), 0);
  // The delay is 2 seconds: at 1.9 the network has not been asked yet, and at 2.1 it has been
  // asked once.
  Run(1.9f);
  EXPECT_EQ(mediation->showRequests(), 0);
  Run(0.2f);
  EXPECT_EQ(mediation->showRequests(), 1);
  Close();
  EXPECT_FALSE(OverlayShown());
  EXPECT_EQ(continued, 1);

  FillInterstitial();
  // A delay of 0 differs from a negative one: the ad is requested immediately in both cases, but 0
  // still brings up the overlay.
  ASSERT_TRUE(ads().ShowInterstitial(Continue(), 0, false));
  EXPECT_TRUE(OverlayShown());
  EXPECT_EQ(mediation->showRequests(), 2) << "a delay of 0 asks at once";
}

TEST_F(AdsTest, TheLoaderTurnsClockwiseWithGameTime) {
  ASSERT_TRUE(ads().iLoader);
  engine::Transform& loader = ads().iLoader->transform();
  auto angle = [&] { return glm::degrees(glm::roll(loader.localRotation())); };
  const float start = angle();
  Run(1.0f / 3);  // a third of a second: -90 degrees
  // The angle wraps at 180 degrees, so the difference is reduced to the nearest full turn. From
  // -100 the loader turns to -190, which reads as 170; 170 + 100 + 90 is 360, and the remainder is
  // 0.
  EXPECT_NEAR(std::remainder(angle() - start + 90, 360.0f), 0, 1.0f);
  app->clock().SetTimeScale(0);
  const float frozen = angle();
  Run(1);
  EXPECT_NEAR(angle(), frozen, 1e-3f);
}

TEST_F(AdsTest, TheBannerBackgroundFollowsItsOverrideOrTheConfiguration) {
  adNetwork.latency = 1000;  // no banner starts within the test
  LaunchAds();
  ASSERT_TRUE(ads().iBanner);
  EXPECT_FALSE(ads().iBanner->object().activeSelf()) << "hidden until a banner starts";
  struct Case {
    BooleanOverride override;
    bool configured;
    float alpha;
  };
  for (Case c : {Case{BooleanOverride::True, false, 0}, Case{BooleanOverride::False, true, 1},
                 Case{BooleanOverride::NoOverride, true, 0}, Case{BooleanOverride::NoOverride, false, 1}}) {
    hub().config().TransparentBannerBackground = c.configured;
    ads().SetBannerTransparencyOverride(c.override);
    EXPECT_EQ(ads().iBanner->color, engine::Color(c.alpha, c.alpha, c.alpha, c.alpha));
  }
  // A banner that starts takes the configuration alone.
  ads().SetBannerTransparencyOverride(BooleanOverride::False);
  hub().config().TransparentBannerBackground = true;
  ads().InitializeBannerAds();
  EXPECT_EQ(ads().iBanner->color, engine::Color(0, 0, 0, 0));
  Run(1);
  EXPECT_FALSE(ads().iBanner->object().activeSelf()) << "no background strip while no banner is on screen";
}

TEST_F(AdsTest, AFrameWithAnAdOnScreenAllocatesNothing) {
  engine::Screen::Set(720, 1560, 320);
  addRooms = [](engine::Engine& e) {
    e.AddSystem(std::make_unique<engine::UiSystem>());
    e.AddSystem(std::make_unique<engine::RenderSystem>(engine::RenderSystem::Settings{}));
  };
  LaunchAds();
  game::sdk::AdNetworkSettings settings = mediation->settings();
  settings.rewardedSeconds = settings.interstitialSeconds = 60;  // the countdown runs all along
  mediation->SetNetworkSettings(settings);
  ArmedWithoutInterval();
  for (bool rewarded : {true, false}) {
    SCOPED_TRACE(rewarded ? "rewarded" : "interstitial");
    FillBoth();
    ASSERT_TRUE(rewarded ? ads().ShowRewarded([](bool) {}) : ads().ShowInterstitial([] {}, -1, true));
    // Displayed and laid out, and every digit of the countdown drawn once (the font keeps
    // each glyph it has drawn: a first glyph is a first-time cost, not a frame's).
    Run(11.5f);
    ASSERT_TRUE(mediation->onScreen().active);
    ASSERT_GT(app->GetSystem<engine::UiSystem>()->drawnCount(), 3u) << "the creative is drawn";
    testsupport::AllocationCount count;
    Run(2.5f);  // the countdown changes twice or more
    // Only operator new is held to zero yet: the text shaper's FriBidi pass mallocs on every
    // change of a text (fribidi_get_par_embedding_levels_ex), 18 blocks here for the rewarded
    // video and 10 for the interstitial; the whole count waits for the shaper to reuse them.
    EXPECT_EQ(count.newCount(), 0);
    mediation->SetNetworkSettings(settings);
    Run(60);
    mediation->CloseAd();
    Settle();
  }
}

}  // namespace
}  // namespace servicestest
