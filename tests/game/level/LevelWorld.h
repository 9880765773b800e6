#pragma once
// A small main scene for the level's scenario tests: the state machine with its trash
// container, the progress store on a temporary preference file, the catalogue over the
// game's kid models, and the seeker. Maps are built in code beside it.
#include "engine/anim/Animator.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/PreferenceStore.h"
#include "game/core/Cam.h"
#include "game/core/Game.h"
#include "game/level/Kid.h"
#include "game/level/KidGenerator.h"
#include "game/level/Map.h"
#include "game/level/ResourcesManager.h"
#include "game/level/Spot.h"
#include "game/persistence/DataManager.h"
#include "game/seeker/Character.h"
#include "game/seeker/Player.h"
#include "tests/engine/platform/TempDir.h"

#include <memory>
#include <string>
#include <vector>

namespace leveltest {

using game::Game;
using game::Kid;
using game::KidSate;
using game::Map;
using game::Spot;
using HideType = game::Spot::HideType;

struct MapLayout {
  int placeholders = 3;
  std::vector<HideType> spots{HideType::StandUp, HideType::Crouch, HideType::Lengthen, HideType::LengthenBack,
                              HideType::StandUp};
  Kid::RunDirection runDirection = Kid::RunDirection::Right;
};

class LevelWorld {
public:
  static constexpr float kFrame = 1.0f / 60.0f;

  explicit LevelWorld(uint64_t seed = 1, std::string contentDir = HS_CONTENT_DIR)
      : e({.contentDir = std::move(contentDir), .seed = seed}) {
    engine::Log::SetEcho(false);
    engine::Log::ClearHistory();
    game::QVBehaviour::ClearRegistry();
    game::ResourcesManager::_kidId = 0;
    e.AddSystem(std::make_unique<engine::PreferenceStore>(engine::PreferenceStore::FileIn(dir.path())));
    e.AddSystem(std::make_unique<engine::PhysicsWorld>());
    e.AddSystem(std::make_unique<engine::AnimationSystem>(e));
  }
  ~LevelWorld() {
    game::QVBehaviour::ClearRegistry();
    engine::Log::SetEcho(true);
  }

  // The main scene; `level` is the stored level counter.
  void BuildMain(int level = 1) {
    e.BeginBuild();
    trash = e.CreateObject("Trash");
    engine::Object* main = e.CreateObject("Game");
    game = &main->AddComponent<Game>();
    game->trash = trash;
    data = &e.CreateObject("Data")->AddComponent<game::DataManager>();
    catalogue = &e.CreateObject("Catalogue")->AddComponent<game::ResourcesManager>();
    if (auto* puff = e.resources().Load<engine::Template>("Effects/Puff")) catalogue->fxPuff = engine::TemplateRef("Effects/Puff", puff);
    engine::Object* seeker = e.CreateObject("Seeker");
    seeker->transform().SetPosition({0, 0, -6});
    player = &seeker->AddComponent<game::Player>();
    character = &seeker->AddComponent<game::Character>();
    player->character = character;
    e.CreateObject("Camera")->AddComponent<game::Cam>();
    e.EndBuild();
    while (data->GetLevel() < level) data->NextLevel();
    Frame();  // the state machine enters Home
  }

  // A map named with index 0: a start point, a kid generator with its placeholders in a
  // row along X facing +Z, and the spots in a row further on, facing back.
  Map* BuildMap(const MapLayout& layout) {
    e.BeginBuild();
    engine::Object* root = e.CreateObject("Fixture_p0");
    map = &root->AddComponent<Map>();
    engine::Object* start = e.CreateObject("startPos", root);
    start->transform().SetPosition({0, 0, -6});
    kids = e.CreateObject("Kids", root);
    generator = &kids->AddComponent<game::KidGenerator>();
    generator->runDirection = layout.runDirection;
    for (int i = 0; i < layout.placeholders; ++i) {
      engine::Object* p = e.CreateObject("Placeholder" + std::to_string(i), kids);
      p->transform().SetPosition({2.0f * i, 0, 0});
    }
    engine::Object* spotRoot = e.CreateObject("Spots", root);
    for (size_t i = 0; i < layout.spots.size(); ++i) {
      engine::Object* s = e.CreateObject("Spot" + std::to_string(i), spotRoot);
      s->transform().SetPositionAndRotation({2.0f * i, 0, 8}, engine::math::FromEuler({0, 180, 0}));
      s->AddComponent<Spot>().hide = layout.spots[i];
    }
    map->kids = kids;
    map->startPos = start;
    e.EndBuild();
    return map;
  }

  void Frame() { e.Tick(kFrame); }
  // The play button: a frame for the kids placed by the map to start, then Playing.
  void Play() {
    Frame();
    game->SetState(Game::States::Playing);
  }
  void Step(float seconds, float frame = kFrame) {
    for (float t = 0; t < seconds - frame * 0.5f; t += frame) e.Tick(frame);
  }

  std::vector<Kid*> LiveKids() const {
    std::vector<Kid*> out;
    for (auto& k : map->kidsInMap)
      if (k) out.push_back(k.get());
    return out;
  }

  bool Logged(const std::string& text) const {
    for (auto& line : engine::Log::History())
      if (line.text.find(text) != std::string::npos) return true;
    return false;
  }

  platformtest::TempDir dir;
  engine::Engine e;
  engine::Object* trash = nullptr;
  Game* game = nullptr;
  game::DataManager* data = nullptr;
  game::ResourcesManager* catalogue = nullptr;
  game::Player* player = nullptr;
  game::Character* character = nullptr;
  Map* map = nullptr;
  engine::Object* kids = nullptr;
  game::KidGenerator* generator = nullptr;
};

}  // namespace leveltest
