// The level selection over the game's own map list: one card per map on three pages, the
// arrows' bounds, locks that follow the level counter, a chosen map that loads behind the
// loading screen and stays chosen until a win, the next button's caption, and the day and
// night switch of the night-mode group.
#include "tests/game/menus/MenuWorld.h"

#include "engine/render/RenderSettings.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/AssetDictionnary.h"
#include "game/level/DayNightManager.h"
#include "game/menus/LevelSelect.h"
#include "game/services/analytics/ABTestingManager.h"

#include <string>
#include <vector>

namespace menustest {
namespace {

using game::LevelSelect;
using game::MenuChooseLevel;

class LevelWorld : public MenuWorld {
public:
  explicit LevelWorld(int level, bool nightSample = false) {
    mapList = "Maps/MapScenes";
    abTesting = true;
    game::ABTestingManager::SetCommandLineSample(nightSample ? "night-mode" : "");
    BuildMain(level);
    WaitForMap();
    menu = home->menuChooseLevel.get();
  }
  ~LevelWorld() { game::ABTestingManager::SetCommandLineSample(""); }

  // The loading screen has faded in, swapped the maps and faded out.
  void WaitForMap() {
    for (int frame = 0; frame < 600 && (Shown(loading) || !game->map); ++frame) Frame();
    ASSERT_FALSE(Shown(loading)) << "the map never finished loading";
  }
  int MapShown() const { return game->map ? game::Game::MapIndexFromName(game->map->object().name()) : -1; }
  int MapCount() const { return static_cast<int>(game->mapScenes->GetReferences().size()); }

  void Open() {
    ASSERT_TRUE(Press(home->bLevels.get()));
    ASSERT_TRUE(Shown(menu));
  }
  LevelSelect* Card(int mapId) const {
    for (auto& card : menu->Cards())
      if (card && card->mapId == mapId) return card.get();
    return nullptr;
  }
  // Pages forward until the card of `mapId` shows.
  void TurnTo(int mapId) {
    for (int page = 0; page < MenuChooseLevel::kPages && !Shown(Card(mapId)); ++page) ASSERT_TRUE(Press(menu->bRight.get()));
    ASSERT_TRUE(Shown(Card(mapId))) << "map " << mapId << " is on no page";
  }

