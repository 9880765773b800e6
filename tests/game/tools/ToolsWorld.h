#pragma once
// The tools' scenario tests run in the shared game world with the seeker from its real
// template, the inventory and the bonus launcher over the tools' real templates, and a
// small map whose spots have a place for the dog.
#include "engine/core/Engine.h"
#include "engine/render/OutlineMarker.h"
#include "game/level/Kid.h"
#include "game/seeker/Character.h"
#include "game/tools/Compass.h"
#include "game/tools/Dog.h"
#include "game/tools/Stick.h"
#include "game/tools/Xvision.h"
#include "tests/game/support/GameWorld.h"

#include <gtest/gtest.h>

namespace toolstest {

using game::Bonus;
using States = game::Game::States;

class ToolsWorld : public gametest::GameWorld {
public:
  explicit ToolsWorld(gametest::MapLayout layout = {.placeholders = 3, .dogSpots = true})
      : GameWorld({.seed = 11, .screenW = 1248, .screenH = 2688}) {
    BuildMain({.seeker = gametest::MainSetup::Seeker::FromTemplate,
               .menus = gametest::MainSetup::Menus::HudAndSlate,
               .tools = true});
    BuildMap(layout);
    Frame();
  }

  // Play starts and the kids have taken their spots.
  void PlayUntilHidden() {
    Play();
    Step(game::Character::TIME_TO_HIDE + 0.2f);
  }

  // The tool as the get-bonus button gives it, in effect on the next frame.
  void Give(Bonus tool) {
    bonuses->ForceBehaviour(tool, 0);
    Frame();
    Frame();
  }

  template <class T> T* Find() const { return e.FindObjectOfType<T>(); }
  int MarkersOn(const game::Kid& kid) const {
    return static_cast<int>(kid.object().GetComponents<engine::OutlineMarker>().size());
  }
};

}  // namespace toolstest
