#pragma once
// The seeker's scenario tests run in the shared game world with the seeker built from its
// real template, a bare in-game menu and the slate, on a phone-sized screen. Fingers go in
// through the input room, as the window's would; a recording prop takes taps.
#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/TouchEvent.h"
#include "engine/render/Camera.h"
#include "game/core/IInteractable.h"
#include "tests/game/support/GameWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace seekertest {

using game::Character;
using game::Game;
using game::Player;
using States = game::Game::States;
using gametest::HideType;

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

class SeekerWorld : public gametest::GameWorld {
public:
  static constexpr int kScreenW = 1248;

  explicit SeekerWorld(int screenH = 2688)
      : GameWorld({.seed = 5, .screenW = kScreenW, .screenH = screenH, .input = true}) {
    BuildMain({.seeker = gametest::MainSetup::Seeker::FromTemplate, .menus = gametest::MainSetup::Menus::HudAndSlate});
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
    engine::InputSystem::Send(e, {phase, finger, p});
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
};

}  // namespace seekertest
