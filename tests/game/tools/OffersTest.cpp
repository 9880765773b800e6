// The offer panels: the weighted draw on a seeded random source, two different offers
// (also where the draw cannot give a second one), the reset that a taken tool survives once,
// and both screens as a player meets them from the home menu's PLAY.
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/tools/BonusActivation.h"
#include "tests/game/menus/MenuWorld.h"

#include <string>
#include <vector>

namespace toolstest {
namespace {

using game::Bonus;
using States = game::Game::States;

// A bare panel with one offer button per weight.
class Panel {
public:
  // Button i carries weights[i] and sits at index i of the panel's list, so an index drawn by the
  // panel can be compared directly with the weights. The tools cycle through values 1 to 4, so a
  // fifth button would carry tool 1 again.
  explicit Panel(gametest::GameWorld& w, const std::vector<int>& weights) {
    engine::Object* o = w.e.CreateObject("Panel");
    panel = &o->AddComponent<game::BonusesCustom>();
    for (size_t i = 0; i < weights.size(); ++i) {
      engine::Object* b = w.e.CreateObject("Offer" + std::to_string(i), o);
      panel->_bValidate.emplace_back(&b->AddComponent<engine::Button>());
      auto& info = b->AddComponent<game::BonusActivation>();
      info.bonus = static_cast<Bonus>(1 + i % 4);
      info.chance = weights[i];
    }
    // Reset comes last, when the buttons are already in the list it works on.
    panel->Reset();
  }
  int Shown() const {
    int n = 0;
    // Reads each button's own active flag, so the state of its parents does not affect the count.
    for (auto& b : panel->_bValidate) n += b->object().activeSelf() ? 1 : 0;
    return n;
  }
  game::BonusesCustom* panel = nullptr;
};

TEST(WeightedDraw, TheFirstButtonAlsoWinsADrawEqualToItsWeight) {
  gametest::GameWorld w;
  engine::Random::Seed(7);
  struct Case {
    std::vector<int> weights;
    double firstShare;  // the share of draws the first button wins
  };
  // Each set of weights sums to 20. The shares fit 20 equally likely whole draws from 0 to 19:
  // with a first weight of 10, draws 0 to 10 go to the first button, which is 11 of 20. A weight
  // of 1 wins draws 0 and 1, or 2 of 20.
  for (const Case& c : {Case{{10, 10}, 11.0 / 20}, Case{{1, 19}, 2.0 / 20}, Case{{5, 5, 10}, 6.0 / 20}}) {
    Panel p(w, c.weights);
    int first = 0;
    constexpr int kDraws = 4000;
    for (int i = 0; i < kDraws; ++i) first += p.panel->SelectIndex() == 0 ? 1 : 0;
    // With 4000 draws the standard deviation of a share is at most about 0.008, so 0.03 leaves
    // ample room, and the fixed seed makes the run repeatable.
    EXPECT_NEAR(static_cast<double>(first) / kDraws, c.firstShare, 0.03) << c.weights.size() << " buttons";
  }
  Panel empty(w, {});
  // With no buttons the result is still 0, which is not a valid index into the empty list.
  EXPECT_EQ(empty.panel->SelectIndex(), 0);
}

// Weights 1 and 1 give draws 0 and 1, and both go to the first button because a draw equal to its
// weight counts. Drawing again would never produce another index, so the second offer has to come
// from elsewhere.
TEST(TwoOffers, AlwaysDifferentEvenWhereTheDrawCannotGiveASecondButton) {
  gametest::GameWorld w;
  engine::Random::Seed(3);
  // Weights 1 and 1 (or 10 and 0) only ever draw the first button.
  for (const std::vector<int>& weights : {std::vector{10, 10}, std::vector{1, 1}, std::vector{10, 0}, std::vector{4, 6, 8, 2}}) {
    Panel p(w, weights);
    for (int i = 0; i < 200; ++i) {
      p.panel->SelectTwoBonuses();
      ASSERT_NE(p.panel->bonusIndexes[0], p.panel->bonusIndexes[1]) << weights.size() << " buttons";
      // The same panel is reused for 200 rounds, so this also shows that buttons of an earlier
      // pair are hidden again.
      ASSERT_EQ(p.Shown(), 2) << "exactly the two offered buttons show";
    }
  }
}

TEST(TwoOffers, OneButtonIsLoggedAndShownAlone) {
  gametest::GameWorld w;
  Panel p(w, {10});
  p.panel->SelectTwoBonuses();
  EXPECT_EQ(p.Shown(), 1);
  EXPECT_TRUE(w.Logged("one offer button cannot make two different offers"));
}

TEST(PanelReset, ATakenToolSurvivesExactlyOneReset) {
  gametest::GameWorld w;
  w.BuildMain({.tools = true});
  Panel p(w, {10, 10});
  // Resets after a taking -> whether the tool is still owned.
  const bool kept[] = {true, true, false, false};
  p.panel->SelectTwoBonuses();
  w.inventory->SetBonus(Bonus::Dog);
  p.panel->SetActive();
  // The checks come before the Reset in each round, so round n sees the effect of n resets; a
  // fourth one has run by the time the loop ends.
  for (int resets = 0; resets < 4; ++resets) {
    EXPECT_EQ(w.inventory->GetBonus(Bonus::Dog), kept[resets]) << resets << " resets";
    EXPECT_EQ(p.Shown(), kept[resets] ? 2 : 0) << "the buttons stay while the tool counts";
    p.panel->Reset();
  }
  EXPECT_FALSE(p.panel->_bonusActive);
  // The counter is back at 2 after the tool has expired and a further Reset has passed.
  EXPECT_EQ(p.panel->_currentTimeBonusActive, 2);
}

// Both screens with the real layouts, the ads stand-in and the home menu's PLAY.
class OfferScreens : public menustest::MenuWorld {
public:
  explicit OfferScreens(int level) {
    BuildMain(level, /*tools=*/true);
    BuildMap(3);
  }
  void PressPlay() {
    // A fatal assertion leaves only this helper, not the test that called it, so the test goes on
    // after a failed press.
    ASSERT_TRUE(Press(home->bPlay.get()));
    Frame();
  }
  engine::Button* Offered(const game::OfferPanel& p, int slot) const { return p.OfferedButton(slot); }
};

TEST(OfferScreens, TheFirstLevelStartsWithoutAnyOffer) {
  OfferScreens w(1);
  w.PressPlay();
  EXPECT_EQ(w.game->state(), States::Playing);
  // The extra second would catch a panel that opens late.
  w.Step(1);
  EXPECT_FALSE(w.Shown(w.offersBefore));
  EXPECT_FALSE(w.Shown(w.offersDuring));
}

TEST(OfferScreens, DecliningBeforeTheLevelLeavesASecondChanceOverTheCount) {
  OfferScreens w(2);
  w.PressPlay();
  ASSERT_TRUE(w.Shown(w.offersBefore)) << "PLAY opens the offers from the second level on";
  EXPECT_EQ(w.game->state(), States::Home);
  EXPECT_NE(w.offersBefore->bonusIndexes[0], w.offersBefore->bonusIndexes[1]);
  EXPECT_FALSE(w.Shown(w.offersBefore->bNo));
  // 1.4 s and then 1.6 s after PLAY bracket the 1.5 s wait of the decline button.
  w.Step(1.4f);
  EXPECT_FALSE(w.Shown(w.offersBefore->bNo)) << "no thanks waits 1.5 s";
  w.Step(0.2f);
  ASSERT_TRUE(w.Shown(w.offersBefore->bNo));
  ASSERT_TRUE(w.Press(w.offersBefore->bNo.get()));
  EXPECT_EQ(w.game->state(), States::Playing) << "no interstitial is loaded: the level starts at once";
  w.Frame();
  EXPECT_FALSE(w.Shown(w.offersBefore));
  EXPECT_TRUE(w.Shown(w.offersDuring)) << "no tool owned: a second chance over the count";

  // Taken against a video, it arrives during this level; CONTINUE closes the screen.
  w.FillRewarded();
  w.Frame();
  // Slot 1 is the second of the two offers; the other tests take slot 0, so both slots get used.
  engine::Button* offer = w.Offered(*w.offersDuring, 1);
  const Bonus tool = offer->GetComponent<game::BonusActivation>()->bonus;
  ASSERT_TRUE(w.Press(offer));
  w.WatchAd(true);
  w.Frame();
  EXPECT_FALSE(w.inventory->GetBonus(tool)) << "not owned: given for this level only";
  EXPECT_EQ(offer->image()->GetColor(), engine::Color(0, 1, 0, 1));
  ASSERT_TRUE(w.Press(w.offersDuring->bContinue.get()));
  w.Frame();
  EXPECT_FALSE(w.Shown(w.offersDuring));
}

TEST(OfferScreens, ATakenOfferIsOwnedAndStartsTheLevelWithIt) {
  OfferScreens w(2);
  w.FillRewarded();
  w.PressPlay();
  engine::Button* offer = w.Offered(*w.offersBefore, 0);
  const Bonus tool = offer->GetComponent<game::BonusActivation>()->bonus;
  ASSERT_TRUE(w.Press(offer));
  w.WatchAd(true);
  w.Frame();
  EXPECT_TRUE(w.inventory->GetBonus(tool));
  EXPECT_TRUE(w.offersBefore->_bonusActive);
  // Nothing is pressed from here on. At 1.6 s the decline button would have appeared, and by 1.8 s
  // the level must have started by itself.
  w.Step(1.6f);
  EXPECT_FALSE(w.Shown(w.offersBefore->bNo)) << "a taking cancels the decline button";
  w.Step(0.2f);
  EXPECT_EQ(w.game->state(), States::Playing) << "PLAY has faded in and the level starts";
  EXPECT_FALSE(w.Shown(w.offersBefore));
  EXPECT_FALSE(w.Shown(w.offersDuring)) << "a player with a tool gets no second offer";
  // The offer was drawn at random, so any one of the launcher's four flags will do.
  EXPECT_EQ(w.bonuses->_compass || w.bonuses->_xray || w.bonuses->_dog || w.bonuses->_stick, true);
}

TEST(OfferScreens, AVideoNotWatchedToTheEndGivesNothing) {
  OfferScreens w(2);
  w.FillRewarded();
  w.PressPlay();
  engine::Button* offer = w.Offered(*w.offersBefore, 0);
  ASSERT_TRUE(w.Press(offer));
  w.WatchAd(false);
  w.Frame();
  int prev = 0, prev2 = 0;
  EXPECT_FALSE(w.inventory->HasBonus(prev, prev2));
  EXPECT_FALSE(w.offersBefore->_bonusActive);
  // The panel stays open after a broken-off video, and the level does not start.
  EXPECT_TRUE(w.Shown(w.offersBefore));
}

// Reaches the second chance over the count: PLAY, then no thanks to the offers before it.
void DeclineBeforeTheLevel(OfferScreens& w) {
  w.PressPlay();
  w.Step(1.6f);
  ASSERT_TRUE(w.Press(w.offersBefore->bNo.get()));
  w.Frame();
  ASSERT_TRUE(w.Shown(w.offersDuring));
}

TEST(OfferScreens, TheCountWaitsForTheAnswerToTheSecondChanceAndRunsOnceItIsGone) {
  OfferScreens w(2);
  DeclineBeforeTheLevel(w);
  w.Step(game::Character::TIME_TO_HIDE + 2);
  EXPECT_TRUE(w.character->EyesCovered()) << "the count has not run under the screen";
  EXPECT_FLOAT_EQ(w.character->HidingTimeLeft(), game::Character::TIME_TO_HIDE);
  EXPECT_FALSE(w.player->IsControllable);
  ASSERT_TRUE(w.Press(w.offersDuring->bContinue.get()));
  w.Step(1);
  EXPECT_NEAR(w.character->HidingTimeLeft(), game::Character::TIME_TO_HIDE - 1, 0.1f) << "the player sees it run";
  w.Step(game::Character::TIME_TO_HIDE);
  EXPECT_FALSE(w.character->EyesCovered());
  EXPECT_TRUE(w.player->IsControllable);
}

TEST(OfferScreens, TheSecondChanceGoesWhenPlayEndsAndTakesNoTapOfTheNextScreen) {
  OfferScreens w(2);
  DeclineBeforeTheLevel(w);
  w.game->SetState(States::Lose);
  w.Frame();
  EXPECT_FALSE(w.Shown(w.offersDuring));
  EXPECT_TRUE(w.Shown(w.lose));
  EXPECT_TRUE(w.Press(w.lose->bRetry.get())) << "the lose menu takes its own taps";
}

}  // namespace
}  // namespace toolstest
