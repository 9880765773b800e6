#include "game/core/Game.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/core/AssetDictionnary.h"
#include "game/core/LoadingScreen.h"
#include "game/level/DayNightManager.h"
#include "game/level/Map.h"
#include "game/menus/MenuArdoise.h"
#include "game/menus/MenuGame.h"
#include "game/menus/MenuHome.h"
#include "game/menus/MenuLose.h"
#include "game/menus/MenuWin.h"
#include "game/persistence/DataManager.h"
#include "game/seeker/Character.h"
#include "game/seeker/Player.h"
#include "game/services/ABTestingManager.h"
#include "game/services/AdsManager.h"
#include "game/services/QVManager.h"
#include "game/tools/BonusManager.h"

#include <cctype>

namespace game {

Game::States Game::GameState = Game::States::None;

void Game::Reflect(engine::Reflector<Game>& r) {
  QVBehaviour::Reflect(r);
  r.Field("menuHome", &Game::menuHome)
      .Field("menuGame", &Game::menuGame)
      .Field("menuLose", &Game::menuLose)
      .Field("menuWin", &Game::menuWin)
      .Field("menuArdoise", &Game::menuArdoise)
      .Field("trash", &Game::trash)
      .Field("bonusManager", &Game::bonusManager)
      .Field("mapScenes", &Game::mapScenes)
      .Field("loadingScreen", &Game::loadingScreen)
      .Field("dayNightManager", &Game::dayNightManager);
}

void Game::Awake() {
  QVBehaviour::Awake();
  if (loadingScreen) loadingScreen->AMenu::Display();
  sceneLoader = std::make_unique<SceneLoader>(mapScenes.get());
  if (!mapScenes) engine::Log::Error("Game: no map scene list (mapScenes) is set");
  map = object().GetComponentInChildren<Map>(/*includeInactive=*/false);
}

void Game::Start() {
  SetAdsIntervalOverride();
  SetState(States::Home);
}

void Game::SetState(States value) {
  if (value == _state) return;
  _state = value;
  GameState = value;
  onStateChange.Invoke(value);

  DataManager* data = dataManager();
  QVManager* hub = qvManager();
  switch (value) {
    case States::Home:
      HideAllMenus();
      if (menuHome) menuHome->Display();
      Reset();
      if (menuHome) menuHome->Init();
      break;
    case States::Playing:
      if (hub && data) hub->OnGameStarted(data->GetLevel());
      HideAllMenus();
      if (menuGame) menuGame->Display();
      if (data && map) {
        const int n = MapIndexFromName(map->object().name());
        if (n >= 0) data->SetMapID(n);
        else engine::Log::Error("Game: map object \"", map->object().name(), "\" carries no index");
      }
      break;
    case States::Lose:
      if (hub) hub->OnGameFinished(false, 0);
      HideAllMenus();
      if (menuLose) menuLose->Display();
      break;
    case States::Win:
      if (hub) hub->OnGameFinished(true, 0);
      if (data) data->NextLevel();
      HideAllMenus();
      if (menuWin) menuWin->Display();
      if (data) data->ResetKidsHuge();
      break;
    case States::None:
    case States::Ardoise:
      break;
  }
}

void Game::HideAllMenus() {
  if (menuHome) menuHome->Hide();
  if (menuGame) menuGame->Hide();
  if (menuLose) menuLose->Hide();
  if (menuWin) menuWin->Hide();
}

void Game::EmptyTrash() {
  if (!trash) return;
  for (auto& child : trash->children()) engine().Destroy(child.get());
}

void Game::Reset() {
  EmptyTrash();
  if (Player* p = player(); p && p->character) p->character->SetGravity(false);
  DataManager* data = dataManager();
  if (data && data->IsForceMap() && data->HasKidHugeKey()) {
    LoadMapFromIndex(data->GetMapID());
    return;
  }
  LoadMapBehindLoadingScreen(/*indexFromLevel=*/true, 0);
}

void Game::LoadMapFromIndex(int id) {
  EmptyTrash();
  if (Player* p = player(); p && p->character) p->character->SetGravity(false);
  if (DataManager* data = dataManager()) {
    data->SetForceMap(true);
    data->SetMapID(id);
  }
  LoadMapBehindLoadingScreen(/*indexFromLevel=*/false, id);
}

void Game::LoadMapBehindLoadingScreen(bool indexFromLevel, int id) {
  engine::Ref<Game> self(this);
  auto then = [self, indexFromLevel, id]() {
    Game* game = self.get();
    if (!game) return;
    game->sceneLoader->UnLoadCurrentScene(nullptr);
    // The index is worked out now, after the fade.
    const int index = indexFromLevel ? game->GetMapIndex() : id;
    game->sceneLoader->LoadScene(index, [self](bool done) {
      Game* g = self.get();
      if (!g || !done) return;  // a failed load leaves the loading screen up
      if (Player* p = g->player(); p && p->character) p->character->SetGravity(true);
      if (g->loadingScreen) g->loadingScreen->Hide();
    }, true);
  };
  if (loadingScreen) loadingScreen->Display(then);
  else then();
}

int Game::GetMapIndex() {
  DataManager* data = dataManager();
  const int level = data ? data->GetLevel() : 1;
  const int count = sceneLoader ? sceneLoader->GetSceneCount() : 0;
  const int n = level - 1;
  if (n < count) return n;
  if (!data || !data->HasKidHugeKey()) {
    // The first two maps never come back once the list has been played through; a list
    // too short for that draws from all of it.
    return count > 2 ? engine::Random::Range(2, count) : engine::Random::Range(0, count);
  }
  const int id = data->GetMapID();
  if (id < count) return id;
  data->ResetKidsHuge();
  return count - 1;
}

void Game::SetAdsIntervalOverride() {
  if (QVManager* hub = qvManager(); hub && hub->adsManager) hub->adsManager->delayInterstitialOverride = 20.0f;
}

bool Game::AbNightMode() const {
  QVManager* hub = qvManager();
  return hub && hub->abTestingManager && hub->abTestingManager->IsPlayerSample(kNightModeSample);
}

int Game::MapIndexFromName(const std::string& name) {
  const size_t p = name.find('p');
  if (p == std::string::npos) return -1;
  const size_t end = name.find('p', p + 1);
  const std::string digits = name.substr(p + 1, end == std::string::npos ? std::string::npos : end - p - 1);
  if (digits.empty()) return -1;
  int value = 0;
  for (char c : digits) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return -1;
    value = value * 10 + (c - '0');
    if (value > 1'000'000) return -1;
  }
  return value;
}

HS_REGISTER_COMPONENT(Game, 0)

}  // namespace game
