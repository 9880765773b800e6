// The game's own map scenes, loaded beside the main scene as the game loads them, played
// through with the level's classes: every kid placed, hidden in a posture, found, and the
// level won.
#include "LevelWorld.h"

#include "game/core/AssetDictionnary.h"

#include <gtest/gtest.h>

namespace leveltest {
namespace {

TEST(MapScenes, EveryMapLoadsAndPlaysToTheWin) {
  // Copied out of a world that is gone after the block, so each map can then be played in a fresh
  // one.
  std::vector<std::string> scenes;
  {
    LevelWorld probe;
    auto* list = probe.e.resources().Load<game::AssetDictionnary>("Maps/MapScenes");
    ASSERT_NE(list, nullptr);
    scenes = list->GetReferences();
  }
  ASSERT_FALSE(scenes.empty());
  for (size_t index = 0; index < scenes.size(); ++index) {
    SCOPED_TRACE(scenes[index]);
    LevelWorld w(index + 1);
    // Above level 2, so the number of kids follows the ordinary draw and is not forced to fill
    // every placeholder.
    w.BuildMain(3);
    bool loaded = false;
    // The return value only says the request was accepted; the result comes to the callback in a
    // later frame, hence the short bounded wait.
    ASSERT_TRUE(w.e.LoadSceneAsync(scenes[index], [&](engine::Scene*, engine::LoadStatus s) {
      loaded = s == engine::LoadStatus::Succeeded;
    }));
    for (int i = 0; i < 10 && !loaded; ++i) w.Frame();
    ASSERT_TRUE(loaded);
    // One more frame lets the map start, register itself and place its kids.
    w.Frame();
    Map* map = w.game->map.get();
    ASSERT_NE(map, nullptr) << "the map registers itself";
    // The number in the object's name must match the position in the list, because the stored map
    // ID is read from that name and later used as an index.
    EXPECT_EQ(Game::MapIndexFromName(map->object().name()), static_cast<int>(index));
    ASSERT_FALSE(map->kidsInMap.empty());
    EXPECT_EQ(map->KidSates().size(), map->kidsInMap.size());
    EXPECT_GE(map->_spots.size(), map->kidsInMap.size());
    EXPECT_NEAR(glm::distance(w.character->transform().position(), map->startPos->transform().position()), 0, 1e-4f);

    w.Play();
    w.Step(3.5f);
    // References and not pointers, so the check after the taps can tell that the kids are gone.
    std::vector<engine::Ref<Kid>> kids(map->kidsInMap.begin(), map->kidsInMap.end());
    for (auto& kid : kids) {
      ASSERT_TRUE(kid);
      EXPECT_TRUE(kid->_isHidden);
      Spot* spot = kid->SpotKid();
      ASSERT_NE(spot, nullptr);
      EXPECT_NEAR(glm::distance(kid->transform().position(), spot->transform().position()), 0, 1e-4f);
      EXPECT_EQ(kid->_animator->GetInteger("Hide"), static_cast<int>(spot->hide));
      kid->OnClick({});
    }
    w.Step(2.1f);
    for (auto& kid : kids) EXPECT_FALSE(kid);
    EXPECT_TRUE(map->_win);
    // 3.1 s after the taps: 2 s until the kids vanish and 1 s until the win.
    w.Step(1.0f);
    EXPECT_EQ(w.game->state(), Game::States::Win);
    EXPECT_FALSE(w.Logged("KidGenerator")) << "no content complaint from the level";
  }
}

}  // namespace
}  // namespace leveltest
