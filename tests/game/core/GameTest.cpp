#include "GameFixture.h"

#include "game/level/Map.h"
#include "game/persistence/KidSate.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

using coretest::GameFixture;
using game::Game;

namespace {

// The fields are the model's index, the spot's index and the found flag: model 0 in spot 3, not
// found yet. Having any such record stored is what makes a map count as in progress.
std::vector<game::KidSate> OneKid() { return {game::KidSate{0, 3, false}}; }

// The five rules of the map index, with 10 map scenes.
TEST(GameMapIndex, FollowsTheLevelThenDrawsThenComesBackToTheMapInProgress) {
  // With ten scenes, level n maps to index n - 1 while it is listed: level 1 gives 0 and level 10
  // gives 9. Level 11 has no entry of its own, so a map is drawn from 2 to 9, unless records are
  // stored, in which case their map comes back.
  struct Case {
    const char* what;
    int level;
    bool inProgress;
    int storedMap;
    int expectedMin, expectedMax;  // inclusive
    bool recordsKept;
  };
  // The force flag is set for every row, so the first two also show that it has no effect without
  // kid records: level 10 with stored map 0 still gives 9.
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
    // The draw past the list is random, so it is repeated to test its bounds; the other rows must
    // give the same index each time.
    for (int draw = 0; draw < 20; ++draw) {
      const int index = f.game->GetMapIndex();
      EXPECT_GE(index, c.expectedMin) << c.what;
      EXPECT_LE(index, c.expectedMax) << c.what;
      // The first call on a bad index drops the records and the force flag. A second call would
      // then find nothing in progress and draw at random, so the expected 9 holds just once.
      if (!c.recordsKept) break;
    }
    // Rows that never stored records must not gain any, and a valid map in progress must survive
    // twenty lookups.
    EXPECT_EQ(f.data->HasKidHugeKey(), c.inProgress && c.recordsKept) << c.what;
    if (!c.recordsKept) {
      EXPECT_FALSE(f.data->IsForceMap()) << c.what;
    }
  }
}

TEST(GameMapIndex, NameCarriesTheIndexAfterTheFirstLowercaseP) {
  struct Case { const char* name; int index; };
  // Digits are read straight after the first lowercase p and stop at the next non-digit, so
  // "Yard_p3p9" gives 3. "Map_p1" gives -1 because its first p is the one in "Map", which an
  // underscore follows. Map objects must therefore have no earlier lowercase p in their names.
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
  f.Seconds(0.1f);
  EXPECT_EQ(f.LoadedMap(), "Maps/M0") << "the screen is opaque already: no fade-in to wait for";
  EXPECT_TRUE(f.character->gravity());
  f.Seconds(0.6f);
  EXPECT_FALSE(f.loading->object().activeSelf()) << "faded out and switched off";
  ASSERT_TRUE(f.game->map);
  EXPECT_EQ(f.game->map->object().name(), "Level_p0");
}

TEST(GameStates, SettingTheSameStateAgainRaisesNothing) {
  GameFixture f;
  f.Build();
  // Home has to be entered before the listener is added, or its own event would be counted.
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
  // Plants a wrong index, so that the 1 read back after Playing can only have been written by the
  // state change.
  f.data->SetMapID(5);
  f.game->SetState(Game::States::Playing);
  EXPECT_EQ(f.data->GetMapID(), 1) << "from the map object's name";

  f.data->SetKidHuge(OneKid());
  std::vector<std::string> seen;
  // Added after Playing was set, so the list holds the Win event alone.
  f.game->onStateChange.AddListener([&](Game::States s) {
    seen.push_back("event " + std::to_string(static_cast<int>(s)) + " level " + std::to_string(f.data->GetLevel()) +
                   (f.data->HasKidHugeKey() ? " records" : " none"));
  });
  f.game->SetState(Game::States::Win);
  // At the event the level is still 2 and the records still exist; the level moves to 3 and the
  // records go only after the listeners return. A listener that needs the new level cannot read it
  // here.
  EXPECT_EQ(seen, (std::vector<std::string>{"event 4 level 2 records"})) << "listeners run before the actions";
  EXPECT_EQ(f.data->GetLevel(), 3);
  EXPECT_FALSE(f.data->HasKidHugeKey());
  EXPECT_EQ(Game::GameState, Game::States::Win);
}

