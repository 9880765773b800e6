#pragma once
// The main scene of the game in code, with the menus built from their real layouts on a
// phone-sized portrait screen, the services hub with its ads manager over the ad-mediation
// stand-in, and small maps built beside it. Buttons are pressed the way a finger does it,
// through the UI room at the button's place on screen.
#include "engine/anim/AnimationSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Screen.h"
#include "engine/render/Overlay2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/core/Cam.h"
#include "game/core/Game.h"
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
#include "game/menus/UiKids.h"
#include "game/persistence/DataManager.h"
#include "game/seeker/Character.h"
#include "game/seeker/Player.h"
#include "game/services/AdsManager.h"
#include "game/services/QVManager.h"
#include "game/services/sdk/AdMediation.h"
#include "tests/engine/platform/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace menustest {

using game::Game;
using States = game::Game::States;

class MenuWorld {
public:
  static constexpr float kFrame = 1.0f / 60.0f;
  static constexpr int kScreenW = 624, kScreenH = 1344;
  static constexpr const char* kInterstitial = "interstitial-unit";
  static constexpr const char* kRewarded = "rewarded-unit";

  MenuWorld() : e({.contentDir = HS_CONTENT_DIR, .seed = 3}) {
    engine::Log::SetEcho(false);
    engine::Log::ClearHistory();
    engine::Screen::Set(kScreenW, kScreenH, 320);
    game::QVBehaviour::ClearRegistry();
    game::ResourcesManager::_kidId = 0;
    e.AddSystem(std::make_unique<engine::PreferenceStore>(engine::PreferenceStore::FileIn(dir.path())));
    e.AddSystem(std::make_unique<engine::PhysicsWorld>());
    e.AddSystem(std::make_unique<engine::AnimationSystem>(e));
    ui = &e.AddSystem(std::make_unique<engine::UiSystem>());
    mediation = &e.AddSystem(std::make_unique<game::sdk::AdMediation>());
  }
  ~MenuWorld() {
    e.Shutdown();
    game::QVBehaviour::ClearRegistry();
    engine::Overlay2D::Get().Clear();
    engine::Log::SetEcho(true);
  }

  // The main scene at `level`; the state machine has entered Home when this returns.
  void BuildMain(int level = 1) {
    e.BeginBuild();
    engine::Object* hub = e.CreateObject("QVManager");
    hub->AddComponent<game::QVManager>();
    ads = &e.CreateObject("AdsManager", hub)->AddComponent<game::AdsManager>();

    trash = e.CreateObject("Trash");
    engine::Object* main = e.CreateObject("Game");
    game = &main->AddComponent<Game>();
    game->trash = trash;
    data = &main->AddComponent<game::DataManager>();
    main->AddComponent<game::ResourcesManager>();
    engine::Object* seeker = e.CreateObject("Seeker");
    player = &seeker->AddComponent<game::Player>();
    player->character = &seeker->AddComponent<game::Character>();
    e.CreateObject("Camera")->AddComponent<game::Cam>();

    engine::Object* canvas = e.CreateObject("Canvas");
    auto& scaler = canvas->AddComponent<engine::CanvasScaler>();
    scaler.matchWidthOrHeight = 1;
    canvas->AddComponent<engine::Canvas>();
    home = Place<game::MenuHome>(*canvas, "UI/MenuHome");
    hud = Place<game::MenuGame>(*canvas, "UI/MenuGame");
    lose = Place<game::MenuLose>(*canvas, "UI/MenuLose");
    win = Place<game::MenuWin>(*canvas, "UI/MenuWin");
    slate = Place<game::MenuArdoise>(*canvas, "UI/MenuArdoise");
    home->menuChooseLevel = Place<game::MenuChooseLevel>(*canvas, "UI/MenuChooseLevel");
    home->menuShop = Place<game::MenuShop>(*canvas, "UI/MenuShop");
    home->settingPanel = Place<game::MenuPanel>(*canvas, "UI/SettingsPanel");
    game->menuHome = home;
    game->menuGame = hud;
    game->menuLose = lose;
    game->menuWin = win;
    game->menuArdoise = slate;
    e.EndBuild();

    // Interstitials may follow each other at once, and the first request of the run (which
    // never shows one) is spent, so a loaded ad shows on the next request.
    ads->delayInterstitialOverride = 0;
    ads->EnableInterstitial(kInterstitial);
    ads->EnableRewarded(kRewarded);
    ads->ShowInterstitial({}, -1, false);
    while (data->GetLevel() < level) data->NextLevel();
    Frame();
  }

