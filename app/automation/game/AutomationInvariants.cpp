// The game's query for what must hold at any moment whatever the player did: the monkey
// (tools/monkey) asks it after every action, and a tester may too.
//   {"cmd":"invariants","timeScale":1} -> {"ok":true,"violations":[...],"panels":[...],"xray":false}
// `violations` names each rule that does not hold now; `panels` the full-screen panels up,
// so a caller can tell a panel that stays over another from one fading out.
#include "app/automation/Automation.h"
#include "app/automation/AutomationArgs.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "game/core/AMenu.h"
#include "game/core/Game.h"
#include "game/level/Map.h"
#include "game/menus/MenuGame.h"
#include "game/seeker/Character.h"
#include "game/seeker/Player.h"
#include "game/services/ads/AdsManager.h"
#include "game/services/hub/QVManager.h"
#include "game/tools/OfferPanel.h"
#include "game/tools/Xvision.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace app {
namespace {

// A map's lighting as it was first seen in place with no x-ray running.
struct Lighting {
  engine::Color sky, equator, ground;
  std::vector<std::pair<const engine::Light*, float>> lights;  // enabled lights and their intensity
  friend bool operator==(const Lighting&, const Lighting&) = default;
};

Lighting CurrentLighting() {
  const engine::RenderSettings& r = engine::RenderSettings::Current();
  Lighting l{r.ambientSkyColor, r.ambientEquatorColor, r.ambientGroundColor, {}};
  for (const engine::Light* light : engine::Light::AllLights()) l.lights.emplace_back(light, light->intensity);
  std::sort(l.lights.begin(), l.lights.end());
  return l;
}

// Keyed by the map object's handle, so a map loaded again is seen afresh.
std::map<std::pair<uint32_t, uint32_t>, Lighting>& OwnLighting() {
  static std::map<std::pair<uint32_t, uint32_t>, Lighting> seen;
  return seen;
}

bool AdOnScreen() {
  const game::QVManager* hub = game::QVManager::instance.get();
  const game::AdsManager* ads = hub ? hub->adsManager.get() : nullptr;
  return ads && (ads->interstitialVisible || ads->rewardedVisible);
}

Json Invariants(const Json& c) {
  double expectedScale = 1;
  std::string error;
  if (!ReadNumber(c, "timeScale", expectedScale, error)) return Automation::Error("invariants: " + error);
  engine::Engine& engine = engine::Engine::Get();
  Json violations = Json::array();
  const game::Game* g = game::QVBehaviour::GAME.get();
  const game::Game::States state = g ? g->state() : game::Game::States::None;

  // The full-screen panels up: every menu but the in-game one, and the tool offers.
  Json panels = Json::array();
  for (game::AMenu* menu : engine.FindObjectsOfType<game::AMenu>())
    if (!dynamic_cast<game::MenuGame*>(menu)) panels.push_back(menu->object().name());
  for (game::OfferPanel* offer : engine.FindObjectsOfType<game::OfferPanel>()) panels.push_back(offer->object().name());
  const bool ad = AdOnScreen();

  // The seeker lives from the first home screen on, whatever the player leaves.
  const game::Player* player = game::QVBehaviour::PLAYER.get();
  const game::Character* seeker = player ? player->character.get() : nullptr;
  if (state != game::Game::States::None && !seeker) violations.push_back("the seeker is gone");
  if (state == game::Game::States::Playing && seeker && player->IsControllable && panels.empty() && !ad) {
    const auto* body = seeker->object().GetComponent<engine::Rigidbody>();
    if (!body || body->isKinematic()) violations.push_back("the seeker in control is not dynamic");
  }

  if (!ad && std::abs(engine.clock().timeScale() - expectedScale) > 1e-6)
    violations.push_back(engine::Log::Join("the time scale is ", engine.clock().timeScale(), " with no ad on screen"));

  // With no x-ray running, the map's lights and ambient are those it came with.
  bool xray = false;
  for (const game::Xvision* x : engine.FindObjectsOfType<game::Xvision>()) xray = xray || x->active();
  const game::Map* map = g ? g->map.get() : nullptr;
  if (map && !xray) {
    const engine::Handle h = map->object().handle();
    auto [own, first] = OwnLighting().try_emplace({h.index, h.generation}, CurrentLighting());
    if (!first && !(own->second == CurrentLighting())) violations.push_back("the map's lights are not its own with no x-ray running");
  }
  return Json{{"violations", std::move(violations)}, {"panels", std::move(panels)}, {"xray", xray}, {"ad", ad}};
}

[[maybe_unused]] const bool registered =
    Automation::RegisterModule([](Automation& driver) { driver.AddQuery("invariants", Invariants); }, 0);

}  // namespace
}  // namespace app
