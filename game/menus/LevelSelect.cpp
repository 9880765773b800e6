#include "game/menus/LevelSelect.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Game.h"
#include "game/level/DayNightManager.h"
#include "game/menus/MenuChooseLevel.h"
#include "game/persistence/DataManager.h"

#include <cctype>

namespace game {

void LevelSelect::Reflect(engine::Reflector<LevelSelect>& r) {
  QVBehaviour::Reflect(r);
  r.Field("mapId", &LevelSelect::mapId)
      .Field("gLock", &LevelSelect::gLock)
      .Field("bSelectLevel", &LevelSelect::bSelectLevel)
      .Field("bToggleNight", &LevelSelect::bToggleNight)
      .Field("iDayNight", &LevelSelect::iDayNight)
      .Field("dayNightIcon", &LevelSelect::dayNightIcon)
      .Field("isNight", &LevelSelect::isNight)
      .Field("iMap", &LevelSelect::iMap)
      .Field("tName", &LevelSelect::tName)
      .Field("gCurrent", &LevelSelect::gCurrent);
}

void LevelSelect::SetMap(int index, const std::string& scenePath) {
  mapId = index;
  // "Maps/Garden" gives the name "Garden" and a key ending in "GARDEN"; a path without a slash is
  // used whole.
  const size_t slash = scenePath.find_last_of('/');
  const std::string name = slash == std::string::npos ? scenePath : scenePath.substr(slash + 1);
  object().SetName("Map_" + name);
  if (tName) {
    std::string key = kNameKeyPrefix + name;
    for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    tName->SetText(key);
  }
  const std::string picture = kPictures + name;
  if (!iMap) return;
  if (engine().resources().Exists<engine::Texture>(picture))
    iMap->sprite = engine::ResourceRef<engine::Texture>(picture, engine().resources().Load<engine::Texture>(picture));
  else
    engine::Log::Warning("LevelSelect: no picture ", picture, " for the map ", scenePath, " (tools/cards makes them)");
}

int LevelSelect::MapCount() const {
  const Game* g = game();
  return g && g->sceneLoader ? g->sceneLoader->GetSceneCount() : 0;
}

// The lock object's active state is the only record of being locked, so a card without a lock
// object counts as open.
bool LevelSelect::locked() const { return gLock && gLock->activeSelf(); }

void LevelSelect::OnEnable() {
  const int level = dataManager() ? dataManager()->GetLevel() : DataManager::DEFAULT_LEVEL;
  if (gCurrent) gCurrent->SetActive(dataManager() && dataManager()->GetMapID() == mapId);
  // A card of a map the list does not hold stays locked: it can never load.
  const bool outside = mapId < 0 || mapId >= MapCount();
  if (mapId > level - 1 || outside) {
    if (bToggleNight) bToggleNight->object().SetActive(false);
    return;
  }
  if (gLock) gLock->SetActive(false);
  const Game* g = game();
  if (bToggleNight) bToggleNight->object().SetActive(g && g->AbNightMode());
}

void LevelSelect::Select() {
  if (locked()) return;
  Game* g = game();
  if (!g || mapId < 0 || mapId >= MapCount()) return;
  // Has to come before the load: a starting map takes up kid records stored for it, so a chosen
  // map could otherwise resume an earlier game.
  if (DataManager* data = dataManager()) data->ResetKidsHuge();
  g->LoadMapFromIndex(mapId);
  if (MenuChooseLevel* menu = GetComponentInParent<MenuChooseLevel>()) menu->Hide();
  if (!g->AbNightMode()) return;
  DayNightManager* lighting = g->dayNightManager.get();
  if (lighting) isNight ? lighting->SetNight() : lighting->SetDay();
  if (DataManager* data = dataManager()) data->SetNightMode(isNight);
}

void LevelSelect::Start() {
  if (bSelectLevel) bSelectLevel->onClick.AddListener(this, [this] { Select(); });
  const Game* g = game();
  if (!g || !g->AbNightMode()) {
    if (bToggleNight) bToggleNight->object().SetActive(false);
    return;
  }
  if (bToggleNight)
    bToggleNight->onClick.AddListener(this, [this] {
      isNight = !isNight;
      // Icon 0 stands for day and 1 for night. With a shorter icon list the picture stays, but the
      // choice still flips and Select uses it.
      const size_t icon = isNight ? 1 : 0;
      if (iDayNight && icon < dayNightIcon.size()) iDayNight->sprite = dayNightIcon[icon];
    });
}

HS_REGISTER_COMPONENT(LevelSelect, 0)

}  // namespace game
