// The slate over a real map: built once per map from its kids, stamping each kid found,
// sliding in from the right, closing through continue (after an interstitial) or on a win.
#include "tests/game/menus/MenuWorld.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

namespace menustest {
namespace {

using game::KidSate;
using game::MenuArdoise;
using game::UiKids;

// Only x is read, as a stamp scales evenly. The tests meet three values: 0 for a kid not found,
// kStampScale as a stamp starts, 1 once it has landed.
float MarkScale(const UiKids& entry) { return entry.checkMark->object().transform().localScale().x; }
float BoardX(MenuWorld& w) { return w.slate->tablet->object().transform().position().x; }
std::string Count(MenuWorld& w) { return w.slate->tChildCOunt->text; }

// Plays the level until the kids have taken their spots.
void StartLevel(MenuWorld& w) {
  // A failed ASSERT here leaves only this helper, so the calling test would run on from the home
  // menu.
  ASSERT_TRUE(w.Press(w.home->bPlay.get()));
  w.Step(game::Character::TIME_TO_HIDE + 0.5f);
  // Shows the slate button and hands control to the player; until then a press on bSlate finds
  // nothing to hit.
  w.hud->DisplayButtons(true);
}

TEST(Slate, FreshMapListsEveryKidUnstampedAndStoresTheRecords) {
  MenuWorld w;
  w.BuildMain();
  w.BuildMap(4);
  const size_t n = w.map->kidsInMap.size();
  // With no kids the loop below would check nothing and still pass.
  ASSERT_GT(n, 0u);

  EXPECT_FALSE(w.Shown(w.slate)) << "building does not open it";
  ASSERT_EQ(w.slate->uiKids().size(), n);
  // The entry list and the objects under the content must agree; an entry left in only one of them
  // shows up here.
  EXPECT_EQ(w.slate->content->object().childCount(), n);
  for (size_t i = 0; i < n; ++i) {
    const UiKids& entry = *w.slate->uiKids()[i];
    // Compares pointers: the entry has to use the kid's own sprite, not one that merely looks the
    // same.
    EXPECT_EQ(entry.iKidIcon->sprite.get(), w.map->kidsInMap[i]->kidSprite.get()) << i;
    EXPECT_EQ(MarkScale(entry), 0.0f) << "kid " << i << " is not found yet";
  }
  EXPECT_EQ(w.slate->kidsFound, 0);
  EXPECT_EQ(w.hud->tSlate->text, "0/" + std::to_string(n));
  ASSERT_TRUE(w.data->HasKidHugeKey());
  EXPECT_EQ(w.data->GetKidHuge().size(), n);
}

TEST(Slate, RestoredMapShowsItsFoundKidsStampedAndCounted) {
  MenuWorld w;
  w.BuildMain();
  std::vector<KidSate> stored;
  for (int i = 0; i < 5; ++i) stored.push_back({.skinId = i, .spotId = i, .haveBeenFound = i == 1 || i == 3});
  w.data->SetKidHuge(stored);
  w.BuildMap(5);
  ASSERT_EQ(w.map->kidsInMap.size(), 5u);
  ASSERT_EQ(w.slate->uiKids().size(), 5u);
  EXPECT_EQ(w.hud->tSlate->text, "2/5");

  // The kids found earlier are gone at once; their entries laugh.
  for (int i = 0; i < 5; ++i) {
    const std::string& face = w.slate->uiKids()[i]->iKidIcon->sprite.path();
    EXPECT_EQ(face, "Sprites/Kids/Kid" + std::to_string(i) + (stored[i].haveBeenFound ? "Laughing" : "")) << i;
  }

  w.Step(1.1f);
  for (int i = 0; i < 5; ++i)
    EXPECT_FLOAT_EQ(MarkScale(*w.slate->uiKids()[i]), stored[i].haveBeenFound ? 1.0f : 0.0f) << i;

  StartLevel(w);
  ASSERT_TRUE(w.Press(w.hud->bSlate.get()));
  EXPECT_EQ(Count(w), "2/5");
}

TEST(Slate, FindingAKidSlidesTheBoardInAndStampsItsEntry) {
  MenuWorld w;
  w.BuildMain(2);
  w.BuildMap(4);
  const int n = static_cast<int>(w.map->kidsInMap.size());
  ASSERT_GE(n, 2);
  StartLevel(w);

  const engine::Texture* surprised = w.map->kidsInMap[0]->kidSpriteSurprised.get();
  const engine::Texture* laughing = w.map->kidsInMap[0]->kidSpriteLaughing.get();
  ASSERT_TRUE(surprised && laughing && surprised != laughing);
  w.FindKid(0);
  const float width = static_cast<float>(MenuWorld::kScreenW);
  EXPECT_FLOAT_EQ(BoardX(w), 2 * width) << "starts off the right edge";
  EXPECT_EQ(Count(w), "1/" + std::to_string(n));
  EXPECT_EQ(w.hud->tSlate->text, "1/" + std::to_string(n));
  EXPECT_EQ(w.slate->tLevelCount->text, "LEVEL 2");
  EXPECT_FALSE(w.player->IsControllable);
  EXPECT_FALSE(w.Shown(w.hud->bSlate));
  const UiKids& entry = *w.slate->uiKids()[0];
  EXPECT_FLOAT_EQ(MarkScale(entry), UiKids::kStampScale);
  EXPECT_EQ(entry.checkMark->alpha(), 0.0f) << "the big stamp is invisible until it lands";
  EXPECT_EQ(entry.iKidIcon->sprite.get(), surprised) << "surprised while the stamp comes down";

  w.Step(0.5f);
  EXPECT_FALSE(w.Shown(w.slate->bContinue)) << "hidden while the board slides";
  // A second find while the board is still moving starts the slide over.
  w.FindKid(1);
  EXPECT_FLOAT_EQ(BoardX(w), 2 * width);
  w.Step(MenuArdoise::kSlideTime + 0.05f);
  EXPECT_NEAR(BoardX(w), 0.5f * width, 0.5f);
  EXPECT_EQ(w.Shown(w.slate->bContinue), n > 2);

  w.Step(UiKids::kStampDelay);
  EXPECT_FLOAT_EQ(MarkScale(entry), 1.0f);
  EXPECT_FLOAT_EQ(entry.checkMark->alpha(), 1.0f);
  EXPECT_EQ(entry.iKidIcon->sprite.get(), laughing) << "and laughing once it has landed";
  EXPECT_EQ(MarkScale(*w.slate->uiKids()[n - 1]), n > 2 ? 0.0f : 1.0f);
}

// A second tap on a kid already found counts nothing: the slate never reaches N/N with a
// kid still hidden.
TEST(Slate, AKidCountsOnceHoweverOftenItIsTapped) {
  struct Case { const char* what; float secondTapAfter; };
  const Case cases[] = {{"again at once", 0.0f}, {"again as it is about to vanish", game::Kid::TIME_TO_VANISH - 0.1f}};
  for (const Case& c : cases) {
    MenuWorld w;
    w.BuildMain();
    w.BuildMap(3);
    const int n = static_cast<int>(w.map->kidsInMap.size());
    ASSERT_GE(n, 2) << c.what;
    StartLevel(w);
    w.FindKid(0);
    if (c.secondTapAfter > 0) w.Step(c.secondTapAfter);
    w.FindKid(0);
    w.FindKid(0);
    EXPECT_EQ(w.slate->kidsFound, 1) << c.what;
    EXPECT_EQ(Count(w), "1/" + std::to_string(n)) << c.what;
    // The map's records are counted apart from the slate's own counter, since a repeated tap could
    // upset either one.
    int recordsFound = 0;
    for (const game::KidSate& record : w.map->KidSates()) recordsFound += record.haveBeenFound ? 1 : 0;
    EXPECT_EQ(recordsFound, 1) << c.what;
  }
}

TEST(Slate, ContinueWaitsForTheInterstitialThenGivesControlBack) {
  for (const bool adShows : {false, true}) {
    SCOPED_TRACE(adShows ? "interstitial shown" : "no interstitial");
    MenuWorld w;
    w.BuildMain();
    w.BuildMap(3);
    StartLevel(w);
    w.FindKid(0);
    // Continue is hidden during the slide, so a press before its end would fail.
    w.Step(MenuArdoise::kSlideTime + 0.1f);
    w.FillInterstitial(adShows);
    ASSERT_TRUE(w.Press(w.slate->bContinue.get()));
    if (adShows) {
      EXPECT_TRUE(w.Shown(w.slate)) << "open until the ad closes";
      EXPECT_FALSE(w.player->IsControllable);
      // The argument makes no difference here: WatchAd waits for the end of rewarded videos only,
      // and an interstitial is closed as soon as it can be.
      w.WatchAd(false);
    }
    EXPECT_FALSE(w.Shown(w.slate));
    EXPECT_TRUE(w.player->IsControllable);
    EXPECT_TRUE(w.Shown(w.hud->bSlate));
    EXPECT_EQ(w.game->state(), States::Playing);
  }
}

TEST(Slate, LastFindShowsNoContinueAndTheWinClosesTheSlate) {
  MenuWorld w;
  w.BuildMain();
  w.BuildMap(3);
  const int n = static_cast<int>(w.map->kidsInMap.size());
  StartLevel(w);
  // The finds follow each other with no step between them, so the wait below runs from the last
  // one.
  for (int i = 0; i < n; ++i) w.FindKid(i);
  EXPECT_EQ(Count(w), std::to_string(n) + "/" + std::to_string(n));
  w.Step(MenuArdoise::kSlideTime + 0.1f);
  EXPECT_FALSE(w.Shown(w.slate->bContinue));
  EXPECT_TRUE(w.Shown(w.slate));

  // The kids vanish, the map declares the win, and the slate gives way to the win menu.
  w.Step(game::Kid::TIME_TO_VANISH + game::Map::kWinDelay + 0.5f);
  ASSERT_EQ(w.game->state(), States::Win);
  EXPECT_FALSE(w.Shown(w.slate));
  EXPECT_TRUE(w.Shown(w.win));
  // Press fails if another button lies at that point, so this also shows that nothing covers the
  // win menu's button.
  EXPECT_TRUE(w.Press(w.win->bNext.get()));
}

TEST(Slate, NextMapReplacesEveryEntry) {
  MenuWorld w;
  w.BuildMain();
  w.BuildMap(4);
  StartLevel(w);
  w.FindKid(0);
  w.e.Destroy(&w.map->object());
  // Without this the next map would find the four records of the old one, kid 0 already found
  // among them.
  w.data->ResetKidsHuge();
  w.Frame();

  w.BuildMap(2);
  const size_t n = w.map->kidsInMap.size();
  EXPECT_EQ(w.slate->uiKids().size(), n);
  // Old entries left under the content would make this count larger than n.
  EXPECT_EQ(w.slate->content->object().childCount(), n);
  EXPECT_EQ(w.slate->kidsFound, 0);
  EXPECT_EQ(w.hud->tSlate->text, "0/" + std::to_string(n));
}

TEST(Slate, MapWithoutKidsCountsNoneAndNeverOffersContinue) {
  MenuWorld w;
  w.BuildMain();
  w.BuildMap(0);
  EXPECT_TRUE(w.slate->uiKids().empty());
  // Opened directly, as there is no kid whose find would do it.
  w.slate->Display();
  EXPECT_EQ(Count(w), "0/0");
  w.Step(MenuArdoise::kSlideTime + 0.1f);
  // 0 found of 0 is treated like a full slate: nothing is left to look for, so continue is not
  // offered.
  EXPECT_FALSE(w.Shown(w.slate->bContinue));
}

}  // namespace
}  // namespace menustest
