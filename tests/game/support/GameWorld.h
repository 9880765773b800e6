#pragma once
// The one test world of the game's suites. An engine on the virtual clock with a preference
// store in a temporary folder, physics and animation, and a main scene shaped like
// content/Scenes/Main: the state machine with its progress store and catalogue on "Game",
// the trash, the player with its seeker, and on request the menus, the services hub with
// its ads manager, and a loading screen over a list of map scenes. Small maps are built
// beside it; a find goes through the seeker's own tap handling. Each suite adds only what
// is its own (fingers, button presses, fixture maps) in a thin world of its own.
//
//   gametest::GameWorld w;
//   w.BuildMain({.level = 3});
//   w.BuildMap({.placeholders = 2});
//   w.Play();
//   w.Step(Character::TIME_TO_HIDE);
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Overlay2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "game/core/AssetDictionnary.h"
#include "game/core/Cam.h"
#include "game/core/Game.h"
#include "game/core/LoadingScreen.h"
#include "game/level/Kid.h"
#include "game/level/KidGenerator.h"
#include "game/level/Map.h"
#include "game/level/ResourcesManager.h"
#include "game/level/Spot.h"
#include "game/menus/MenuArdoise.h"
#include "game/menus/MenuChooseLevel.h"
#include "game/menus/MenuGame.h"
#include "game/menus/MenuHome.h"
#include "game/menus/MenuLose.h"
#include "game/menus/MenuPanel.h"
#include "game/menus/MenuShop.h"
#include "game/menus/MenuWin.h"
#include "game/persistence/DataManager.h"
#include "game/seeker/Character.h"
#include "game/seeker/Player.h"
#include "game/seeker/TapFeedback.h"
#include "game/services/ads/AdsManager.h"
#include "game/services/analytics/ABTestingManager.h"
#include "game/services/hub/QVConfig.h"
#include "game/services/hub/QVManager.h"
#include "game/services/sdk/AdMediation.h"
#include "game/tools/BonusBehaviour.h"
#include "game/tools/BonusCreator.h"
#include "game/tools/BonusManager.h"
#include "game/tools/Bonuses.h"
#include "game/tools/BonusesCustom.h"
#include "game/tools/DogSpot.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gametest {

using HideType = game::Spot::HideType;

// The engine around the main scene.
struct WorldSetup {
  uint64_t seed = 1;
  std::filesystem::path contentDir = HS_CONTENT_DIR;
  // The screen, in pixels; 0 leaves it as the last world set it.
  int screenW = 0;
  int screenH = 0;
  float dpi = engine::Screen::kDefaultDpi;
  // Fingers through the input room, as the window's would come.
  bool input = false;
  // The UI room (buttons pressed where they are drawn) and the ad-mediation stand-in.
  bool ui = false;
  bool adMediation = false;
  // The simulated network: by default it starts on the second frame, answers at once and
  // fills only what a test fills.
  game::sdk::AdNetworkOverrides adNetwork{.fill = 0.0f, .latency = 1.5f / 60.0f, .failDisplay = 0.0f};
};

// The main scene.
struct MainSetup {
  enum class Seeker { Bare, FromTemplate };
  enum class Menus {
    None,
    HudAndSlate,  // a bare in-game menu with its slate button, and the slate
    Layouts,      // every menu from its real layout on a canvas
  };
  // The stored level counter once the scene is built.
  int level = 1;
  // A bare Character and Cam, or the seeker's real template (body, hands, camera).
  Seeker seeker = Seeker::Bare;
  Menus menus = Menus::None;
  // The services hub with an ads manager, on this configuration (none: the defaults).
  bool hub = false;
  game::QVConfig* hubConfig = nullptr;
  // The hub's A/B manager too (its draw is kept for the run only: no services data store).
  bool abTesting = false;
  // The inventory on "Game", the bonus creator (with the tools' real templates) and the
  // bonus behaviour on the player; with the menus' layouts also both offer screens.
  bool tools = false;
  // A list of map scenes for the state machine, loaded behind a loading screen.
  std::string mapList = {};
  // Runs once the scene is built, before its first frame wakes it.
  std::function<void(game::DataManager&)> beforeWake = nullptr;
  // One frame, in which the state machine enters Home.
  bool enterHome = true;
};

