#include "HubFixture.h"

#include <cmath>

namespace servicestest {
namespace {

using game::BooleanOverride;

constexpr const char* kInterstitialUnit = "test-interstitial";
constexpr const char* kRewardedUnit = "test-rewarded";

class AdsTest : public HubTest {
protected:
  void SetUp() override {
    HubTest::SetUp();
    Launch();
    sound().PlayMusic("Theme");
  }
  // What the mediation start-up does once the SDK runs with ad unit ids and ads to fill them.
  void EnableFormats() {
    mediation->SetFill(kInterstitialUnit, true);
    mediation->SetFill(kRewardedUnit, true);
    ads().EnableInterstitial(kInterstitialUnit);
    ads().EnableRewarded(kRewardedUnit);
  }
  // Enabled with no interval, and the first request already made.
  void ArmedWithoutInterval() {
    ads().delayInterstitialOverride = 0;
    EnableFormats();
    ads().ShowInterstitial([] {}, -1, false);
  }
  bool MusicPlaying() const { return sound().musicSource() && sound().musicSource()->isPlaying(); }
  bool OverlayShown() const { return ads().iInterstitial && ads().iInterstitial->object().activeSelf(); }

  int continued = 0;
  std::function<void()> Continue() {
    return [this] { ++continued; };
  }
};

TEST_F(AdsTest, WithoutAnEnabledFormatEveryRequestContinuesAtOnce) {
  // The game's own situation until the mediation start-up enables a format.
  mediation->SetFill(kInterstitialUnit, true);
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
  ads().delayInterstitialOverride = 0;
  EnableFormats();
  ASSERT_TRUE(ads().IsInterstitial(true) == false) << "not armed yet";
  EXPECT_FALSE(ads().ShowInterstitial(Continue(), -1, false));
  EXPECT_EQ(continued, 1) << "ran before returning";

  EXPECT_TRUE(ads().ShowInterstitial(Continue(), -1, false));
  EXPECT_EQ(continued, 1) << "waits for the close";
  EXPECT_FALSE(OverlayShown()) << "no overlay with a negative delay";
  EXPECT_FALSE(MusicPlaying());
  mediation->Display();
  EXPECT_TRUE(ads().interstitialVisible);
  EXPECT_TRUE(ads().IsInterstitialOrRewardedVisible());
  mediation->Hide();
  EXPECT_FALSE(ads().interstitialVisible);
  EXPECT_EQ(continued, 2);
  EXPECT_TRUE(MusicPlaying());
  EXPECT_EQ(data().GetInterstitialsNb(), 1);
}

TEST_F(AdsTest, TheIntervalRunsOnRealTimeWhileGameTimeIsFrozen) {
  ads().delayInterstitialOverride = 20;
  EnableFormats();
  ads().ShowInterstitial(Continue(), -1, false);  // arms
  EXPECT_FLOAT_EQ(ads().delayInterstitial(), 20) << "set when the format starts";
  Run(21);
  ASSERT_TRUE(ads().ShowInterstitial(Continue(), -1, false));
  mediation->Display();
  mediation->Hide();
  EXPECT_FLOAT_EQ(ads().delayInterstitial(), 20) << "restarted by the close";

  app->clock().SetTimeScale(0);
  Run(19);
  continued = 0;
  EXPECT_FALSE(ads().ShowInterstitial(Continue(), -1, false));
  EXPECT_EQ(continued, 1);
  EXPECT_TRUE(ads().ShowInterstitial(Continue(), -1, true)) << "force skips the interval";
  mediation->Display();
  mediation->Hide();
  Run(21);
  EXPECT_TRUE(ads().ShowInterstitial(Continue(), -1, false));
}

TEST_F(AdsTest, ForceNeedsAnArmedFormatAndALoadedAd) {
  ads().delayInterstitialOverride = 20;
  EnableFormats();
  EXPECT_FALSE(ads().ShowInterstitial(Continue(), -1, true)) << "not armed";
  mediation->SetFill(kInterstitialUnit, false);
  ads().EnableInterstitial(kInterstitialUnit);  // loads again: no fill
  EXPECT_FALSE(ads().ShowInterstitial(Continue(), -1, true)) << "nothing loaded";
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
    app->clock().SetTimeScale(0.5f);
    if (c.rewarded) ASSERT_TRUE(ads().ShowRewarded([](bool) {}));
    else ASSERT_TRUE(ads().ShowInterstitial(Continue(), -1, false));
    EXPECT_FALSE(MusicPlaying());
    mediation->Display();
    EXPECT_FLOAT_EQ(timeScale(), 0);
    const float gameTime = app->clock().time();
    Run(1);
    EXPECT_FLOAT_EQ(app->clock().time(), gameTime);
    mediation->Hide();
    EXPECT_FLOAT_EQ(timeScale(), 0.5f);
    EXPECT_TRUE(MusicPlaying());
    EXPECT_FALSE(ads().IsInterstitialOrRewardedVisible());
  }
  EXPECT_EQ(data().GetInterstitialsNb(), 1);
  EXPECT_EQ(data().GetRewardedsNb(), 1);
}

TEST_F(AdsTest, ARewardedVideoAnswersWhetherItWasWatchedToTheReward) {
  ArmedWithoutInterval();
  for (bool watched : {true, false}) {
    SCOPED_TRACE(watched ? "watched" : "closed early");
    int answers = 0;
    bool answer = !watched;
    ASSERT_TRUE(ads().IsRewardBasedVideo());
    ASSERT_TRUE(ads().ShowRewarded([&](bool granted) {
      ++answers;
      answer = granted;
    }));
    mediation->Display();
    EXPECT_TRUE(ads().rewardedVisible);
    if (watched) mediation->GrantReward();
    EXPECT_EQ(answers, 0) << "answered on the close only";
    mediation->Hide();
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
  for (Case c : {Case{BooleanOverride::True, false, true}, Case{BooleanOverride::False, true, false},
                 Case{BooleanOverride::NoOverride, true, true}, Case{BooleanOverride::NoOverride, false, false}}) {
    SCOPED_TRACE(static_cast<int>(c.override) * 10 + c.configured);
    Launch();
    hub().config().rewardedResetDelay = c.configured;
    ads().rewardedResetDelayOverride = c.override;
    ads().delayInterstitialOverride = 20;
    EnableFormats();
    Run(5);
    ASSERT_TRUE(ads().ShowRewarded([](bool) {}));
    mediation->Display();
    mediation->Hide();
    EXPECT_NEAR(ads().delayInterstitial(), c.restarts ? 20.0f : 15.0f, 0.05f);
  }
}

TEST_F(AdsTest, ADisplayFailureReleasesEverythingTheRequestHeld) {
  ArmedWithoutInterval();
  ads().delayInterstitialOverride = 20;
  struct Case {
    const char* name;
    bool afterDisplay;  // the SDK reports the failure once the ad was already announced
  };
  for (Case c : {Case{"before display", false}, Case{"after display", true}}) {
    SCOPED_TRACE(c.name);
    app->clock().SetTimeScale(0.5f);
    continued = 0;
    mediation->SetFill(kInterstitialUnit, true);
    ASSERT_TRUE(ads().ShowInterstitial(Continue(), 0, true));
    EXPECT_TRUE(OverlayShown());
    if (c.afterDisplay) mediation->Display();
    mediation->FailDisplay();
    EXPECT_EQ(continued, 1);
    EXPECT_FALSE(ads().interstitialVisible);
    EXPECT_FLOAT_EQ(timeScale(), 0.5f);
    EXPECT_TRUE(MusicPlaying());
    EXPECT_FALSE(OverlayShown());

    mediation->SetFill(kRewardedUnit, true);
    int answers = 0;
    ASSERT_TRUE(ads().ShowRewarded([&](bool granted) {
      EXPECT_FALSE(granted);
      ++answers;
    }));
    if (c.afterDisplay) {
      mediation->Display();
      mediation->GrantReward();  // a reward the player never got to see counts for nothing
    }
    mediation->FailDisplay();
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(ads().rewardedVisible);
    EXPECT_FLOAT_EQ(timeScale(), 0.5f);
    EXPECT_TRUE(MusicPlaying());
  }
}

TEST_F(AdsTest, ADelayedInterstitialShowsTheOverlayFirstAndTheAdAfterItsGameTime) {
  ArmedWithoutInterval();
  ASSERT_TRUE(ads().ShowInterstitial(Continue(), 2, false));
  EXPECT_TRUE(OverlayShown());
  EXPECT_EQ(mediation->showRequests(), 0);
  Run(1.9f);
  EXPECT_EQ(mediation->showRequests(), 0);
  Run(0.2f);
  EXPECT_EQ(mediation->showRequests(), 1);
  mediation->Display();
  mediation->Hide();
  EXPECT_FALSE(OverlayShown());
  EXPECT_EQ(continued, 1);

  mediation->SetFill(kInterstitialUnit, true);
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
  EXPECT_NEAR(std::remainder(angle() - start + 90, 360.0f), 0, 1.0f);
  app->clock().SetTimeScale(0);
  const float frozen = angle();
  Run(1);
  EXPECT_NEAR(angle(), frozen, 1e-3f);
}

TEST_F(AdsTest, TheBannerBackgroundFollowsItsOverrideOrTheConfiguration) {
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
  ads().EnableBanner("test-banner");
  EXPECT_TRUE(ads().iBanner->object().activeSelf());
  EXPECT_EQ(ads().iBanner->color, engine::Color(0, 0, 0, 0));
}

}  // namespace
}  // namespace servicestest
