// The game-side answers of the automation driver: state, prefs and events.
#include "app/automation/Automation.h"
#include "engine/core/Engine.h"
#include "engine/platform/PreferenceStore.h"
#include "game/core/Game.h"
#include "game/core/QVBehaviour.h"
#include "game/level/Map.h"
#include "game/persistence/DataManager.h"
#include "game/seeker/Character.h"
#include "game/seeker/Player.h"
#include "game/services/ads/AdsManager.h"
#include "game/services/hub/QVManager.h"
#include "game/services/sdk/AnalyticsSdk.h"
#include "game/services/sdk/AttributionSdk.h"

namespace app {
namespace {

using engine::Json;

struct AdFlags {
  bool interstitial = false;
  bool rewarded = false;
};

AdFlags CurrentAdFlags() {
  game::QVManager* hub = game::QVManager::instance.get();
  game::AdsManager* ads = hub ? hub->adsManager.get() : nullptr;
  return ads ? AdFlags{ads->interstitialVisible, ads->rewardedVisible} : AdFlags{};
}

Json State(engine::Engine& engine) {
  Json out = Json::object();
  game::Game* g = game::QVBehaviour::GAME.get();
  out["state"] = g ? game::Game::StateName(g->state()) : "None";
  game::DataManager* data = game::QVBehaviour::DATAMANAGER.get();
  out["level"] = data ? data->GetLevel() : 0;
  game::Map* map = g ? g->map.get() : nullptr;
  out["map"] = map ? game::Game::MapIndexFromName(map->object().name()) : -1;
  int found = 0, inMap = 0;
  if (map) {
    for (auto& record : map->KidSates()) found += record.haveBeenFound ? 1 : 0;
    inMap = static_cast<int>(map->KidSates().size());
  }
  out["kidsFound"] = found;
  out["kidsInMap"] = inMap;
  out["timeScale"] = engine.clock().timeScale();
  const AdFlags ads = CurrentAdFlags();
  out["interstitialVisible"] = ads.interstitial;
  out["rewardedVisible"] = ads.rewarded;
  game::Player* player = game::QVBehaviour::PLAYER.get();
  const game::Character* seeker = player ? player->character.get() : nullptr;
  out["eyesCovered"] = seeker && seeker->EyesCovered();
  out["hidingTimeLeft"] = seeker ? seeker->HidingTimeLeft() : 0.0f;
  return out;
}

Json Prefs(engine::Engine& engine) {
  Json values = Json::object();
  if (auto* store = engine.GetSystem<engine::PreferenceStore>())
    for (auto& entry : store->Entries())
      std::visit([&](auto& v) { values[entry.key] = v; }, entry.value);
  return Json{{"values", std::move(values)}};
}

template <class Sdk> Json EventsOf(engine::Engine& engine) {
  Json list = Json::array();
  if (auto* sdk = engine.GetSystem<Sdk>())
    for (auto& e : sdk->events()) list.push_back({{"name", e.name}, {"parameters", e.parameters}, {"timeMs", e.timeMs}});
  return list;
}

[[maybe_unused]] const bool registered = Automation::RegisterModule(
    [](Automation& driver) {
      driver.AddQuery("state", [](const Json&) { return State(engine::Engine::Get()); });
      driver.AddQuery("prefs", [](const Json&) { return Prefs(engine::Engine::Get()); });
      driver.AddQuery("events", [](const Json&) {
        engine::Engine& engine = engine::Engine::Get();
        return Json{{"analytics", EventsOf<game::sdk::AnalyticsSdk>(engine)},
                    {"attribution", EventsOf<game::sdk::AttributionSdk>(engine)}};
      });
    },
    0);

}  // namespace
}  // namespace app