// A map named with its index 0: a start point, a kid generator whose placeholders stand in
// a row, and the spots in another row facing back at them.
struct MapLayout {
  std::string name = "Fixture_p0";
  int placeholders = 3;
  std::vector<HideType> spots{HideType::StandUp, HideType::Crouch, HideType::Lengthen, HideType::LengthenBack,
                              HideType::StandUp};
  game::Kid::RunDirection runDirection = game::Kid::RunDirection::Right;
  engine::Vec3 start{0, 0, -6};
  engine::Vec3 firstPlaceholder{0, 0, 0};
  engine::Vec3 placeholderStep{2, 0, 0};
  engine::Vec3 firstSpot{0, 0, 8};
  engine::Vec3 spotStep{2, 0, 0};
  // A place for the dog 1 unit in front of each spot (towards the placeholders).
  bool dogSpots = false;
};

class GameWorld {
public:
  static constexpr float kFrame = 1.0f / 60.0f;

  explicit GameWorld(const WorldSetup& setup = {}) : e({.contentDir = setup.contentDir, .seed = setup.seed}) {
    engine::Log::SetEcho(false);
    engine::Log::ClearHistory();
    game::QVBehaviour::ClearRegistry();
    game::ResourcesManager::_kidId = 0;
    if (setup.screenW > 0 && setup.screenH > 0) engine::Screen::Set(setup.screenW, setup.screenH, setup.dpi);
    e.AddSystem(std::make_unique<engine::PreferenceStore>(engine::PreferenceStore::FileIn(dir.path())));
    e.AddSystem(std::make_unique<engine::PhysicsWorld>());
    e.AddSystem(std::make_unique<engine::AnimationSystem>(e));
    if (setup.input) e.AddSystem(std::make_unique<engine::InputSystem>(e));
    if (setup.ui) ui = &e.AddSystem(std::make_unique<engine::UiSystem>());
    if (setup.adMediation) mediation = &e.AddSystem(std::make_unique<game::sdk::AdMediation>(1, setup.adNetwork));
  }
  ~GameWorld() {
    e.Shutdown();
    game::QVBehaviour::ClearRegistry();
    engine::Overlay2D::Get().Clear();
    engine::Log::SetEcho(true);
  }
  GameWorld(const GameWorld&) = delete;
  GameWorld& operator=(const GameWorld&) = delete;

  void BuildMain(const MainSetup& setup = {}) {
    e.BeginBuild();
    if (setup.hub) {
      engine::Object* hubObject = e.CreateObject("QVManager");
      hub = &hubObject->AddComponent<game::QVManager>();
      if (setup.hubConfig) hub->qvConfig = {"test-config", setup.hubConfig};
      ads = &e.CreateObject("AdsManager", hubObject)->AddComponent<game::AdsManager>();
      if (setup.abTesting) e.CreateObject("ABTestingManager", hubObject)->AddComponent<game::ABTestingManager>();
    }
    engine::Object* main = e.CreateObject("Game");
    game = &main->AddComponent<game::Game>();
    data = &main->AddComponent<game::DataManager>();
    catalogue = &main->AddComponent<game::ResourcesManager>();
    if (e.resources().Exists<engine::Template>("Effects/Puff"))
      catalogue->fxPuff = engine::TemplateRef("Effects/Puff", e.resources().Load<engine::Template>("Effects/Puff"));
    trash = e.CreateObject("Trash");
    game->trash = trash;
    BuildPlayer(setup.seeker);
    BuildMenus(setup.menus);
    if (setup.tools) BuildTools(setup.menus == MainSetup::Menus::Layouts);
    if (!setup.mapList.empty()) BuildLoading(setup.mapList);
    e.EndBuild();
    if (CAM()) camera = CAM()->qvCamera.get();
    if (setup.beforeWake) setup.beforeWake(*data);
    while (data->GetLevel() < setup.level) data->NextLevel();
    if (setup.enterHome) Frame();
  }