TEST(GameStates, AChosenMapInProgressComesBackOnHome) {
  GameFixture f;
  // All three values are needed: at a listed level, records and a map ID without the force flag
  // would still load the level's own map.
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
  // Parented to the trash container, which holds the objects of the level being played; the
  // reference turns empty once the object is destroyed.
  engine::Object* junk = f.engine().CreateObject("junk", f.trash);
  engine::Ref<engine::Object> junkRef(junk);
  f.game->LoadMapFromIndex(4);
  EXPECT_TRUE(f.data->IsForceMap());
  EXPECT_EQ(f.data->GetMapID(), 4);
  f.Seconds(1.5f);
  EXPECT_FALSE(junkRef) << "the level's transient objects go first";
  EXPECT_EQ(f.LoadedMap(), "Maps/M4");
  // Two scenes are the main one and one map; a third would mean the maps pile up with each swap.
  EXPECT_EQ(f.SceneCount(), 2u) << "the old map was unloaded";
  EXPECT_EQ(f.game->state(), Game::States::Home);
}

TEST(GameStates, AMapThatFailsToLoadFallsBackToTheNextInTheList) {
  // The first entry of this list cannot be loaded, and level 1 asks for exactly that one.
  GameFixture f("Maps/BrokenFirst");
  f.Build();
  f.Seconds(1.5f);
  EXPECT_EQ(f.LoadedMap(), "Maps/M1");
  EXPECT_TRUE(f.character->gravity());
  f.Seconds(1.0f);
  EXPECT_FALSE(f.loading->object().activeSelf()) << "the player is not left on the loading screen";
  EXPECT_FALSE(f.game->noMapLoads());
}

TEST(GameStates, WhenNoMapLoadsTheLoadingScreenStaysUpWithTheError) {
  GameFixture f("Maps/NoneLoads");
  f.Build();
  // Long enough for the fade and for each entry to be tried and to fail, so the state seen here is
  // the final one.
  f.Seconds(3.0f);
  EXPECT_EQ(f.LoadedMap(), "");
  EXPECT_TRUE(f.game->noMapLoads());
  EXPECT_TRUE(f.loading->object().activeSelf());
  EXPECT_FLOAT_EQ(f.image->alpha(), 1.0f);
  EXPECT_FALSE(f.character->gravity());
}

// Stored progress edited by hand or left by an older content: every case ends on a map
// that exists, never on a permanent loading screen.
TEST(GameStates, StoredMapChoicesOutsideTheListAreRepaired) {
  struct Case {
    const char* what;
    std::function<void(game::DataManager&)> store;
    const char* map;
    bool recordsKept;
  };
  // The returned function captures by value because it runs later, inside Build, when these
  // parameters no longer exist.
  const auto inProgress = [](int level, int mapId, bool forced) {
    return [=](game::DataManager& data) {
      data.SetInt(game::DataManager::LEVEL, level);
      data.SetKidHuge(OneKid());
      data.SetMapID(mapId);
      data.SetForceMap(forced);
    };
  };
  // A bad index falls back to the level's own map, held within the list: forced map 99 at level 1
  // gives M0, while map -1 at level 11 gives M9. The records go with it, since their spots belong
  // to another map. A level below 1 counts as the first, and there the records stay because they
  // were stored for map 0.
  const Case cases[] = {
      {"forced map 99", inProgress(1, 99, true), "Maps/M0", false},
      {"forced map -1", inProgress(1, -1, true), "Maps/M0", false},
      {"forced map 3", inProgress(1, 3, true), "Maps/M3", true},
      {"past the list, map -1 in progress", inProgress(11, -1, false), "Maps/M9", false},
      {"level 0", inProgress(0, 0, false), "Maps/M0", true},
      {"level -5", inProgress(-5, 0, false), "Maps/M0", true},
      {"level as text", [](game::DataManager& d) { d.SetString(game::DataManager::LEVEL, "three"); }, "Maps/M0", false},
      {"level 2^31-1, map 4 in progress", inProgress(INT_MAX, 4, false), "Maps/M4", true},
  };
  for (const Case& c : cases) {
    GameFixture f;
    f.Build(c.store);
    f.Seconds(1.5f);
    EXPECT_EQ(f.LoadedMap(), c.map) << c.what;
    f.Seconds(1.0f);
    EXPECT_FALSE(f.loading->object().activeSelf()) << c.what;
    EXPECT_EQ(f.data->HasKidHugeKey(), c.recordsKept) << c.what;
  }
}

