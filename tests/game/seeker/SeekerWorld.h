#pragma once
// The main scene around the seeker for its scenario tests: the state machine with the
// in-game menu and the slate, the progress store on a temporary preference file, the
// catalogue over the game's kid models and hand skins, the touch-controls owner and the
// seeker built from its real template. Fingers go in through the input room, as the
// window's would.
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/input/TouchEvent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "game/core/Cam.h"
#include "game/core/Game.h"
#include "game/core/IInteractable.h"
#include "game/level/ResourcesManager.h"
#include "game/menus/MenuArdoise.h"
#include "game/menus/MenuGame.h"
#include "game/persistence/DataManager.h"
#include "game/seeker/Character.h"
#include "game/seeker/Player.h"
#include "tests/engine/platform/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace seekertest {

using game::Character;
using game::Game;
using game::Player;
using States = game::Game::States;

// A prop that records the taps that reach it, in order with `log`.
class TapTarget : public engine::Component, public game::IInteractable {
  HS_COMPONENT(TapTarget)
public:
  int taps = 0;
  engine::RaycastHit lastHit;
  std::vector<std::string>* log = nullptr;
  void OnClick(const engine::RaycastHit& clickInfo) override {
    ++taps;
    lastHit = clickInfo;
    if (log) log->push_back("prop " + object().name());
  }
  static void Reflect(engine::Reflector<TapTarget>&) {}
};

class SeekerWorld {
public:
  static constexpr float kFrame = 1.0f / 60.0f;
  static constexpr int kScreenW = 1248;

  explicit SeekerWorld(int screenH = 2688) : e({.contentDir = HS_CONTENT_DIR, .seed = 5}) {
    engine::Log::SetEcho(false);
    engine::Log::ClearHistory();
    game::QVBehaviour::ClearRegistry();
    game::ResourcesManager::_kidId = 0;
    engine::Screen::Set(kScreenW, screenH, engine::Screen::kDefaultDpi);
    e.AddSystem(std::make_unique<engine::PreferenceStore>(engine::PreferenceStore::FileIn(dir.path())));
    e.AddSystem(std::make_unique<engine::PhysicsWorld>());
    e.AddSystem(std::make_unique<engine::AnimationSystem>(e));
    e.AddSystem(std::make_unique<engine::InputSystem>(e));
    BuildMain();
  }
  ~SeekerWorld() {
    game::QVBehaviour::ClearRegistry();
    engine::Log::SetEcho(true);
  }

  void Frame() { e.Tick(kFrame); }
  void Step(float seconds) {
    for (float t = 0; t < seconds - kFrame * 0.5f; t += kFrame) Frame();
  }
  // Play starts and the seeker's count is over.
  void PlayAndWaitForControl() {
    game->SetState(States::Playing);
    Step(Character::TIME_TO_HIDE + 0.1f);
    ASSERT_TRUE(player->IsControllable);
  }

  // --- Fingers, one frame each ---------------------------------------------------------
  void Down(engine::Vec2 p, int64_t finger = 1) { Touch(engine::TouchEvent::Phase::Began, p, finger); }
  void MoveFinger(engine::Vec2 p, int64_t finger = 1) { Touch(engine::TouchEvent::Phase::Moved, p, finger); }
  void Up(engine::Vec2 p, int64_t finger = 1) { Touch(engine::TouchEvent::Phase::Ended, p, finger); }
  void Touch(engine::TouchEvent::Phase phase, engine::Vec2 p, int64_t finger) {
    engine::TouchQueue::Push({phase, finger, p});
    Frame();
  }
  void Tap(engine::Vec2 p) {
    Down(p);
    Up(p);
  }
  // The seeker's camera looks down at the floor; tap geometry reads simpler from a level gaze.
  void LookLevel() { camera->transform().SetLocalRotation(engine::Quat(1, 0, 0, 0)); }
  engine::Vec2 ScreenPointOf(const engine::Vec3& world) const { return engine::Vec2(camera->WorldToScreenPoint(world)); }
  engine::Vec2 ScreenCentre() const { return {0.5f * engine::Screen::width(), 0.5f * engine::Screen::height()}; }

  // A static box collider on `layer`.
  engine::Object* Box(const std::string& name, const engine::Vec3& position, const engine::Vec3& size,
                      const char* layer = "Default") {
    engine::Object* o = e.CreateObject(name);
    o->SetLayer(engine::Layers::FromName(layer));
    o->transform().SetPosition(position);
    o->transform().SetLocalScale(size);
    o->AddComponent<engine::BoxCollider>();
    return o;
  }

  engine::Vec3 velocity() const { return character->_rbCharacter->velocity(); }
  bool Walking() const { return character->_animator->GetBool("Walk"); }
  bool Logged(const std::string& text) const {
    for (auto& line : engine::Log::History())
      if (line.text.find(text) != std::string::npos) return true;
    return false;
  }

  platformtest::TempDir dir;
  engine::Engine e;
  Game* game = nullptr;
  game::MenuGame* hud = nullptr;
  engine::Object* slateButton = nullptr;
  game::MenuArdoise* slate = nullptr;
  game::DataManager* data = nullptr;
  game::ResourcesManager* catalogue = nullptr;
  Player* player = nullptr;
  Character* character = nullptr;
  engine::Object* seeker = nullptr;
  engine::Camera* camera = nullptr;

private:
  void BuildMain() {
    e.BeginBuild();
    engine::Object* trash = e.CreateObject("Trash");
    game = &e.CreateObject("Game")->AddComponent<Game>();
    game->trash = trash;
    engine::Object* hudObject = e.CreateObject("MenuGame");
    hud = &hudObject->AddComponent<game::MenuGame>();
    slateButton = e.CreateObject("bSlate", hudObject);
    hud->bSlate = &slateButton->AddComponent<engine::Button>();
    engine::Object* slateObject = e.CreateObject("MenuArdoise");
    slate = &slateObject->AddComponent<game::MenuArdoise>();
    slateObject->SetActive(false);
    game->menuGame = hud;
    game->menuArdoise = slate;
    data = &e.CreateObject("Data")->AddComponent<game::DataManager>();
    catalogue = &e.CreateObject("Catalogue")->AddComponent<game::ResourcesManager>();
    engine::Object* playerObject = e.CreateObject("Player");
    player = &playerObject->AddComponent<Player>();
    auto* tmpl = e.resources().Load<engine::Template>("Seeker/Seeker");
    EXPECT_NE(tmpl, nullptr) << "the seeker template loads";
    seeker = e.Instantiate(*tmpl);
    character = seeker->GetComponent<Character>();
    player->character = character;
    e.EndBuild();
    camera = game::QVBehaviour::CAM->qvCamera.get();
    Frame();  // Home
  }
};

}  // namespace seekertest
