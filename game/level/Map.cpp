#include "game/level/Map.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/core/HubCalls.h"
#include "game/core/SoundEffects.h"
#include "game/level/Kid.h"
#include "game/level/KidGenerator.h"
#include "game/level/Spot.h"
#include "game/persistence/DataManager.h"
#include "game/core/IPlayer.h"

#include <algorithm>

namespace game {

void Map::Reflect(engine::Reflector<Map>& r) {
  QVBehaviour::Reflect(r);
  r.Field("kids", &Map::kids)
      .Field("startPos", &Map::startPos)
      .Field("_spots", &Map::_spots)
      .Field("_spotsOccupied", &Map::_spotsOccupied)
      .Field("kidsInMap", &Map::kidsInMap)
      .Field("kidSates", &Map::kidSates)
      .Field("_win", &Map::_win);
}

void Map::Start() {
  Game* g = game();
  if (g) g->map = this;

  // The map in progress, if any, and only on the map its kids were stored for.
  if (DataManager* data = dataManager(); data && data->HasKidHugeKey()) {
    const int own = Game::MapIndexFromName(object().name());
    if (own < 0 || data->GetMapID() == own) {
      kidSates = data->GetKidHuge();
    } else {
      engine::Log::Warning("Map \"", object().name(), "\": the stored kids belong to map ", data->GetMapID(),
                           ", not to this map (", own, "); its kids are placed afresh");
    }
  }

  // The seeker at the start point.
  if (IPlayer* p = PLAYER.As<IPlayer>(); p && p->SeekerTransform()) {
    if (startPos) {
      p->SeekerTransform()->SetPositionAndRotation(startPos->transform().position(), startPos->transform().rotation());
    } else {
      engine::Log::Error("Map \"", object().name(), "\": no start point (startPos) is set");
    }
  }

  // The spots, in scene order: a spot's index is stable across loads of the same map.
  _spots.clear();
  for (Spot* spot : object().GetComponentsInChildren<Spot>(/*includeInactive=*/false)) _spots.emplace_back(spot);

  if (g) g->onStateChange.AddListener(this, [this](Game::States s) { OnGameStateChanged(s); });

  // The kids.
  if (!kids) engine::Log::Error("Map \"", object().name(), "\": no kid container (kids) is set; the level cannot be won");
  if (KidGenerator* generator = object().GetComponentInChildren<KidGenerator>(/*includeInactive=*/false)) {
    generator->Init();
  } else {
    engine::Log::Error("Map \"", object().name(), "\": no KidGenerator below the map");
  }
  if (g) g->OnMapInPlace(this);
}

void Map::Update() {
  if (hub::AdOnScreen()) return;
  if (!kids || kids->childCount() > 0) return;
  if (_win) return;
  InvokeCallback(kWinDelay, [] {
    if (Game* g = GAME.get()) g->SetState(Game::States::Win);
  });
  hub::PlayEffect(effect::Win, 1.0f, "", 0.03f);
  _win = true;
}

void Map::OnGameStateChanged(Game::States newState) {
  if (newState != Game::States::Playing) return;
  for (auto& spot : _spots)
    if (spot && !spot->occupied) spot->object().SetActive(false);
}

std::pair<Spot*, int> Map::GetRandomSpot() {
  // Free spots in order, without allocating: count, draw, then walk to the r-th one.
  int freeCount = 0;
  for (auto& spot : _spots)
    if (spot && !spot->occupied) ++freeCount;
  if (freeCount == 0) {
    engine::Log::Error("Map \"", object().name(), "\": no free hiding spot left (", _spots.size(),
                       " spots); a map needs at least as many spots as kid placeholders");
    return {nullptr, -1};
  }
  int r = engine::Random::Range(0, freeCount);
  for (size_t i = 0; i < _spots.size(); ++i) {
    Spot* spot = _spots[i].get();
    if (!spot || spot->occupied) continue;
    if (r-- == 0) {
      spot->occupied = true;
      return {spot, static_cast<int>(i)};
    }
  }
  return {nullptr, -1};  // not reached: r < freeCount
}

Spot* Map::GetSpotFromSave(int spotId) const {
  if (spotId < 0 || static_cast<size_t>(spotId) >= _spots.size()) return nullptr;
  return _spots[spotId].get();
}

void Map::addKidInSpot(Spot* a) { _spotsOccupied.emplace_back(a); }

void Map::DiscardKidSates() {
  kidSates.clear();
  SaveKidSates();
}

int Map::MarkKidFound(const KidSate& found) {
  auto record = std::find_if(kidSates.begin(), kidSates.end(),
                             [&](const KidSate& s) { return s.spotId == found.spotId; });
  if (record == kidSates.end()) return -1;
  *record = found;
  SaveKidSates();
  return static_cast<int>(record - kidSates.begin());
}

void Map::SaveKidSates() const {
  DataManager* data = dataManager();
  if (!data) return;
  data->SetKidHuge(kidSates);
  // The stored kids name their map, so a restart brings them back on this one (a map drawn
  // at random past the last level included).
  if (const int own = Game::MapIndexFromName(object().name()); own >= 0) data->SetMapID(own);
}

HS_REGISTER_COMPONENT(Map, 0)

}  // namespace game