  // The map's kids are placed (or restored from the stored records) when it starts, on the
  // next frame.
  game::Map* BuildMap(const MapLayout& layout = {}) {
    e.BeginBuild();
    engine::Object* root = e.CreateObject(layout.name);
    map = &root->AddComponent<game::Map>();
    engine::Object* start = e.CreateObject("startPos", root);
    start->transform().SetPosition(layout.start);
    kids = e.CreateObject("Kids", root);
    generator = &kids->AddComponent<game::KidGenerator>();
    generator->runDirection = layout.runDirection;
    for (int i = 0; i < layout.placeholders; ++i) {
      engine::Object* p = e.CreateObject("Placeholder" + std::to_string(i), kids);
      p->transform().SetPosition(layout.firstPlaceholder + static_cast<float>(i) * layout.placeholderStep);
    }
    engine::Object* spotRoot = e.CreateObject("Spots", root);
    for (size_t i = 0; i < layout.spots.size(); ++i) {
      engine::Object* s = e.CreateObject("Spot" + std::to_string(i), spotRoot);
      s->transform().SetPositionAndRotation(layout.firstSpot + static_cast<float>(i) * layout.spotStep,
                                            engine::math::FromEuler({0, 180, 0}));
      s->AddComponent<game::Spot>().hide = layout.spots[i];
      if (layout.dogSpots) {
        engine::Object* place = e.CreateObject("DogSpot", s);
        place->transform().SetLocalPosition({0, 0, 1});
        place->AddComponent<game::DogSpot>();
      }
    }
    map->kids = kids;
    map->startPos = start;
    e.EndBuild();
    return map;
  }

  void Frame() { e.Tick(kFrame); }
  void Step(float seconds, float frame = kFrame) {
    for (float t = 0; t < seconds - frame * 0.5f; t += frame) e.Tick(frame);
  }
  // The play button without its ad: a frame for the kids placed by the map to start
  // listening, then Playing.
  void Play() {
    Frame();
    game->SetState(game::Game::States::Playing);
  }

  // The seeker's tap reaching kid `i` after its ray cast: the kid cries out and vanishes,
  // the map marks and stores its record, and the slate stamps it.
  void FindKid(size_t i) {
    ASSERT_LT(i, map->kidsInMap.size());
    ASSERT_TRUE(map->kidsInMap[i]) << "kid " << i << " is gone";
    engine::RaycastHit hit;
    hit.object = &map->kidsInMap[i]->object();
    character->InteractWith(hit);
  }

  // The map's kids still in the scene.
  std::vector<game::Kid*> LiveKids() const {
    std::vector<game::Kid*> out;
    for (auto& k : map->kidsInMap)
      if (k) out.push_back(k.get());
    return out;
  }

  bool Logged(const std::string& text) const {
    for (auto& line : engine::Log::History())
      if (line.text.find(text) != std::string::npos) return true;
    return false;
  }

  testsupport::TempDir dir;
  engine::Engine e;
  engine::UiSystem* ui = nullptr;
  game::sdk::AdMediation* mediation = nullptr;
  game::QVManager* hub = nullptr;
  game::AdsManager* ads = nullptr;
  game::Game* game = nullptr;
  game::DataManager* data = nullptr;
  game::ResourcesManager* catalogue = nullptr;
  engine::Object* trash = nullptr;
  game::Player* player = nullptr;
  game::Character* character = nullptr;
  engine::Object* seeker = nullptr;
  engine::Camera* camera = nullptr;
  game::MenuHome* home = nullptr;
  game::MenuGame* hud = nullptr;
  game::TapFeedback* tapFeedback = nullptr;
  engine::Object* slateButton = nullptr;
  game::MenuLose* lose = nullptr;
  game::MenuWin* win = nullptr;
  game::MenuArdoise* slate = nullptr;
  game::LoadingScreen* loading = nullptr;
  engine::Image* loadingImage = nullptr;
  game::Map* map = nullptr;
  engine::Object* kids = nullptr;
  game::KidGenerator* generator = nullptr;
  game::BonusManager* inventory = nullptr;
  game::BonusCreator* creator = nullptr;
  game::BonusBehaviour* bonuses = nullptr;
  game::Bonuses* offersBefore = nullptr;
  game::BonusesCustom* offersDuring = nullptr;

private:
  static game::Cam* CAM() { return game::QVBehaviour::CAM.get(); }

  void BuildPlayer(MainSetup::Seeker kind) {
    engine::Object* playerObject = e.CreateObject("Player");
    player = &playerObject->AddComponent<game::Player>();
    if (kind == MainSetup::Seeker::FromTemplate) {
      const auto* tmpl = e.resources().Load<engine::Template>("Seeker/Seeker");
      EXPECT_NE(tmpl, nullptr) << "the seeker template loads";
      seeker = tmpl ? e.Instantiate(*tmpl, playerObject) : nullptr;
      character = seeker ? seeker->GetComponent<game::Character>() : nullptr;
    } else {
      seeker = e.CreateObject("Seeker", playerObject);
      character = &seeker->AddComponent<game::Character>();
      e.CreateObject("Camera", playerObject)->AddComponent<game::Cam>();
    }
    player->character = character;
  }

