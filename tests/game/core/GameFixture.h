#pragma once
// The state machine's tests run in the shared game world over small fixture map scenes
// (tests/game/core/data) behind a loading screen; frames run on the virtual clock.
#include "tests/game/support/GameWorld.h"

#include <functional>
#include <string>

namespace coretest {

class GameFixture : public gametest::GameWorld {
public:
  explicit GameFixture(std::string mapList = "Maps/Ten")
      : GameWorld({.seed = 7, .contentDir = HS_TEST_DATA_DIR "/data"}), mapList_(std::move(mapList)) {}

  // Builds the main scene; `beforeWake` may adjust the store before anything starts.
  void Build(const std::function<void(game::DataManager&)>& beforeWake = nullptr) {
    BuildMain({.mapList = mapList_, .beforeWake = beforeWake, .enterHome = false});
    image = loadingImage;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }

  // The map scene loaded beside the main one (its name), or "" when none.
  std::string LoadedMap() const {
    auto scenes = e.loadedScenes();
    return scenes.size() > 1 ? scenes.back()->name() : "";
  }
  size_t SceneCount() const { return e.loadedScenes().size(); }

  engine::Engine& engine() { return e; }

  engine::Image* image = nullptr;

private:
  std::string mapList_;
};

}  // namespace coretest