  // A map of `kids` placeholders and enough spots; its kids are placed (or restored from
  // the stored records) when it starts, which builds the slate.
  game::Map* BuildMap(int kids) {
    e.BeginBuild();
    engine::Object* root = e.CreateObject("Fixture_p0");
    map = &root->AddComponent<game::Map>();
    engine::Object* start = e.CreateObject("startPos", root);
    start->transform().SetPosition({0, 0, -6});
    engine::Object* container = e.CreateObject("Kids", root);
    container->AddComponent<game::KidGenerator>();
    for (int i = 0; i < kids; ++i)
      e.CreateObject("Placeholder" + std::to_string(i), container)->transform().SetPosition({2.0f * i, 0, 0});
    engine::Object* spots = e.CreateObject("Spots", root);
    for (int i = 0; i < kids + 2; ++i) {
      engine::Object* s = e.CreateObject("Spot" + std::to_string(i), spots);
      s->transform().SetPositionAndRotation({2.0f * i, 0, 8}, engine::math::FromEuler({0, 180, 0}));
      s->AddComponent<game::Spot>();
    }
    map->kids = container;
    map->startPos = start;
    e.EndBuild();
    Frame();
    return map;
  }

  // The seeker's tap reaching kid `i`: the kid cries out and vanishes, the map marks and
  // stores its record, and the slate stamps it.
  void FindKid(int i) {
    ASSERT_TRUE(map->kidsInMap[i]) << "kid " << i << " is gone";
    engine::RaycastHit hit;
    hit.object = &map->kidsInMap[i]->object();
    player->character->InteractWith(hit);
  }

  void Frame() { e.Tick(kFrame); }
  void Step(float seconds) {
    for (float t = 0; t < seconds - kFrame * 0.5f; t += kFrame) e.Tick(kFrame);
  }

  // A finger down and up at the middle of the button as it was drawn last frame. False when
  // the finger landed on another button or on none (hidden, covered or off screen).
  bool Press(engine::Button* button) {
    if (!button) return false;
    Frame();
    const engine::Rect& r = button->object().GetComponent<engine::RectTransform>()->screenRect();
    if (r.max.x - r.min.x < 1 || r.max.y - r.min.y < 1) return false;  // nothing a finger can hit
    const engine::Vec2 at = (r.min + r.max) * 0.5f;
    if (ui->ButtonAt(at) != button || !button->IsInteractable()) return false;
    ui->PressTouch(1, at);
    ui->ReleaseTouch(1, at, false);
    return true;
  }

  // The ads the tests answer with.
  void FillInterstitial(bool fill = true) { mediation->SetFill(kInterstitial, fill); }
  void FillRewarded(bool fill = true) { mediation->SetFill(kRewarded, fill); }
  // The ad asked for plays out; `rewardGranted` only matters for rewarded videos.
  void WatchAd(bool rewardGranted) {
    ASSERT_TRUE(mediation->showing()) << "no ad was asked for";
    mediation->Display();
    Step(0.5f);
    if (rewardGranted) mediation->GrantReward();
    mediation->Hide();
  }

  bool Shown(const engine::Component* c) const { return c && c->object().activeInHierarchy(); }
  bool Shown(const engine::Ref<engine::Button>& b) const { return b && b->object().activeInHierarchy(); }

  platformtest::TempDir dir;
  engine::Engine e;
  engine::UiSystem* ui = nullptr;
  game::sdk::AdMediation* mediation = nullptr;
  game::AdsManager* ads = nullptr;
  engine::Object* trash = nullptr;
  Game* game = nullptr;
  game::DataManager* data = nullptr;
  game::Player* player = nullptr;
  game::MenuHome* home = nullptr;
  game::MenuGame* hud = nullptr;
  game::MenuLose* lose = nullptr;
  game::MenuWin* win = nullptr;
  game::MenuArdoise* slate = nullptr;
  game::Map* map = nullptr;

private:
  template <class T> T* Place(engine::Object& canvas, const char* path) {
    const auto* tmpl = e.resources().Load<engine::Template>(path);
    EXPECT_NE(tmpl, nullptr) << path;
    engine::Object* o = tmpl ? e.Instantiate(*tmpl, &canvas) : nullptr;
    T* menu = o ? o->GetComponent<T>() : nullptr;
    EXPECT_NE(menu, nullptr) << path << " has no menu component";
    return menu;
  }
};

}  // namespace menustest
