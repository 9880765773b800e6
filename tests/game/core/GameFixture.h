#pragma once
// A main scene in code: the state machine with its progress store, catalogue, seeker and a
// loading screen, over small fixture map scenes; frames run on the virtual clock.
#include "engine/core/Engine.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/ui/Image.h"
#include "game/core/AssetDictionnary.h"
#include "game/core/Cam.h"
#include "game/core/Game.h"
#include "game/core/LoadingScreen.h"
#include "game/level/ResourcesManager.h"
#include "game/persistence/DataManager.h"
#include "game/seeker/Character.h"
#include "game/seeker/Player.h"

#include <filesystem>
#include <string>

namespace coretest {

class GameFixture {
public:
  explicit GameFixture(const std::string& mapList = "Maps/Ten") {
    namespace fs = std::filesystem;
    dir_ = fs::temp_directory_path() / ("hs-game-core-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    game::QVBehaviour::ClearRegistry();
    engine_.AddSystem(std::make_unique<engine::PreferenceStore>(dir_ / "prefs.sqlite"));
    mapList_ = mapList;
  }
  ~GameFixture() {
    engine_.Shutdown();
    game::QVBehaviour::ClearRegistry();
    std::filesystem::remove_all(dir_);
  }

  // Builds the main scene; `beforeWake` may adjust the store before anything starts.
  void Build(const std::function<void(game::DataManager&)>& beforeWake = nullptr) {
    engine_.BeginBuild();
    engine::Object* root = engine_.CreateObject("Game");
    game = &root->AddComponent<game::Game>();
    data = &root->AddComponent<game::DataManager>();
    root->AddComponent<game::ResourcesManager>();
    trash = engine_.CreateObject("Trash");
    game->trash = trash;
    game->mapScenes = engine::ResourceRef<game::AssetDictionnary>(
        mapList_, engine_.resources().Load<game::AssetDictionnary>(mapList_));

    engine::Object* screen = engine_.CreateObject("LoadingScreen");
    image = &screen->AddComponent<engine::Image>();
    image->SetAlpha(0);
    loading = &screen->AddComponent<game::LoadingScreen>();
    screen->SetActive(false);
    game->loadingScreen = loading;

    engine::Object* playerObject = engine_.CreateObject("Player");
    player = &playerObject->AddComponent<game::Player>();
    character = &engine_.CreateObject("Seeker", playerObject)->AddComponent<game::Character>();
    player->character = character;
    engine_.CreateObject("Camera", playerObject)->AddComponent<game::Cam>();
    engine_.EndBuild();
    if (beforeWake) beforeWake(*data);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_.Tick(1.0f / 60.0f);
  }
  void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }

  // The map scene loaded beside the main one (its name), or "" when none.
  std::string LoadedMap() const {
    auto scenes = engine_.loadedScenes();
    return scenes.size() > 1 ? scenes.back()->name() : "";
  }
  size_t SceneCount() const { return engine_.loadedScenes().size(); }

  engine::Engine& engine() { return engine_; }

  game::Game* game = nullptr;
  game::DataManager* data = nullptr;
  game::LoadingScreen* loading = nullptr;
  engine::Image* image = nullptr;
  game::Player* player = nullptr;
  game::Character* character = nullptr;
  engine::Object* trash = nullptr;

private:
  static inline int counter_ = 0;
  std::filesystem::path dir_;
  std::string mapList_;
  engine::Engine engine_{{.contentDir = HS_TEST_DATA_DIR "/data", .seed = 7}};
};

}  // namespace coretest
