// Every road to the home menu (start-up, next after a win, retry after a loss, a map chosen
// in the level selection) is watched frame by frame: the loading screen covers everything
// or nothing. While it is partly faded (all of it at once, words and pictures) no menu shows
// and only a placed map lies under it; the home menu comes once the new map is in place and
// the screen has gone; on a slow asset system and on slow frames too.
#include "tests/game/menus/MenuWorld.h"

#include "engine/ui/Graphic.h"
#include "game/menus/LevelSelect.h"

#include <cmath>
#include <string>
#include <vector>

namespace menustest {
namespace {

enum class Road { StartUp, NextAfterWin, RetryAfterLoss, MapChosen };

struct Case {
  const char* name;
  Road road;
  int loadFrames;  // frames the asset system takes for a load
  float frame;     // seconds a frame takes
};

class CoverWorld : public MenuWorld {
public:
  explicit CoverWorld(const Case& c) : frame_(c.frame) {
    mapList = "Maps/MapScenes";
    beforeWake = [this, c](game::DataManager&) { e.SetSceneOperationFrames(c.loadFrames); };
    BuildMain(2);  // the level selection's second card is open, and level 2 plays map 1
  }

  // The frame as a player sees it, checked against the rule; false at the first fault.
  bool CheckFrame(int index) {
    const bool up = Shown(loading);
    const bool opaque = up && LoadingOpaque();
    const std::string at = "frame " + std::to_string(index) + ": ";
    if (up && !opaque) {
      EXPECT_TRUE(FadesAsOne()) << at << "part of the loading screen (its title, its label) fades apart from the rest";
      EXPECT_EQ(MenuOnScreen(), "") << at << "a menu shows through the partly faded loading screen";
      EXPECT_TRUE(MapPlaced()) << at << "an unplaced map shows through the partly faded loading screen";
      if (!MenuOnScreen().empty() || !MapPlaced()) return false;
    }
    if (!up) {
      EXPECT_TRUE(Shown(home)) << at << "neither the loading screen nor the home menu covers the view";
      EXPECT_TRUE(MapPlaced()) << at << "the home menu stands over an unplaced map";
      if (!Shown(home) || !MapPlaced()) return false;
    }
    return true;
  }

  // Frames until the home menu shows with the loading screen gone, each one checked.
  // Answers the map then under the home menu (its index), or -1.
  int WatchUntilHome() {
    for (int i = 0; i < 2000; ++i) {
      if (!CheckFrame(i)) return -1;
      if (!Shown(loading) && Shown(home)) return MapIndex();
      Step(frame_, frame_);
    }
    ADD_FAILURE() << "the home menu never came";
    return -1;
  }

  // The loading screen's own pictures and words, every one fully opaque.
  bool LoadingOpaque() const {
    for (engine::Graphic* g : loading->object().GetComponentsInChildren<engine::Graphic>(/*includeInactive=*/false))
      if (g->alpha() < 1.0f) return false;
    return true;
  }
  // Its pictures and words all at the same alpha.
  bool FadesAsOne() const {
    for (engine::Graphic* g : loading->object().GetComponentsInChildren<engine::Graphic>(/*includeInactive=*/false))
      if (std::abs(g->alpha() - loadingImage->alpha()) > 1e-4f) return false;
    return true;
  }
  // The menus (and panels) that are on screen, by name.
  std::string MenuOnScreen() const {
    std::string out;
    const engine::Component* menus[] = {home, hud, lose, win, slate, home->menuChooseLevel.get(), home->menuShop.get()};
    for (const engine::Component* m : menus)
      if (Shown(m)) out += m->object().name() + " ";
    return out;
  }
  // A map has come alive: the seeker stands at its start and its kids are placed (or, after
  // a win, found).
  bool MapPlaced() const { return game->map && game->map->started(); }
  int MapIndex() const { return game->map ? Game::MapIndexFromName(game->map->object().name()) : -1; }

  float frame_;
};

class LoadingCover : public ::testing::TestWithParam<Case> {};

TEST_P(LoadingCover, CoversEverythingOrNothingOnTheWayHome) {
  const Case& c = GetParam();
  CoverWorld w(c);
  ASSERT_TRUE(w.Shown(w.loading));
  ASSERT_TRUE(w.LoadingOpaque()) << "the first frames are covered";
  int expected = 1;  // level 2's map
  if (c.road != Road::StartUp) {
    ASSERT_EQ(w.WatchUntilHome(), 1) << "start-up reaches home over level 2's map";
    switch (c.road) {
      case Road::NextAfterWin:
        w.game->SetState(States::Playing);
        w.game->SetState(States::Win);
        ASSERT_TRUE(w.Press(w.win->bNext.get()));
        expected = 2;  // the win moved the counter on
        break;
      case Road::RetryAfterLoss:
        w.game->SetState(States::Playing);
        w.game->SetState(States::Lose);
        ASSERT_TRUE(w.Press(w.lose->bRetry.get()));
        break;
      case Road::MapChosen: {
        ASSERT_TRUE(w.Press(w.home->bLevels.get()));
        game::LevelSelect* first = nullptr;
        for (auto& card : w.home->menuChooseLevel->Cards())
          if (card && card->mapId == 0) first = card.get();
        ASSERT_TRUE(first);
        ASSERT_TRUE(w.Press(first->bSelectLevel.get()));
        expected = 0;
        break;
      }
      case Road::StartUp:
        break;
    }
    ASSERT_TRUE(w.Shown(w.loading)) << "the press starts the switch";
  }
  EXPECT_EQ(w.WatchUntilHome(), expected);
  EXPECT_TRUE(w.home->bPlay->object().activeInHierarchy()) << "the home menu is ready to play";
}

INSTANTIATE_TEST_SUITE_P(
    Menus, LoadingCover,
    ::testing::Values(Case{"StartUp", Road::StartUp, 1, 1 / 60.0f}, Case{"StartUpSlowLoad", Road::StartUp, 90, 1 / 60.0f},
                      Case{"Next", Road::NextAfterWin, 1, 1 / 60.0f},
                      Case{"NextSlowLoad", Road::NextAfterWin, 90, 1 / 60.0f},
                      Case{"NextSlowFrames", Road::NextAfterWin, 3, 0.2f},
                      Case{"Retry", Road::RetryAfterLoss, 1, 1 / 60.0f},
                      Case{"RetrySlowLoad", Road::RetryAfterLoss, 90, 1 / 60.0f},
                      Case{"MapChosen", Road::MapChosen, 1, 1 / 60.0f},
                      Case{"MapChosenSlowLoad", Road::MapChosen, 90, 1 / 60.0f}),
    [](const ::testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace menustest