TEST(GameStates, AWinAtTheLargestLevelStaysThereAndTheNextStartLoadsAMap) {
  GameFixture f;
  // Adding 1 to INT_MAX is signed overflow, which C++ leaves undefined, so the win has to keep the
  // level where it is.
  f.Build([](game::DataManager& data) { data.SetInt(game::DataManager::LEVEL, INT_MAX); });
  f.Seconds(1.5f);
  f.game->SetState(Game::States::Playing);
  f.game->SetState(Game::States::Win);
  EXPECT_EQ(f.data->GetLevel(), INT_MAX);
  f.game->SetState(Game::States::Home);
  f.Seconds(1.5f);
  EXPECT_NE(f.LoadedMap(), "");
}

TEST(GameStates, StoredKidsComeBackOnlyOnTheMapTheyWereStoredFor) {
  struct Case { const char* what; int storedFor; bool restored; };
  const Case cases[] = {{"stored for map 0", 0, true}, {"stored for map 1", 1, false}};
  for (const Case& c : cases) {
    GameFixture f;
    // Without the force flag, level 1 loads map 0 in both rows; only the map ID tells whether the
    // records belong to it. Spot indexes from another map would put kids in the wrong places.
    f.Build([&](game::DataManager& data) {
      data.SetKidHuge(OneKid());
      data.SetMapID(c.storedFor);
    });
    f.Seconds(1.5f);
    ASSERT_EQ(f.LoadedMap(), "Maps/M0") << c.what;
    ASSERT_TRUE(f.game->map) << c.what;
    EXPECT_EQ(f.game->map->KidSates().empty(), !c.restored) << c.what;
  }
}

TEST(GameStates, AMapDrawnPastTheLastLevelIsStoredWithItsKids) {
  GameFixture f;
  f.Build([](game::DataManager& data) { data.SetInt(game::DataManager::LEVEL, 11); });
  f.Seconds(1.5f);
  ASSERT_TRUE(f.game->map);
  // The index is random, so it is read back from the name of the map that was loaded.
  const int drawn = Game::MapIndexFromName(f.game->map->object().name());
  f.game->map->KeepKidSates(OneKid());
  f.game->map->SaveKidSates();
  EXPECT_EQ(f.data->GetMapID(), drawn);
  // A lookup that drew again could hit the same index by chance once, but hardly five times in a
  // row.
  for (int restart = 0; restart < 5; ++restart)
    EXPECT_EQ(f.game->GetMapIndex(), drawn) << "a restart brings back the map these spots belong to";
}

TEST(LoadingScreen, DisplayFromHiddenWaitsTheFullFadeAndPausesAtTimeScaleZero) {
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
  const float halfway = f.image->alpha();
  ASSERT_GT(halfway, 0.0f);
  ASSERT_LT(halfway, 1.0f);
  bool shown = false;
  f.loading->Display([&] { shown = true; });
  f.Frames(1);
  EXPECT_GE(f.image->alpha(), halfway) << "taken back from where the fade-out stood, not from transparent";
  f.Seconds(game::LoadingScreen::FADE_TIME * (1 - halfway) + 0.05f);
  EXPECT_TRUE(shown) << "only the rest of the fade-in is waited for";
  EXPECT_TRUE(f.loading->object().activeSelf());
  EXPECT_FLOAT_EQ(f.image->alpha(), 1.0f);
}

TEST(SceneLoader, UnloadBeforeAnyLoadDoesNothingAndTheLastLoadWins) {
  GameFixture f;
  f.Build();
  // A second loader over the same list, with its own idea of the current scene: the map the game
  // has loaded is not its to unload.
  game::SceneLoader loader(f.game->mapScenes.get());
  bool called = false;
  loader.UnLoadCurrentScene([&](bool) { called = true; });
  f.Frames(3);
  EXPECT_FALSE(called);

  int done = 0;
  // Both requests are made before a frame runs. Each callback reports success, which adds 1 to the
  // count, but only the later scene, index 3, stays current.
  loader.LoadScene(2, [&](bool ok) { done += ok; }, true);
  loader.LoadScene(3, [&](bool ok) { done += ok; }, true);
  std::vector<bool> rejected;
  // The list has ten scenes, so 42 and -1 are outside it. Their callbacks run inside the call,
  // before any frame, and leave the two pending loads alone.
  loader.LoadScene(42, [&](bool ok) { rejected.push_back(ok); }, true);
  loader.LoadScene(-1, [&](bool ok) { rejected.push_back(ok); }, true);
  EXPECT_EQ(rejected, (std::vector<bool>{false, false})) << "a rejected request fails at once, so the game falls back";
  f.Frames(3);
  EXPECT_EQ(done, 2);
  ASSERT_NE(loader.currentScene(), nullptr);
  EXPECT_EQ(loader.currentScene()->name(), "Maps/M3");
}

}  // namespace
