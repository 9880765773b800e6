#include "app/StateHash.h"

#include "app/Fnv.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/PreferenceStore.h"
#include "game/core/Game.h"
#include "game/core/QVBehaviour.h"
#include "game/level/Kid.h"
#include "game/level/Map.h"
#include "game/persistence/DataManager.h"
#include "game/seeker/Character.h"
#include "game/seeker/Player.h"
#include "game/services/hub/QVDataManager.h"

#include <cmath>

namespace app {
namespace {

// Stored values drawn outside the game's seeded random source on a first start, which no
// replay can give back: the first-start time (the wall clock) and the device key (the
// system's entropy). The store keeps them under a version suffix ("TIMESTAMP1").
bool DrawnOutsideTheRun(std::string_view key) {
  while (!key.empty() && key.back() >= '0' && key.back() <= '9') key.remove_suffix(1);
  return key == game::QVDataManager::TIMESTAMP || key == "QV_DEVICE_KEY";
}

const game::Character* TheSeeker() {
  const game::Player* player = game::QVBehaviour::PLAYER.get();
  return player ? player->character.get() : nullptr;
}

}  // namespace

Json StateSummary() {
  Json out = Json::object();
  const game::Game* g = game::QVBehaviour::GAME.get();
  out["state"] = g ? game::Game::StateName(g->state()) : "None";
  const game::DataManager* data = game::QVBehaviour::DATAMANAGER.get();
  out["level"] = data ? data->GetLevel() : 0;
  const game::Map* map = g ? g->map.get() : nullptr;
  out["map"] = map ? game::Game::MapIndexFromName(map->object().name()) : -1;
  int found = 0, inMap = 0;
  if (map) {
    for (const auto& record : map->KidSates()) found += record.haveBeenFound ? 1 : 0;
    inMap = static_cast<int>(map->KidSates().size());
  }
  out["kidsFound"] = found;
  out["kidsInMap"] = inMap;
  const game::Character* seeker = TheSeeker();
  const engine::Rigidbody* body = seeker ? seeker->object().GetComponent<engine::Rigidbody>() : nullptr;
  out["seeker"] = !seeker ? "none" : !body ? "no body" : body->isKinematic() ? "kinematic" : "dynamic";
  return out;
}

std::string StateHash(engine::Engine& engine) {
  Fnv h;
  h.Text(engine::DumpJson(StateSummary()));
  if (const game::Character* seeker = TheSeeker()) {
    h.Vec(seeker->transform().position());
    h.Vec(seeker->transform().eulerAngles());
  }
  const game::Game* g = game::QVBehaviour::GAME.get();
  if (const game::Map* map = g ? g->map.get() : nullptr) {
    for (const auto& record : map->KidSates()) {
      const int fields[] = {record.skinId, record.spotId, record.haveBeenFound ? 1 : 0};
      h.Bytes(fields, sizeof fields);
    }
    for (const auto& kid : map->kidsInMap)
      if (const game::Kid* k = kid.get()) h.Vec(k->transform().position());
  }
  h.Float(engine.clock().timeScale());
  if (const auto* store = engine.GetSystem<engine::PreferenceStore>()) {
    for (const auto& entry : store->Entries()) {
      if (DrawnOutsideTheRun(entry.key)) continue;
      h.Text(entry.key);
      std::visit(
          [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>) h.Text(v);
            else if constexpr (std::is_same_v<T, float>) h.Float(v);
            else h.Bytes(&v, sizeof v);
          },
          entry.value);
    }
  }
  return h.Hex();
}

std::optional<ReplayHash> StateHashClock::AfterFrame(engine::Engine& engine) {
  const auto reached = static_cast<uint64_t>(std::floor(engine.clock().unscaledTime()));
  if (reached <= second_) return std::nullopt;
  second_ = reached;
  return ReplayHash{.second = reached, .frame = engine.clock().frameCount(), .hash = StateHash(engine)};
}

}  // namespace app
