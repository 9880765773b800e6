#pragma once
// The level's scenario tests run in the shared game world: the main scene with a bare
// seeker, and maps built in code beside it from a layout.
#include "tests/game/support/GameWorld.h"

#include <string>

namespace leveltest {

using game::Game;
using game::Kid;
using game::KidSate;
using game::Map;
using game::Spot;
using gametest::HideType;
using gametest::MapLayout;

class LevelWorld : public gametest::GameWorld {
public:
  explicit LevelWorld(uint64_t seed = 1, std::string contentDir = HS_CONTENT_DIR)
      : GameWorld({.seed = seed, .contentDir = std::move(contentDir)}) {}

  // The main scene; `level` is the stored level counter.
  void BuildMain(int level = 1) { GameWorld::BuildMain({.level = level}); }
};

}  // namespace leveltest
