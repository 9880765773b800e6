#include "GameFixture.h"

#include "game/level/Map.h"
#include "game/persistence/KidSate.h"

#include <gtest/gtest.h>

using coretest::GameFixture;
using game::Game;

namespace {

std::vector<game::KidSate> OneKid() { return {game::KidSate{0, 3, false}}; }

// The five rules of the map index, with 10 map scenes.
TEST(GameMapIndex, FollowsTheLevelThenDrawsThenComesBackToTheMapInProgress) {
  struct Case {
    const char* what;
    int level;
    bool inProgress;
    int storedMap;
    int expectedMin, expectedMax;  // inclusive
    bool recordsKept;
  };
  const Case cases[] = {
      {"fresh install", 1, false, 0, 0, 0, true},
      {"last listed level", 10, false, 0, 9, 9, true},
      {"past the list, nothing in progress", 11, false, 0, 2, 9, true},
      {"past the list, map 7 in progress", 11, true, 7, 7, 7, true},
      {"stored index beyond the list", 11, true, 12, 9, 9, false},
  };
  for (const Case& c : cases) {
    GameFixture f;
    f.Build([&](game::DataManager& data) {
      data.SetInt(game::DataManager::LEVEL, c.level);
      if (c.inProgress) data.SetKidHuge(OneKid());
      data.SetMapID(c.storedMap);
      data.SetForceMap(true);
    });
    for (int draw = 0; draw < 20; ++draw) {
      const int index = f.game->GetMapIndex();
      EXPECT_GE(index, c.expectedMin) << c.what;
      EXPECT_LE(index, c.expectedMax) << c.what;
      if (!c.recordsKept) break;
    }
    EXPECT_EQ(f.data->HasKidHugeKey(), c.inProgress && c.recordsKept) << c.what;
    if (!c.recordsKept) {
      EXPECT_FALSE(f.data->IsForceMap()) << c.what;
    }
  }
}

TEST(GameMapIndex, NameCarriesTheIndexAfterTheFirstLowercaseP) {
  struct Case { const char* name; int index; };
  const Case cases[] = {{"House_p0", 0}, {"School_p12", 12}, {"Yard_p3p9", 3}, {"Map_p1", -1}, {"Level", -1},
                        {"Level_p", -1}, {"Level_px", -1}};
  for (const Case& c : cases) EXPECT_EQ(Game::MapIndexFromName(c.name), c.index) << c.name;
}

TEST(GameStates, HomeLoadsTheLevelsMapBehindTheLoadingScreen) {
  GameFixture f;
  f.Build();
  EXPECT_TRUE(f.loading->object().activeSelf()) << "the game shows the loading screen when it is created";
  EXPECT_FLOAT_EQ(f.image->alpha(), 1.0f) << "opaque from the first frame";
  f.Frames(1);
  EXPECT_EQ(f.game->state(), Game::States::Home);
  EXPECT_FALSE(f.character->gravity());
  f.Seconds(0.45f);
  EXPECT_EQ(f.LoadedMap(), "") << "the map waits for the fade";
  f.Seconds(0.2f);
  EXPECT_EQ(f.LoadedMap(), "Maps/M0");
  EXPECT_TRUE(f.character->gravity());
  f.Seconds(0.6f);
  EXPECT_FALSE(f.loading->object().activeSelf()) << "faded out and switched off";
  ASSERT_TRUE(f.game->map);
  EXPECT_EQ(f.game->map->object().name(), "Level_p0");
}

TEST(GameStates, SettingTheSameStateAgainRaisesNothing) {
  GameFixture f;
  f.Build();
  f.Frames(1);
  int events = 0;
  f.game->onStateChange.AddListener([&](Game::States) { ++events; });
  f.game->SetState(Game::States::Home);
  EXPECT_EQ(events, 0);
  f.game->SetState(Game::States::Playing);
  EXPECT_EQ(events, 1);
}

TEST(GameStates, PlayingRecordsTheMapAndWinMovesTheLevelOnAndDiscardsTheRecords) {
  GameFixture f;
  f.Build([](game::DataManager& data) { data.SetInt(game::DataManager::LEVEL, 2); });
  f.Seconds(1.5f);
  ASSERT_EQ(f.LoadedMap(), "Maps/M1");
  f.data->SetMapID(5);
  f.game->SetState(Game::States::Playing);
  EXPECT_EQ(f.data->GetMapID(), 1) << "from the map object's name";

  f.data->SetKidHuge(OneKid());
  std::vector<std::string> seen;
  f.game->onStateChange.AddListener([&](Game::States s) {
    seen.push_back("event " + std::to_string(static_cast<int>(s)) + " level " + std::to_string(f.data->GetLevel()) +
                   (f.data->HasKidHugeKey() ? " records" : " none"));
  });
  f.game->SetState(Game::States::Win);
  EXPECT_EQ(seen, (std::vector<std::string>{"event 4 level 2 records"})) << "listeners run before the actions";
  EXPECT_EQ(f.data->GetLevel(), 3);
  EXPECT_FALSE(f.data->HasKidHugeKey());
  EXPECT_EQ(Game::GameState, Game::States::Win);
}

TEST(GameStates, AChosenMapInProgressComesBackOnHome) {
  GameFixture f;
  f.Build([](game::DataManager& data) {
    data.SetKidHuge(OneKid());
    data.SetForceMap(true);
    data.SetMapID(6);
  });
  f.Seconds(1.5f);
  EXPECT_EQ(f.LoadedMap(), "Maps/M6") << "level 1 would be M0";
}

TEST(GameStates, LoadMapFromIndexSwapsTheMapAndKeepsTheState) {
  GameFixture f;
  f.Build();
  f.Seconds(1.5f);
  engine::Object* junk = f.engine().CreateObject("junk", f.trash);
  engine::Ref<engine::Object> junkRef(junk);
  f.game->LoadMapFromIndex(4);
  EXPECT_TRUE(f.data->IsForceMap());
  EXPECT_EQ(f.data->GetMapID(), 4);
  f.Seconds(1.5f);
  EXPECT_FALSE(junkRef) << "the level's transient objects go first";
  EXPECT_EQ(f.LoadedMap(), "Maps/M4");
  EXPECT_EQ(f.SceneCount(), 2u) << "the old map was unloaded";
  EXPECT_EQ(f.game->state(), Game::States::Home);
}

TEST(GameStates, AMapThatFailsToLoadLeavesTheLoadingScreenUp) {
  GameFixture f("Maps/BrokenFirst");
  f.Build();
  f.Seconds(3.0f);
  EXPECT_EQ(f.LoadedMap(), "");
  EXPECT_TRUE(f.loading->object().activeSelf());
  EXPECT_FLOAT_EQ(f.image->alpha(), 1.0f);
  EXPECT_FALSE(f.character->gravity());
}

TEST(LoadingScreen, DisplayWaitsTheFullFadeEvenWhenOpaqueAndPausesAtTimeScaleZero) {
  GameFixture f;
  f.Build();
  f.Seconds(2.0f);  // the first map is in and the screen is off
  bool shown = false;
  f.loading->Display([&] { shown = true; });
  f.engine().clock().SetTimeScale(0);
  f.Seconds(2.0f);
  EXPECT_FALSE(shown);
  f.engine().clock().SetTimeScale(1);
  f.Seconds(0.4f);
  EXPECT_FALSE(shown);
  f.Seconds(0.15f);
  EXPECT_TRUE(shown);
}

TEST(LoadingScreen, ADisplayDuringAnUnfinishedHideEndsShown) {
  GameFixture f;
  f.Build();
  f.Seconds(2.0f);
  f.loading->Display(nullptr);
  f.Seconds(0.6f);
  f.loading->Hide();
  f.Seconds(0.3f);
  bool shown = false;
  f.loading->Display([&] { shown = true; });
  f.Seconds(1.0f);
  EXPECT_TRUE(shown);
  EXPECT_TRUE(f.loading->object().activeSelf());
  EXPECT_FLOAT_EQ(f.image->alpha(), 1.0f);
}

TEST(SceneLoader, UnloadBeforeAnyLoadDoesNothingAndTheLastLoadWins) {
  GameFixture f;
  f.Build();
  game::SceneLoader loader(f.game->mapScenes.get());
  bool called = false;
  loader.UnLoadCurrentScene([&](bool) { called = true; });
  f.Frames(3);
  EXPECT_FALSE(called);

  int done = 0;
  loader.LoadScene(2, [&](bool ok) { done += ok; }, true);
  loader.LoadScene(3, [&](bool ok) { done += ok; }, true);
  loader.LoadScene(42, [&](bool) { done += 100; }, true);  // rejected: no callback
  f.Frames(3);
  EXPECT_EQ(done, 2);
  ASSERT_NE(loader.currentScene(), nullptr);
  EXPECT_EQ(loader.currentScene()->name(), "Maps/M3");
}

}  // namespace