  void BuildMenus(MainSetup::Menus kind) {
    if (kind == MainSetup::Menus::HudAndSlate) {
      engine::Object* hudObject = e.CreateObject("MenuGame");
      hud = &hudObject->AddComponent<game::MenuGame>();
      slateButton = e.CreateObject("bSlate", hudObject);
      hud->bSlate = &slateButton->AddComponent<engine::Button>();
      engine::Object* slateObject = e.CreateObject("MenuArdoise");
      slate = &slateObject->AddComponent<game::MenuArdoise>();
      slateObject->SetActive(false);
    } else if (kind == MainSetup::Menus::Layouts) {
      engine::Object* canvas = e.CreateObject("Canvas");
      canvas->AddComponent<engine::CanvasScaler>().matchWidthOrHeight = 1;
      canvas->AddComponent<engine::Canvas>();
      home = Place<game::MenuHome>(*canvas, "UI/MenuHome");
      hud = Place<game::MenuGame>(*canvas, "UI/MenuGame");
      tapFeedback = Place<game::TapFeedback>(*canvas, "UI/TapFeedback");
      lose = Place<game::MenuLose>(*canvas, "UI/MenuLose");
      win = Place<game::MenuWin>(*canvas, "UI/MenuWin");
      slate = Place<game::MenuArdoise>(*canvas, "UI/MenuArdoise");
      if (home) {
        home->menuChooseLevel = Place<game::MenuChooseLevel>(*canvas, "UI/MenuChooseLevel");
        home->menuShop = Place<game::MenuShop>(*canvas, "UI/MenuShop");
      }
    }
    game->menuHome = home;
    game->menuGame = hud;
    game->menuLose = lose;
    game->menuWin = win;
    game->menuArdoise = slate;
  }

  void BuildTools(bool screens) {
    inventory = &game->object().AddComponent<game::BonusManager>();
    game->bonusManager = inventory;
    engine::Object& playerObject = player->object();
    creator = &playerObject.AddComponent<game::BonusCreator>();
    const std::pair<game::Bonus, const char*> entries[] = {{game::Bonus::Compass, "Tools/Compass"},
                                                           {game::Bonus::Xray, "Tools/Xvision"},
                                                           {game::Bonus::Dog, "Tools/Dog"},
                                                           {game::Bonus::Stick, "Tools/Stick"}};
    for (auto [tool, path] : entries)
      creator->_bonuses.push_back({tool, engine::TemplateRef(path, e.resources().Load<engine::Template>(path))});
    bonuses = &playerObject.AddComponent<game::BonusBehaviour>();
    bonuses->_bonusCreator = creator;
    player->bonusBehaviour = bonuses;
    if (!screens) return;
    engine::Object* canvas = home ? home->object().parent() : nullptr;
    if (!canvas) return;
    offersBefore = Place<game::Bonuses>(*canvas, "UI/Bonuses");
    offersDuring = Place<game::BonusesCustom>(*canvas, "UI/BonusesCustom");
    if (offersDuring) offersDuring->bonusCreator = creator;
    bonuses->bonusesCustom = offersDuring;
    home->bonuses = offersBefore;
  }

  // With the menus' layouts the loading screen is the real one, over them on their canvas.
  void BuildLoading(const std::string& mapList) {
    game->mapScenes =
        engine::ResourceRef<game::AssetDictionnary>(mapList, e.resources().Load<game::AssetDictionnary>(mapList));
    if (engine::Object* canvas = home ? home->object().parent() : nullptr) {
      loading = Place<game::LoadingScreen>(*canvas, "UI/LoadingScreen");
      loadingImage = loading ? loading->object().GetComponent<engine::Image>() : nullptr;
    } else {
      engine::Object* screen = e.CreateObject("LoadingScreen");
      loadingImage = &screen->AddComponent<engine::Image>();
      loadingImage->SetAlpha(0);
      loading = &screen->AddComponent<game::LoadingScreen>();
    }
    if (loading) loading->object().SetActive(false);
    game->loadingScreen = loading;
  }

  template <class T> T* Place(engine::Object& canvas, const char* path) {
    const auto* tmpl = e.resources().Load<engine::Template>(path);
    EXPECT_NE(tmpl, nullptr) << path;
    engine::Object* o = tmpl ? e.Instantiate(*tmpl, &canvas) : nullptr;
    T* menu = o ? o->GetComponent<T>() : nullptr;
    EXPECT_NE(menu, nullptr) << path << " has no menu component";
    return menu;
  }
};

}  // namespace gametest
