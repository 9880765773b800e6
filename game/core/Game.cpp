#include "game/core/Game.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflect.h"
#include "engine/core/Scene.h"
#include "game/core/AMenu.h"
#include "game/core/AssetDictionnary.h"
#include "game/core/HubCalls.h"
#include "game/core/IHomeMenu.h"
#include "game/core/IPlayer.h"
#include "game/core/IProgress.h"
#include "game/core/LoadingScreen.h"
#include "game/services/ads/AdsManager.h"
#include "game/services/analytics/ABTestingManager.h"
#include "game/services/hub/QVManager.h"

#include <cctype>

namespace game {

// Static copy of the current state, readable without a Game at hand; SetState writes it together
// with `_state`.
Game::States Game::GameState = Game::States::None;

void Game::Reflect(engine::Reflector<Game>& r) {
  QVBehaviour::Reflect(r);
  // The menus, the tools and the lighting live in the rooms above: named by declaration.
  r.DeclaredField("menuHome", &Game::menuHome)
      .DeclaredField("menuGame", &Game::menuGame)
      .DeclaredField("menuLose", &Game::menuLose)
      .DeclaredField("menuWin", &Game::menuWin)
      .DeclaredField("menuArdoise", &Game::menuArdoise)
      .Field("trash", &Game::trash)
      .DeclaredField("bonusManager", &Game::bonusManager)
      .Field("mapScenes", &Game::mapScenes)
      .Field("loadingScreen", &Game::loadingScreen)
      .DeclaredField("dayNightManager", &Game::dayNightManager);
}

namespace {
// The menus are shown and hidden through their base, which this room owns.
template <class M> void Display(const engine::Ref<M>& menu) {
  if (AMenu* m = menu.template As<AMenu>()) m->Display();
}
template <class M> void Hide(const engine::Ref<M>& menu) {
  if (AMenu* m = menu.template As<AMenu>()) m->Hide();
}
void SetSeekerGravity(bool gravity) {
  if (IPlayer* p = QVBehaviour::PLAYER.As<IPlayer>()) p->SetSeekerGravity(gravity);
}
IProgress* Progress() { return QVBehaviour::DATAMANAGER.As<IProgress>(); }
}  // namespace

void Game::Awake() {
  QVBehaviour::Awake();
  if (loadingScreen) loadingScreen->AMenu::Display();
  sceneLoader = std::make_unique<SceneLoader>(mapScenes.get());
  if (!mapScenes) engine::Log::Error("Game: no map scene list (mapScenes) is set");
  map = engine::FindDeclaredInChildren<Map>(object(), /*includeInactive=*/false);
}

void Game::Start() {
  SetAdsIntervalOverride();
  hub::PlayMusic(kThemeMusic);
  // `_state` starts as None, so this counts as a change and is not dropped by SetState's early
  // return.
  SetState(States::Home);
}

void Game::SetState(States value) {
  if (value == _state) return;
  _state = value;
  GameState = value;
  onStateChange.Invoke(value);

  IProgress* data = Progress();
  QVManager* hub = qvManager();
  switch (value) {
    case States::Home:
      HideAllMenus();
      Reset();
      // Behind a loading screen the menu waits for the map; without one nothing covers it.
      if (!loadingScreen) ShowHomeMenu();
      break;
    case States::Playing:
      if (hub && data) hub->OnGameStarted(data->GetLevel());
      HideAllMenus();
      Display(menuGame);
      if (const engine::Component* m = map.As<engine::Component>(); data && m) {
        const int n = MapIndexFromName(m->object().name());
        if (n >= 0) data->SetMapID(n);
        else engine::Log::Error("Game: map object \"", m->object().name(), "\" carries no index");
      }
      break;
    case States::Lose:
      if (hub) hub->OnGameFinished(false, 0);
      HideAllMenus();
      Display(menuLose);
      if (!menuLose.As<AMenu>()) HomeWithoutEndMenu("lose");
      break;
    case States::Win:
      if (hub) hub->OnGameFinished(true, 0);
      if (data) data->NextLevel();
      HideAllMenus();
      Display(menuWin);
      if (data) data->ResetKidsHuge();
      if (!menuWin.As<AMenu>()) HomeWithoutEndMenu("win");
      break;
    case States::None:
    case States::Ardoise:
      break;
  }
}

void Game::HomeWithoutEndMenu(const char* which) {
  // Bad content took the screen whose button leads on: the game goes on by itself rather
  // than leave the player on a finished map with nothing to press.
  if (!menuHome.As<AMenu>()) return;
  engine::Log::Error("Game: no ", which, " menu to show; back to the home screen");
  const States ended = _state;
  InvokeCallback(0, [this, ended] {
    if (_state == ended) SetState(States::Home);
  });
}

void Game::HideAllMenus() {
  Hide(menuHome);
  Hide(menuGame);
  Hide(menuLose);
  Hide(menuWin);
}

void Game::EmptyTrash() {
  if (!trash) return;
  for (auto& child : trash->children()) engine().Destroy(child.get());
}

void Game::Reset() {
  EmptyTrash();
  SetSeekerGravity(false);
  IProgress* data = Progress();
  if (data && data->IsForceMap() && data->HasKidHugeKey()) {
    const int id = data->GetMapID();
    if (IsMapIndex(id)) {
      LoadMapFromIndex(id);
      return;
    }
    // A chosen map that a content update took away: the map in progress goes with it.
    engine::Log::Warning("Game: the chosen map ", id, " is not in the map list (", sceneLoader->GetSceneCount(),
                         " maps); its stored kids are discarded");
    data->ResetKidsHuge();
  }
  LoadMapBehindLoadingScreen(/*indexFromLevel=*/true, 0);
}

void Game::LoadMapFromIndex(int id) {
  if (!IsMapIndex(id)) {
    engine::Log::Error("Game: no map at index ", id, " (", sceneLoader->GetSceneCount(), " maps); the level's map is loaded");
    LoadMapBehindLoadingScreen(/*indexFromLevel=*/true, 0);
    return;
  }
  EmptyTrash();
  SetSeekerGravity(false);
  if (IProgress* data = Progress()) {
    data->SetForceMap(true);
    data->SetMapID(id);
  }
  LoadMapBehindLoadingScreen(/*indexFromLevel=*/false, id);
}

// With `indexFromLevel` true, `id` is ignored. Without a loading screen the unload and the start
// of the load happen inside this call.
void Game::LoadMapBehindLoadingScreen(bool indexFromLevel, int id) {
  engine::Ref<Game> self(this);
  auto then = [self, indexFromLevel, id]() {
    Game* game = self.get();
    if (!game) return;
    game->sceneLoader->UnLoadCurrentScene(nullptr);
    // The index is worked out now, after the fade.
    game->LoadMapOrNext(indexFromLevel ? game->GetMapIndex() : id, 0);
  };
  if (!loadingScreen) return then();
  // The screen covers everything while it is up: the home menu (and the level selection
  // over it) goes until the next map is in place.
  if (_state == States::Home) HideAllMenus();
  // Cleared before the fade, so a late report from the outgoing map cannot lift the new screen.
  _awaitingMap = false;
  loadingScreen->Display(then);
}

void Game::LoadMapOrNext(int index, int tried) {
  const int count = sceneLoader->GetSceneCount();
  if (tried >= count) {
    _noMapLoads = true;
    engine::Log::Error("Game: none of the ", count, " map scenes could be loaded; the game cannot be played");
    if (loadingScreen) loadingScreen->ShowError();
    return;
  }
  if (!IsMapIndex(index)) index = 0;
  engine::Ref<Game> self(this);
  sceneLoader->LoadScene(index, [self, index, tried, count](bool done) {
    Game* g = self.get();
    if (!g) return;
    if (!done) {
      const int next = (index + 1) % count;
      engine::Log::Error("Game: map scene ", index, " could not be loaded; trying map ", next);
      g->LoadMapOrNext(next, tried + 1);
      return;
    }
    g->_noMapLoads = false;
    SetSeekerGravity(true);
    g->_awaitingMap = true;
    g->UncoverWhenMapInPlace();
  }, true);
}

void Game::OnMapInPlace(const engine::Ref<Map>& placed) {
  map = placed;
  _placedMap = placed;
  UncoverWhenMapInPlace();
}

void Game::UncoverWhenMapInPlace() {
  if (!_awaitingMap) return;
  engine::Scene* scene = sceneLoader->currentScene();
  const engine::Component* placedMap = _placedMap.As<engine::Component>();
  const bool placed = placedMap && placedMap->object().scene() == scene;
  if (!placed) {
    // Its map places itself on its first frame and calls back.
    bool coming = false;
    if (scene)
      for (auto& root : scene->roots())
        coming = coming || engine::FindDeclaredInChildren<Map>(*root, /*includeInactive=*/false).As<engine::Component>();
    if (coming) return;
    engine::Log::Error("Game: the map scene \"", scene ? scene->name() : "", "\" holds no active Map; it is shown as it is");
  }
  _awaitingMap = false;
  if (!loadingScreen) return;
  engine::Ref<Game> self(this);
  loadingScreen->Hide([self] {
    if (Game* g = self.get()) g->ShowHomeMenu();
  });
}

void Game::ShowHomeMenu() {
  if (_state != States::Home || !menuHome.As<AMenu>()) return;
  Display(menuHome);
  if (IHomeMenu* home = menuHome.As<IHomeMenu>()) home->Init();
}

bool Game::IsMapIndex(int id) const { return sceneLoader && id >= 0 && id < sceneLoader->GetSceneCount(); }

int Game::GetMapIndex() {
  IProgress* data = Progress();
  const int level = data ? data->GetLevel() : 1;
  const int count = sceneLoader ? sceneLoader->GetSceneCount() : 0;
  if (count <= 0) return 0;
  const int n = level - 1;  // the level is at least 1
  if (n < count) return n;
  if (!data || !data->HasKidHugeKey()) {
    // The first two maps never come back once the list has been played through; a list
    // too short for that draws from all of it.
    return count > 2 ? engine::Random::Range(2, count) : engine::Random::Range(0, count);
  }
  const int id = data->GetMapID();
  if (IsMapIndex(id)) return id;
  data->ResetKidsHuge();
  return count - 1;
}

void Game::SetAdsIntervalOverride() {
  if (QVManager* hub = qvManager(); hub && hub->adsManager) hub->adsManager->delayInterstitialOverride = 20.0f;
}

// False when the hub or its A/B manager is absent.
bool Game::AbNightMode() const {
  QVManager* hub = qvManager();
  return hub && hub->abTestingManager && hub->abTestingManager->IsPlayerSample(kNightModeSample);
}

const char* Game::StateName(States state) {
  switch (state) {
    case States::None: return "None";
    case States::Home: return "Home";
    case States::Playing: return "Playing";
    case States::Lose: return "Lose";
    case States::Win: return "Win";
    case States::Ardoise: return "Ardoise";
  }
  return "?";
}

int Game::MapIndexFromName(const std::string& name) {
  const size_t p = name.find('p');
  if (p == std::string::npos) return -1;
  const size_t end = name.find('p', p + 1);
  const std::string digits = name.substr(p + 1, end == std::string::npos ? std::string::npos : end - p - 1);
  if (digits.empty()) return -1;
  int value = 0;
  for (char c : digits) {
    // The cast matters: isdigit is undefined for negative values, which a plain char can hold for
    // non-ASCII bytes.
    if (!std::isdigit(static_cast<unsigned char>(c))) return -1;
    value = value * 10 + (c - '0');
    // Checked after every digit, so the next multiplication by ten cannot overflow an int.
    if (value > 1'000'000) return -1;
  }
  return value;
}

HS_REGISTER_COMPONENT(Game, 0)

}  // namespace game
