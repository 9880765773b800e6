// Renders the card pictures of the menus from the content itself, through the game's own
// renderer: each map of the map list seen from its start point, and each hand skin of the
// catalogue on a plain background. Needs a display (run it under xvfb-run where there is
// none); run it again whenever a map or a skin changes:
//
//   xvfb-run -a build/ci/hideseek-cards            # content/Sprites/Maps, content/Sprites/Skins
//
// It plays the real game in a throw-away data folder: the map is loaded the way the level
// selection loads it, the menus and the seeker's hands are put away, and the frame is saved.
#include "app/Rooms.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/platform/Device.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Canvas.h"
#include "game/core/AssetDictionnary.h"
#include "game/core/Cam.h"
#include "game/core/Game.h"
#include "game/core/QVBehaviour.h"
#include "game/level/Map.h"
#include "game/level/ResourcesManager.h"
#include "game/level/Skin.h"
#include "game/seeker/Character.h"
#include "game/seeker/Player.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>
#include <string>

namespace {

namespace fs = std::filesystem;
constexpr float kFrame = 1.0f / 60.0f;
// The map pictures' view: metres above the seeker's eyes and degrees below the horizon.
constexpr float kRaise = 0.5f;
constexpr float kLookDown = 12.0f;

void Run(engine::Engine& e, float seconds) {
  for (float t = 0; t < seconds; t += kFrame) e.Tick(kFrame);
}

// Menus, the loading screen and the ads' banner: every canvas goes.
void HideInterface(engine::Engine& e) {
  for (engine::Canvas* canvas : e.FindObjectsOfType<engine::Canvas>(false)) canvas->object().SetActive(false);
}

void HideHands(game::Character& seeker) {
  for (auto* hand : {seeker.curHandL.get(), seeker.curHandR.get()})
    if (hand) hand->object().SetActive(false);
}

std::string NameOf(const std::string& scenePath) {
  const size_t slash = scenePath.find_last_of('/');
  return slash == std::string::npos ? scenePath : scenePath.substr(slash + 1);
}

bool Save(engine::Engine& e, const fs::path& file) {
  e.Tick(kFrame);  // the frame to save, drawn as it stands now
  return engine::SaveScreenshot(file).ok;
}

int RenderMaps(engine::Engine& e, game::Game& g, const fs::path& out) {
  const game::AssetDictionnary* maps = g.mapScenes.get();
  if (!maps) {
    engine::Log::Error("cards: the game has no map list");
    return 1;
  }
  engine::Camera* camera = game::QVBehaviour::CAM ? game::QVBehaviour::CAM->qvCamera.get() : nullptr;
  const engine::Vec3 eye = camera ? camera->transform().localPosition() : engine::Vec3(0);
  fs::create_directories(out);
  int failures = 0;
  const auto& scenes = maps->GetReferences();
  for (int i = 0; i < static_cast<int>(scenes.size()); ++i) {
    g.LoadMapFromIndex(i);
    Run(e, 3.0f);  // fade in, load, fade out
    HideInterface(e);
    // The map as a player first meets it, without the kids waiting at their start.
    if (g.map && g.map->kids) g.map->kids->SetActive(false);
    // From a little above the seeker's eyes, looking slightly down into the room.
    if (camera) {
      camera->transform().SetLocalPosition(eye + engine::Vec3(0, kRaise, 0));
      camera->transform().SetLocalEulerAngles({kLookDown, 0, 0});
    }
    if (!Save(e, out / (NameOf(scenes[i]) + ".png"))) ++failures;
  }
  return failures == 0 ? 0 : 1;
}

int RenderSkins(engine::Engine& e, game::Character& seeker, const fs::path& out) {
  const game::ResourcesManager* catalogue = game::QVBehaviour::RESOURCESMANAGER.get();
  engine::Camera* camera = game::QVBehaviour::CAM ? game::QVBehaviour::CAM->qvCamera.get() : nullptr;
  if (!catalogue || !camera) {
    engine::Log::Error("cards: no skin catalogue or no seeker camera");
    return 1;
  }
  // Nothing but the hand: the map goes, the sky gives way to the card's colour.
  if (game::Game* g = game::QVBehaviour::GAME.get(); g && g->sceneLoader) g->sceneLoader->UnLoadCurrentScene(nullptr);
  Run(e, 0.5f);
  HideInterface(e);
  camera->clearFlags = engine::Camera::ClearFlags::SolidColor;
  camera->backgroundColor = engine::Color(0.84f, 0.9f, 0.98f, 1);
  fs::create_directories(out);
  int failures = 0;
  for (const auto& skin : catalogue->skins) {
    if (!skin) continue;
    // The back of a right hand, fingers up, filling the picture.
    engine::Object* model = e.Instantiate(skin->object(), &camera->object());
    model->SetActive(true);
    model->transform().SetLocalPosition({0.0f, -0.058f, 0.2f});
    model->transform().SetLocalEulerAngles({-90, 90, 0});
    if (!Save(e, out / (skin->label + ".png"))) ++failures;
    e.DestroyImmediate(model);
  }
  (void)seeker;
  return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Renders the level selection's map pictures and the shop's skin pictures from the content."};
  std::string content = HS_CONTENT_DIR;
  int mapWidth = 440, mapHeight = 330, skinSize = 330;
  bool mapsOnly = false, skinsOnly = false;
  cli.add_option("--content-dir", content, "The game's content folder (pictures go to its Sprites/Maps and Sprites/Skins)");
  cli.add_option("--map-size", mapWidth, "Width of a map picture; its height is three quarters of it");
  cli.add_option("--skin-size", skinSize, "Side of a skin picture");
  cli.add_flag("--maps", mapsOnly, "Only the maps");
  cli.add_flag("--skins", skinsOnly, "Only the skins");
  CLI11_PARSE(cli, argc, argv);
  mapHeight = mapWidth * 3 / 4;

  const fs::path data = fs::temp_directory_path() / ("hideseek-cards-" + std::to_string(::getpid()));
  int code = 0;
  for (int pass = 0; pass < 2; ++pass) {
    const bool maps = pass == 0;
    if ((maps && skinsOnly) || (!maps && mapsOnly)) continue;
    fs::remove_all(data);
    fs::create_directories(data);
    std::string error;
    auto window = engine::Window::Open(
        {.title = "cards", .width = maps ? mapWidth : skinSize, .height = maps ? mapHeight : skinSize, .resizable = false},
        error);
    if (!window) {
      std::cerr << "cards: no window (" << error << "); run under xvfb-run where there is no display\n";
      return 1;
    }
    engine::Device::Configure({.launchBrowser = false});
    engine::Engine e({.contentDir = content, .seed = 1});
    app::AddRooms(e, data, window.get());
    if (!app::StartGame(e)) return 1;
    Run(e, 1.0f);
    game::Game* g = game::QVBehaviour::GAME.get();
    game::Player* player = game::QVBehaviour::PLAYER.get();
    game::Character* seeker = player ? player->character.get() : nullptr;
    if (!g || !seeker) {
      std::cerr << "cards: the main scene has no game or no seeker\n";
      return 1;
    }
    HideHands(*seeker);
    code |= maps ? RenderMaps(e, *g, fs::path(content) / "Sprites" / "Maps")
                 : RenderSkins(e, *seeker, fs::path(content) / "Sprites" / "Skins");
    e.Shutdown();
  }
  fs::remove_all(data);
  return code;
}
