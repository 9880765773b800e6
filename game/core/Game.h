#pragma once
// The one state machine of the game: home screen, playing a level, level won. It shows the
// menu of each state, reloads the map behind the loading screen whenever home is entered,
// records the map being played, moves the level counter on a win and reports the start and
// end of every level to the services hub.
#include "engine/core/Event.h"
#include "engine/core/Resources.h"
#include "game/core/QVBehaviour.h"
#include "game/core/SceneLoader.h"

#include <cstdint>
#include <memory>

namespace game {

class MenuHome;
class MenuGame;
class MenuLose;
class MenuWin;
class MenuArdoise;
class LoadingScreen;
class DayNightManager;
class Map;
class AssetDictionnary;
class BonusManager;

class Game : public QVBehaviour {
  HS_COMPONENT(Game)
public:
  enum class States : int32_t { None = 0, Home = 1, Playing = 2, Lose = 3, Win = 4, Ardoise = 5 };

  States state() const { return _state; }
  // Runs the transition to `value` (nothing when it is the current state).
  void SetState(States value);
  static States GameState;

  engine::Event<States> onStateChange;

  engine::Ref<MenuHome> menuHome;
  engine::Ref<MenuGame> menuGame;
  engine::Ref<MenuLose> menuLose;
  engine::Ref<MenuWin> menuWin;
  engine::Ref<MenuArdoise> menuArdoise;
  engine::Ref<engine::Object> trash;
  // The seeker's owned tools.
  engine::Ref<BonusManager> bonusManager;
  engine::ResourceRef<AssetDictionnary> mapScenes;
  engine::Ref<LoadingScreen> loadingScreen;
  engine::Ref<DayNightManager> dayNightManager;
  engine::Ref<Map> map;
  std::unique_ptr<SceneLoader> sceneLoader;

  void HideAllMenus();
  void Reset();
  void LoadMapFromIndex(int id);
  int GetMapIndex();
  // The A/B group offered night lighting in the level selection.
  static constexpr const char* kNightModeSample = "night-mode";
  // The music of the whole run, from the content's music folder.
  static constexpr const char* kThemeMusic = "Theme";
  bool AbNightMode() const;
  bool AbNoDistanceLimit() const { return false; }
  bool AbMapRiotMedieval() const { return false; }

  // The map index carried by a map object's name: the digits after its first lowercase
  // "p", up to the next "p" or the end ("Map_p3" -> 3); -1 when there are none.
  static int MapIndexFromName(const std::string& name);
  // The state's name as the driver, the replays and the logs print it.
  static const char* StateName(States state);

  // A map tells the game it is in place (the seeker at its start, its kids placed) at the
  // end of its first frame; the loading screen lifts only then.
  void OnMapInPlace(const engine::Ref<Map>& placed);

  // True once every map of the list has failed to load: the loading screen shows an error
  // and a headless run reports the failure.
  bool noMapLoads() const { return _noMapLoads; }

  void Awake() override;
  void Start() override;

  static void Reflect(engine::Reflector<Game>& r);

private:
  void EmptyTrash();
  // Play has ended on a screen content did not give: home follows on the next frame.
  void HomeWithoutEndMenu(const char* which);
  void SetAdsIntervalOverride();
  void LoadMapBehindLoadingScreen(bool indexFromLevel, int id);
  // Loads map `index`; one that fails is logged and the next in the list is tried, until
  // `tried` reaches the list's size.
  void LoadMapOrNext(int index, int tried);
  bool IsMapIndex(int id) const;
  // Lifts the loading screen once the loaded scene's map is in place; the home menu comes
  // after it has gone, so no menu ever shows through the fade.
  void UncoverWhenMapInPlace();
  void ShowHomeMenu();

  States _state = States::None;
  bool _noMapLoads = false;
  // The map scene has loaded and waits for its map to be in place before the screen lifts.
  bool _awaitingMap = false;
  engine::Ref<Map> _placedMap;
};

}  // namespace game
