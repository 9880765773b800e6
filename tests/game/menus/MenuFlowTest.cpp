// The menus' controls as a player meets them: each press asks for its ad and the state
// follows only as the ad answers; the skip offer's pop-in; the lock marker of the home menu.
#include "tests/game/menus/MenuWorld.h"

#include "engine/ui/Text.h"
#include "game/tools/PhysicBonus.h"

#include <functional>

namespace menustest {
namespace {

using game::MenuGame;

enum class Ad {
  None,            // no ad to show: the control acts in the same frame
  Interstitial,    // an interstitial shows; the control acts once it is closed
  RewardGranted,   // a rewarded video watched to the end
  RewardCut,       // a rewarded video closed before its end
  NoRewardReady,   // no rewarded video: the offer cannot even be pressed
};

struct Flow {
  const char* name;
  States from;
  std::function<engine::Button*(MenuWorld&)> control;
  Ad ad;
  States result;
};

// Brings the world to `state` the way the game gets there.
void EnterState(MenuWorld& w, States state) {
  if (state == States::Home) return;
  w.game->SetState(States::Playing);
  // The seeker's eye-covering count is over and the skip offer has popped in.
  w.Step(MenuGame::kSkipDelay + 0.5f);
  w.hud->DisplayButtons(true);
  if (state != States::Playing) w.game->SetState(state);
  w.Frame();
}

class MenuFlows : public ::testing::TestWithParam<Flow> {};

TEST_P(MenuFlows, ControlAsksForItsAdAndTheStateFollowsTheAnswer) {
  const Flow& f = GetParam();
  MenuWorld w;
  w.BuildMain();
  EnterState(w, f.from);
  ASSERT_EQ(w.game->state(), f.from);
  w.FillInterstitial(f.ad == Ad::Interstitial);
  w.FillRewarded(f.ad == Ad::RewardGranted || f.ad == Ad::RewardCut);
  w.Frame();  // the skip offer follows what is loaded

  const bool pressed = w.Press(f.control(w));
  if (f.ad == Ad::NoRewardReady) {
    EXPECT_FALSE(pressed) << "an offer without a video is not pressable";
  } else {
    ASSERT_TRUE(pressed) << "the control is not reachable on screen";
  }
  if (f.ad == Ad::Interstitial || f.ad == Ad::RewardGranted || f.ad == Ad::RewardCut) {
    EXPECT_EQ(w.game->state(), f.from) << "acted before the ad closed";
    w.WatchAd(f.ad == Ad::RewardGranted);
  }
  EXPECT_EQ(w.game->state(), f.result);
  EXPECT_FALSE(w.mediation->IsShowingFullScreenAd());
}

INSTANTIATE_TEST_SUITE_P(
    Menus, MenuFlows,
    ::testing::Values(
        Flow{"PlayNoAd", States::Home, [](MenuWorld& w) { return w.home->bPlay.get(); }, Ad::None, States::Playing},
        Flow{"PlayAfterAd", States::Home, [](MenuWorld& w) { return w.home->bPlay.get(); }, Ad::Interstitial, States::Playing},
        Flow{"BackNoAd", States::Playing, [](MenuWorld& w) { return w.hud->bBack.get(); }, Ad::None, States::Home},
        Flow{"BackAfterAd", States::Playing, [](MenuWorld& w) { return w.hud->bBack.get(); }, Ad::Interstitial, States::Home},
        Flow{"SkipRewarded", States::Playing, [](MenuWorld& w) { return w.hud->bSkip.get(); }, Ad::RewardGranted, States::Win},
        Flow{"SkipCutShort", States::Playing, [](MenuWorld& w) { return w.hud->bSkip.get(); }, Ad::RewardCut, States::Playing},
        Flow{"SkipNoVideo", States::Playing, [](MenuWorld& w) { return w.hud->bSkip.get(); }, Ad::NoRewardReady, States::Playing},
        Flow{"RetryNoAd", States::Lose, [](MenuWorld& w) { return w.lose->bRetry.get(); }, Ad::None, States::Home},
        Flow{"RetryAfterAd", States::Lose, [](MenuWorld& w) { return w.lose->bRetry.get(); }, Ad::Interstitial, States::Home},
        Flow{"NextNoAd", States::Win, [](MenuWorld& w) { return w.win->bNext.get(); }, Ad::None, States::Home},
        Flow{"NextAfterAd", States::Win, [](MenuWorld& w) { return w.win->bNext.get(); }, Ad::Interstitial, States::Home}),
    [](const ::testing::TestParamInfo<Flow>& p) { return std::string(p.param.name); });

// An end screen the content failed to give (its template did not load).
TEST(MenuFlow, PlayEndingWithNoMenuToShowGoesOnToTheHomeScreen) {
  for (States ending : {States::Win, States::Lose}) {
    SCOPED_TRACE(ending == States::Win ? "win" : "lose");
    MenuWorld w;
    w.BuildMain();
    EnterState(w, States::Playing);
    w.e.DestroyImmediate(ending == States::Win ? &w.win->object() : &w.lose->object());
    w.game->SetState(ending);
    w.Step(0.1f);
    EXPECT_EQ(w.game->state(), States::Home);
    EXPECT_EQ(w.data->GetLevel(), ending == States::Win ? 2 : 1) << "a win still counts";
    EXPECT_TRUE(w.Logged("menu to show; back to the home screen"));
  }
}

TEST(MenuPanels, HomeButtonsOpenTheirPanelsWithoutAnAdAndCloseButtonsCloseThem) {
  MenuWorld w;
  w.BuildMain();
  w.FillInterstitial();
  struct Case {
    engine::Button* control;
    game::AMenu* panel;
    engine::Button* close;
    bool adOnClose;  // the shop leaves after a chance of an interstitial
  };
  for (const Case& c : {Case{w.home->bLevels.get(), w.home->menuChooseLevel.get(), w.home->menuChooseLevel->bBack.get(), false},
                        Case{w.home->bShop.get(), w.home->menuShop.get(), w.home->menuShop->bBack.get(), true}}) {
    ASSERT_TRUE(w.home->gTitle && w.home->gTitle->activeInHierarchy()) << "the title over the bare menu";
    ASSERT_TRUE(w.Press(c.control)) << c.control->object().name();
    EXPECT_TRUE(w.Shown(c.panel)) << c.control->object().name();
    w.Frame();
    EXPECT_FALSE(w.home->gTitle->activeInHierarchy()) << "the title would peek above the panel's header";
    EXPECT_FALSE(w.mediation->IsShowingFullScreenAd());
    EXPECT_FALSE(w.Press(w.home->bPlay.get())) << "the panel lies over the home menu";
    ASSERT_TRUE(w.Press(c.close));
    if (c.adOnClose) {
      EXPECT_TRUE(w.Shown(c.panel)) << "closed before the ad";
      w.WatchAd(false);
    }
    EXPECT_FALSE(w.Shown(c.panel));
    w.Frame();
  }
  EXPECT_EQ(w.game->state(), States::Home);
}

TEST(MenuHud, SlateButtonComesWithControlAndOpensTheSlate) {
  MenuWorld w;
  w.BuildMain();
  w.BuildMap(3);
  w.game->SetState(States::Playing);
  w.Frame();
  EXPECT_FALSE(w.Shown(w.hud->bSlate)) << "hidden while the seeker covers its eyes";
  w.hud->DisplayButtons(true);
  EXPECT_TRUE(w.player->IsControllable);
  ASSERT_TRUE(w.Press(w.hud->bSlate.get()));
  EXPECT_TRUE(w.Shown(w.slate));
  EXPECT_FALSE(w.player->IsControllable);
  EXPECT_FALSE(w.Shown(w.hud->bSlate));
  EXPECT_FALSE(w.mediation->IsShowingFullScreenAd());
}

TEST(MenuHud, BackIsIgnoredWhileTheSlateIsOpenAndWorksOnceItCloses) {
  MenuWorld w;
  w.BuildMain();
  w.BuildMap(3);
  EnterState(w, States::Playing);
  ASSERT_TRUE(w.Press(w.hud->bSlate.get()));
  w.Step(game::MenuArdoise::kSlideTime + 0.1f);

  EXPECT_FALSE(w.Press(w.hud->bBack.get())) << "the slate covers the back button";
  w.hud->bBack->Click();  // even a press that reaches it
  w.Step(0.5f);
  EXPECT_EQ(w.game->state(), States::Playing);

  ASSERT_TRUE(w.Press(w.slate->bContinue.get()));
  EXPECT_TRUE(w.player->IsControllable);
  ASSERT_TRUE(w.Press(w.hud->bBack.get()));
  EXPECT_EQ(w.game->state(), States::Home);
}

float SkipScale(MenuWorld& w) { return w.hud->bSkip->object().transform().localScale().x; }

TEST(MenuHud, SkipOfferPopsInTenSecondsIntoEveryLevel) {
  MenuWorld w;
  w.BuildMain();
  w.FillRewarded();
  w.game->SetState(States::Playing);
  w.Step(MenuGame::kSkipDelay - 0.1f);
  EXPECT_EQ(SkipScale(w), 0.0f);
  EXPECT_FALSE(w.Press(w.hud->bSkip.get()));
  w.Step(MenuGame::kSkipPopTime + 0.2f);
  EXPECT_FLOAT_EQ(SkipScale(w), 1.0f);

  // Back home 5 s into a level and straight into the next: the pending pop-in of the first
  // display must not show the offer early.
  w.game->SetState(States::Home);
  w.game->SetState(States::Playing);
  w.Step(5);
  w.game->SetState(States::Home);
  w.game->SetState(States::Playing);
  w.Step(MenuGame::kSkipDelay - 0.1f);
  EXPECT_EQ(SkipScale(w), 0.0f);
  w.Step(MenuGame::kSkipPopTime + 0.2f);
  EXPECT_FLOAT_EQ(SkipScale(w), 1.0f);
  EXPECT_TRUE(w.Press(w.hud->bSkip.get()));
}

// Both buttons of the HUD that pay with a video: the skip and the pickup's get-bonus.
TEST(MenuHud, VideoButtonsFollowVideoReadinessExceptWhileAnAdIsOnScreen) {
  for (bool skip : {true, false}) {
    SCOPED_TRACE(skip ? "skip" : "get bonus");
    MenuWorld w;
    w.BuildMain();
    EnterState(w, States::Playing);
    engine::Button* button = skip ? w.hud->bSkip.get() : w.hud->bGetBonus.get();
    button->object().SetActive(true);  // as a pickup shows it
    w.FillRewarded(false);
    w.Frame();
    EXPECT_FALSE(button->interactable);
    EXPECT_FALSE(w.Press(button)) << "no press that does nothing";
    w.FillRewarded(true);
    w.Frame();
    EXPECT_TRUE(button->interactable);

    ASSERT_TRUE(w.Press(button));
    w.Frame();              // on screen
    w.FillRewarded(false);  // the video took the only loaded ad and no other comes
    EXPECT_FALSE(w.ads->IsRewardBasedVideo());
    w.Step(1);
    EXPECT_TRUE(button->interactable) << "keeps its state while the video plays";
    w.WatchAd(/*toEnd=*/false);
    EXPECT_FALSE(button->interactable);
    EXPECT_EQ(w.game->state(), States::Playing);
  }
}

TEST(MenuHud, NoButtonOfTheGameTakesAFingerUnderAFullScreenAd) {
  MenuWorld w;
  w.BuildMain();
  EnterState(w, States::Playing);
  w.Step(MenuGame::kSkipDelay + MenuGame::kSkipPopTime + 0.2f);
  for (bool rewarded : {true, false}) {
    SCOPED_TRACE(rewarded ? "rewarded" : "interstitial");
    w.FillRewarded();
    w.FillInterstitial();
    if (rewarded) ASSERT_TRUE(w.Press(w.hud->bSkip.get()));
    else ASSERT_TRUE(w.ads->ShowInterstitial([] {}, -1, true));
    w.Frame();
    for (engine::Button* b : {w.hud->bBack.get(), w.hud->bSkip.get(), w.hud->bSlate.get()})
      EXPECT_FALSE(w.Press(b)) << b->object().name() << " is under the ad";
    EXPECT_EQ(w.game->state(), States::Playing);
    w.WatchAd(/*toEnd=*/false);
    EXPECT_EQ(w.game->state(), States::Playing) << "closed early: no skip";
  }
  EXPECT_TRUE(w.Press(w.hud->bSlate.get())) << "the game takes fingers again";
}

TEST(MenuHud, GetBonusTakesThePickupOnlyForAWatchedVideo) {
  MenuWorld w;
  w.BuildMain();
  EnterState(w, States::Playing);
  engine::Object* pickup = w.e.CreateObject("Pickup", w.trash);
  w.hud->bonus = &pickup->AddComponent<game::PhysicBonus>();
  EXPECT_FALSE(w.Shown(w.hud->bGetBonus)) << "hidden until a pickup shows it";
  w.hud->bGetBonus->object().SetActive(true);

  w.FillRewarded();
  ASSERT_TRUE(w.Press(w.hud->bGetBonus.get()));
  w.WatchAd(/*rewardGranted=*/false);
  EXPECT_TRUE(pickup->activeSelf());
  EXPECT_TRUE(w.Shown(w.hud->bGetBonus));

  w.FillRewarded();
  ASSERT_TRUE(w.Press(w.hud->bGetBonus.get()));
  w.WatchAd(/*rewardGranted=*/true);
  EXPECT_FALSE(pickup->activeSelf());
  EXPECT_FALSE(w.Shown(w.hud->bGetBonus));
}

class HomeLock : public ::testing::TestWithParam<std::pair<int, bool>> {};

TEST_P(HomeLock, MarkerShowsOnTheFirstTwoLevels) {
  const auto [level, locked] = GetParam();
  MenuWorld w;
  w.BuildMain(level);
  // The first Home was entered at level 1; the counter moves on the way a win does.
  w.game->SetState(States::Playing);
  w.game->SetState(States::Home);
  w.Frame();
  EXPECT_EQ(w.home->gLock->activeInHierarchy(), locked) << "level " << level;
  EXPECT_EQ(w.home->tLevel->text, std::to_string(level));
  EXPECT_TRUE(w.Shown(w.home->bPlay));
}

INSTANTIATE_TEST_SUITE_P(Menus, HomeLock,
                         ::testing::Values(std::pair{1, true}, std::pair{2, true}, std::pair{3, false}, std::pair{7, false}),
                         [](const ::testing::TestParamInfo<std::pair<int, bool>>& p) {
                           return "level" + std::to_string(p.param.first) + (p.param.second ? "_locked" : "_open");
                         });

}  // namespace
}  // namespace menustest
