// The ads manager against an SDK that misbehaves the ways real ones do, through the real
// manager and the network stand-in. In every row: the time scale and the music come back to
// what they were before the ad, a reward is granted exactly once for a view watched to its
// end and never for another, and the continuation runs exactly once.
#include "AdsFixture.h"

#include <string>

namespace servicestest {
namespace {

using game::sdk::AdFormat;

enum class Play {
  NotFilled,    // no ad loaded: answered at once
  FailDisplay,  // the show fails to display
  ToEnd,        // watched to the end, then closed
  Early,        // closed as soon as the close button shows
  PausedToEnd,  // the application goes to the background mid-ad, comes back, watches on
  SecondAsked,  // another ad is asked for while this one shows, then this one is watched
};

struct FaultRow {
  const char* name;
  AdFormat format;
  Play play;
  game::sdk::AdMediation::Faults faults;
  bool musicBefore = true;  // the music plays when the ad is asked for
};

std::string RowName(const ::testing::TestParamInfo<FaultRow>& info) { return info.param.name; }

class AdFaults : public AdsTest, public ::testing::WithParamInterface<FaultRow> {
protected:
  // Asks for the row's ad; counts its answers.
  bool Ask(AdFormat format) {
    if (format == AdFormat::Rewarded)
      return ads().ShowRewarded([this](bool granted) {
        ++answers;
        rewards += granted ? 1 : 0;
      });
    return ads().ShowInterstitial([this] { ++answers; }, -1, false);
  }
  int answers = 0;
  int rewards = 0;
};

TEST_P(AdFaults, TimeMusicRewardAndContinuationComeOutRight) {
  const FaultRow& row = GetParam();
  ArmedWithoutInterval();
  if (row.play == Play::NotFilled) {
    if (row.format == AdFormat::Rewarded) FillRewarded(false);
    else FillInterstitial(false);
  }
  if (row.play == Play::FailDisplay) {
    game::sdk::AdNetworkSettings settings = mediation->settings();
    settings.failDisplay = 1;
    mediation->SetNetworkSettings(settings);
  }
  mediation->faults = row.faults;
  if (!row.musicBefore) sound().PauseMusic();
  app->clock().SetTimeScale(0.5f);

  const bool shown = Ask(row.format);
  EXPECT_EQ(shown, row.play != Play::NotFilled);
  if (shown) {
    Displayed();
    if (row.play == Play::PausedToEnd) {
      const float left = mediation->creative()->secondsLeft();
      app->SetPaused(true);
      app->Tick(30);  // the long frame that spans the time in the background
      app->SetPaused(false);
      app->Tick(30);
      EXPECT_NEAR(mediation->creative()->secondsLeft(), left, 0.05f) << "the ad waits while the game is away";
    }
    if (row.play == Play::SecondAsked) {
      int second = 0;
      EXPECT_FALSE(ads().ShowInterstitial([&] { ++second; }, -1, true));
      EXPECT_FALSE(ads().ShowRewarded([&](bool granted) { second += granted ? 10 : 1; }));
      EXPECT_EQ(second, 2) << "each second request is answered at once, without a reward";
      EXPECT_FLOAT_EQ(timeScale(), 0) << "the ad on screen keeps the game frozen";
    }
    if (row.play != Play::FailDisplay) {
      EXPECT_FLOAT_EQ(timeScale(), 0);
      EXPECT_FALSE(MusicPlaying());
      Close(/*toEnd=*/row.play != Play::Early);
    }
  }
  Settle();

  EXPECT_FLOAT_EQ(timeScale(), 0.5f);
  EXPECT_EQ(MusicPlaying(), row.musicBefore);
  EXPECT_FALSE(ads().IsInterstitialOrRewardedVisible());
  EXPECT_EQ(answers, 1) << "the continuation runs exactly once";
  const bool completed = row.play == Play::ToEnd || row.play == Play::PausedToEnd || row.play == Play::SecondAsked;
  if (row.format == AdFormat::Rewarded) {
    EXPECT_EQ(rewards, completed ? 1 : 0);
  }
  // Nothing is left held: the next ad of the format shows.
  mediation->faults = {};
  game::sdk::AdNetworkSettings settings = mediation->settings();
  settings.failDisplay = 0;
  mediation->SetNetworkSettings(settings);
  FillBoth();
  EXPECT_TRUE(Ask(row.format)) << "the manager is free for the next ad";
}

using F = game::sdk::AdMediation::Faults;
INSTANTIATE_TEST_SUITE_P(
    Ads, AdFaults,
    ::testing::Values(
        FaultRow{"RewardedNotFilled", AdFormat::Rewarded, Play::NotFilled, {}},
        FaultRow{"InterstitialNotFilled", AdFormat::Interstitial, Play::NotFilled, {}},
        FaultRow{"RewardedDisplayFails", AdFormat::Rewarded, Play::FailDisplay, {}},
        FaultRow{"InterstitialDisplayFails", AdFormat::Interstitial, Play::FailDisplay, {}},
        FaultRow{"RewardedWatched", AdFormat::Rewarded, Play::ToEnd, {}},
        FaultRow{"RewardedClosedEarly", AdFormat::Rewarded, Play::Early, {}},
        FaultRow{"RewardedWithoutCloseEvent", AdFormat::Rewarded, Play::ToEnd, F{.noHiddenEvent = true}},
        FaultRow{"RewardedClosedEarlyWithoutCloseEvent", AdFormat::Rewarded, Play::Early, F{.noHiddenEvent = true}},
        FaultRow{"InterstitialWithoutCloseEvent", AdFormat::Interstitial, Play::ToEnd, F{.noHiddenEvent = true}},
        FaultRow{"RewardAfterClose", AdFormat::Rewarded, Play::ToEnd, F{.rewardAfterHidden = true}},
        FaultRow{"RewardTwice", AdFormat::Rewarded, Play::ToEnd, F{.rewardTwice = true}},
        FaultRow{"RewardedClosedTwice", AdFormat::Rewarded, Play::ToEnd, F{.hiddenTwice = true}},
        FaultRow{"InterstitialClosedTwice", AdFormat::Interstitial, Play::ToEnd, F{.hiddenTwice = true}},
        FaultRow{"RewardedDisplayedTwice", AdFormat::Rewarded, Play::ToEnd, F{.displayedTwice = true}},
        FaultRow{"InterstitialDisplayedTwice", AdFormat::Interstitial, Play::ToEnd, F{.displayedTwice = true}},
        FaultRow{"RewardedPausedMidAd", AdFormat::Rewarded, Play::PausedToEnd, {}},
        FaultRow{"InterstitialPausedMidAd", AdFormat::Interstitial, Play::PausedToEnd, {}},
        FaultRow{"SecondAdWhileRewardedShows", AdFormat::Rewarded, Play::SecondAsked, {}},
        FaultRow{"SecondAdWhileInterstitialShows", AdFormat::Interstitial, Play::SecondAsked, {}},
        FaultRow{"MusicOffBeforeTheAd", AdFormat::Rewarded, Play::ToEnd, {}, /*musicBefore=*/false},
        FaultRow{"MusicOffAndDisplayFails", AdFormat::Interstitial, Play::FailDisplay, {}, /*musicBefore=*/false}),
    RowName);

}  // namespace
}  // namespace servicestest