  MenuChooseLevel* menu = nullptr;
};

TEST(LevelSelection, EveryMapOfTheListHasOneCardInOrderSpreadOverThreePages) {
  LevelWorld w(1);
  w.Open();
  ASSERT_EQ(static_cast<int>(w.menu->Cards().size()), w.MapCount());
  std::vector<int> perPage(MenuChooseLevel::kPages, 0);
  for (int i = 0; i < w.MapCount(); ++i) {
    ASSERT_EQ(w.menu->Cards()[i]->mapId, i);
    for (int p = 0; p < MenuChooseLevel::kPages; ++p)
      if (w.menu->Cards()[i]->object().parent() == w.menu->contents[p].get()) ++perPage[p];
  }
  EXPECT_EQ(perPage[0] + perPage[1] + perPage[2], w.MapCount());
  EXPECT_GT(perPage[2], 0) << "the last page is used";
  EXPECT_EQ(w.menu->Cards()[0]->tName->text, "MAP_HOUSE") << "the key its translation is drawn from";
  for (auto& card : w.menu->Cards()) {
    EXPECT_TRUE(card->iMap->sprite) << "map " << card->mapId << ": no picture (xvfb-run -a hideseek-cards --maps)";
  }
}

TEST(LevelSelection, ArrowsStopAtTheFirstAndLastPagesAndTheDotFollows) {
  LevelWorld w(1);
  w.Open();
  EXPECT_FALSE(w.Press(w.menu->bLeft.get())) << "no page before the first";
  for (int page = 1; page < MenuChooseLevel::kPages; ++page) {
    ASSERT_TRUE(w.Press(w.menu->bRight.get()));
    EXPECT_EQ(w.menu->currentSelected, page);
    for (int p = 0; p < MenuChooseLevel::kPages; ++p) {
      EXPECT_EQ(w.menu->contents[p]->activeSelf(), p == page);
      EXPECT_EQ(w.menu->selected[p]->activeSelf(), p == page);
    }
  }
  EXPECT_FALSE(w.Press(w.menu->bRight.get())) << "no page after the last";
  w.menu->UpdateScroll(1);
  EXPECT_EQ(w.menu->currentSelected, MenuChooseLevel::kPages - 1) << "nor from code";
  // The page is kept between openings.
  ASSERT_TRUE(w.Press(w.menu->bBack.get()));
  w.Open();
  EXPECT_EQ(w.menu->currentSelected, MenuChooseLevel::kPages - 1);
  EXPECT_TRUE(w.Press(w.menu->bLeft.get()));
}

struct Locks {
  const char* name;
  int level;
  int unlocked;  // cards 0 .. unlocked-1 are open (capped by the list's length)
};

class LevelLocks : public ::testing::TestWithParam<Locks> {};

TEST_P(LevelLocks, ACardOpensOnceTheLevelCounterPassesItsMap) {
  LevelWorld w(GetParam().level);
  w.Open();
  // A card takes its lock state when its page first shows.
  for (int page = 1; page < MenuChooseLevel::kPages; ++page) ASSERT_TRUE(w.Press(w.menu->bRight.get()));
  for (auto& card : w.menu->Cards()) {
    EXPECT_EQ(card->locked(), card->mapId >= GetParam().unlocked) << "map " << card->mapId;
  }
  // No card offers night outside the night-mode group.
  for (auto& card : w.menu->Cards()) {
    EXPECT_FALSE(card->bToggleNight->object().activeSelf());
  }
}

INSTANTIATE_TEST_SUITE_P(Menus, LevelLocks,
                         ::testing::Values(Locks{"Level1", 1, 1}, Locks{"Level3", 3, 3}, Locks{"Level5", 5, 5},
                                           Locks{"PastTheList", 40, 12}),
                         [](const ::testing::TestParamInfo<Locks>& p) { return std::string(p.param.name); });

TEST(LevelSelection, ALockedCardIgnoresItsPressAndACardOutsideTheListNeverOpens) {
  LevelWorld w(3);
  w.Open();
  LevelSelect* locked = w.Card(3);
  ASSERT_TRUE(locked && locked->locked());
  locked->Select();
  w.Step(1.0f);
  EXPECT_TRUE(w.Shown(w.menu)) << "the menu stays";
  EXPECT_FALSE(w.data->IsForceMap());
  EXPECT_EQ(w.MapShown(), 2);

  // A card that names a map the list does not hold, even with a counter far past it.
  while (w.data->GetLevel() < 100) w.data->NextLevel();
  engine::Object* stray = w.e.Instantiate(*w.menu->pCard.get(), w.menu->contents[0].get());
  LevelSelect* card = stray->GetComponent<LevelSelect>();
  card->SetMap(50, "Maps/Nowhere");
  stray->SetActive(true);
  w.Frame();
  EXPECT_TRUE(card->locked());
  card->Select();
  w.Step(1.0f);
  EXPECT_FALSE(w.data->IsForceMap());
  EXPECT_FALSE(w.Shown(w.loading));
}

TEST(LevelSelection, AChosenMapLoadsAtHomeStaysChosenUntilAWinThenTheCounterLeads) {
  LevelWorld w(6);
  EXPECT_EQ(w.MapShown(), 5);
  w.Open();
  w.TurnTo(1);
  ASSERT_TRUE(w.Press(w.Card(1)->bSelectLevel.get()));
  EXPECT_FALSE(w.Shown(w.menu)) << "closed at once";
  w.WaitForMap();
  EXPECT_EQ(w.MapShown(), 1);
  EXPECT_EQ(w.game->state(), States::Home) << "a choice only loads the map";
  EXPECT_TRUE(w.Shown(w.home));
  EXPECT_TRUE(w.data->IsForceMap());
  EXPECT_EQ(w.data->GetMapID(), 1);

  // Left unfinished, the chosen map comes back on the next home.
  w.game->SetState(States::Playing);
  w.Frame();
  w.game->SetState(States::Home);
  w.WaitForMap();
  EXPECT_EQ(w.MapShown(), 1);

  // A win moves the counter on and forgets the choice: the counter's map follows.
  w.game->SetState(States::Playing);
  w.game->SetState(States::Win);
  EXPECT_EQ(w.data->GetLevel(), 7);
  EXPECT_FALSE(w.data->IsForceMap());
  w.game->SetState(States::Home);
  w.WaitForMap();
  EXPECT_EQ(w.MapShown(), 6);
}

TEST(LevelSelection, NextSaysNextWithinTheListRetryOnItsMapAndRandomPastItAndReloadsTheCountersMap) {
  {
    LevelWorld w(2);
    w.Open();
    EXPECT_EQ(w.menu->tNext->text, "RETRY") << "the counter's map is the one played: the button starts it again";
    EXPECT_TRUE(w.Card(1)->gCurrent->activeSelf()) << "the map being played is marked";
    EXPECT_FALSE(w.Card(0)->gCurrent->activeSelf());
    ASSERT_TRUE(w.Press(w.Card(0)->bSelectLevel.get()));
    w.WaitForMap();
    ASSERT_EQ(w.MapShown(), 0);
    w.Open();
    EXPECT_EQ(w.menu->tNext->text, "NEXT") << "untranslated: the test hub has no localization";
    EXPECT_TRUE(w.Card(0)->gCurrent->activeSelf());
    EXPECT_FALSE(w.Card(1)->gCurrent->activeSelf());
    ASSERT_TRUE(w.Press(w.menu->bNext.get()));
    EXPECT_FALSE(w.Shown(w.menu));
    EXPECT_FALSE(w.data->IsForceMap());
    w.WaitForMap();
    EXPECT_EQ(w.MapShown(), 1) << "the map of level 2";
  }
  LevelWorld past(13);
  past.Open();
  EXPECT_EQ(past.menu->tNext->text, "RANDOM");
}

class NightWorld : public LevelWorld {
public:
  NightWorld() : LevelWorld(3, /*nightSample=*/true) {
    e.BeginBuild();
    engine::Object* sun = e.CreateObject("Sun");
    lighting = &sun->AddComponent<game::DayNightManager>();
    e.EndBuild();
    game->dayNightManager = lighting;
    engine::RenderSettings::Current().ambientIntensity = 1;
  }
  game::DayNightManager* lighting = nullptr;
};

TEST(LevelSelection, TheNightGroupChoosesDayOrNightOnOpenCards) {
  NightWorld w;
  ASSERT_TRUE(w.game->AbNightMode());
  w.Open();
  EXPECT_TRUE(w.Card(0)->bToggleNight->object().activeSelf());
  EXPECT_FALSE(w.Card(3)->bToggleNight->object().activeSelf()) << "a locked card offers no switch";

  // A card whose switch was never pressed plays by day.
  ASSERT_TRUE(w.Press(w.Card(1)->bSelectLevel.get()));
  w.WaitForMap();
  EXPECT_EQ(engine::RenderSettings::Current().ambientMode, engine::AmbientMode::Trilight);
  EXPECT_FALSE(w.data->GetBool(game::DataManager::NIGHT, true));

  // Switched to night: the icon turns to the moon and the choice brings the night.
  w.Open();
  LevelSelect* card = w.Card(2);
  ASSERT_TRUE(w.Press(card->bToggleNight.get()));
  EXPECT_TRUE(card->isNight);
  EXPECT_EQ(card->iDayNight->sprite.get(), card->dayNightIcon[1].get());
  ASSERT_TRUE(w.Press(card->bSelectLevel.get()));
  EXPECT_EQ(engine::RenderSettings::Current().ambientMode, engine::AmbientMode::Skybox);
  EXPECT_FLOAT_EQ(engine::RenderSettings::Current().ambientIntensity, game::DayNightManager::kNightAmbientIntensity);
  EXPECT_TRUE(w.data->GetBool(game::DataManager::NIGHT, false));
  w.WaitForMap();
  EXPECT_EQ(w.MapShown(), 2);
  // The night is the chosen map's own, handed over once it has loaded.
  ASSERT_TRUE(w.lighting->nightSkybox);
  EXPECT_EQ(engine::RenderSettings::Current().skybox.get(), w.lighting->nightSkybox.get());
  EXPECT_EQ(engine::RenderSettings::Current().ambientMode, engine::AmbientMode::Skybox);
}

TEST(LevelSelection, OutsideTheNightGroupAChoiceLeavesTheLightingAlone) {
  LevelWorld w(3);
  ASSERT_FALSE(w.game->AbNightMode());
  w.Open();
  ASSERT_TRUE(w.Press(w.Card(2)->bSelectLevel.get()));
  w.WaitForMap();
  EXPECT_FALSE(w.data->HasKey(game::DataManager::NIGHT));
}

}  // namespace
}  // namespace menustest
