#include "game/level/KidGenerator.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/level/Map.h"
#include "game/level/ResourcesManager.h"
#include "game/level/ISlate.h"
#include "game/persistence/DataManager.h"

namespace game {

void KidGenerator::Reflect(engine::Reflector<KidGenerator>& r) {
  QVBehaviour::Reflect(r);
  r.Field("runDirection", &KidGenerator::runDirection);
}

int KidGenerator::DrawKidCount(int placeholders) {
  const int spare = placeholders / 4;
  if (spare == 0) return placeholders;
  return engine::Random::Range(placeholders - spare, placeholders);
}

void KidGenerator::Init() {
  Game* g = game();
  Map* map = g ? g->map.get() : nullptr;
  if (!map) {
    engine::Log::Error("KidGenerator \"", object().name(), "\": no current map; no kid is placed");
    return;
  }
  // The placeholders are the children as they are now; kids are added beside them.
  std::vector<engine::Object*> placeholders;
  placeholders.reserve(object().childCount());
  for (auto& child : object().children()) placeholders.push_back(child.get());

  if (map->KidSates().empty()) {
    PlaceFresh(placeholders);
  } else if (!Restore(placeholders)) {
    // Nothing stored could come back (models or spots gone from the content): the map
    // starts afresh rather than being won empty.
    engine::Log::Warning("KidGenerator \"", object().name(), "\": no stored kid fits this map; placing new kids");
    map->DiscardKidSates();
    PlaceFresh(placeholders);
  }

  // Deferred to the end of the frame, so the slate below still sees found kids.
  for (engine::Object* p : placeholders) engine().Destroy(p);
  if (ISlate* slate = g->menuArdoise.As<ISlate>()) slate->Init();
}

Kid* KidGenerator::PlaceKid(Kid& model, const engine::Object& placeholder) {
  engine::Object* copy = engine().Instantiate(model.object(), &object());
  Kid* kid = copy ? copy->GetComponent<Kid>() : nullptr;
  if (!kid) return nullptr;
  copy->transform().SetPositionAndRotation(placeholder.transform().position(), placeholder.transform().rotation());
  kid->runDirection = runDirection;
  return kid;
}

void KidGenerator::PlaceFresh(const std::vector<engine::Object*>& placeholders) {
  Map& map = *GAME->map;
  ResourcesManager* catalogue = resourcesManager();
  DataManager* data = dataManager();
  const int n = static_cast<int>(placeholders.size());
  const int count = DrawKidCount(n);
  const int level = data ? data->GetLevel() : DataManager::DEFAULT_LEVEL;
  for (int i = 0; i < n; ++i) {
    // The first levels fill every placeholder.
    if (i >= count && level >= 3) continue;
    Kid* model = catalogue ? catalogue->GetKid() : nullptr;
    if (!model) {
      engine::Log::Error("KidGenerator \"", object().name(), "\": the kid catalogue is empty");
      return;
    }
    Kid* kid = PlaceKid(*model, *placeholders[i]);
    if (!kid) continue;
    if (!kid->SetKid(false, /*restored=*/false)) {
      engine().Destroy(&kid->object());  // no spot left for it
      continue;
    }
    map.kidsInMap.emplace_back(kid);
  }
}

bool KidGenerator::Restore(const std::vector<engine::Object*>& placeholders) {
  Map& map = *GAME->map;
  ResourcesManager* catalogue = resourcesManager();
  const std::vector<KidSate> records = map.KidSates();
  // Records stay paired with kidsInMap: one that cannot come back is dropped.
  std::vector<KidSate> kept;
  kept.reserve(records.size());
  const size_t n = placeholders.size();
  for (size_t i = 0; i < n && i < records.size(); ++i) {
    const KidSate& r = records[i];
    Kid* model = catalogue ? catalogue->GetKidFromId(r.skinId) : nullptr;
    if (!model) {
      engine::Log::Error("KidGenerator: stored kid ", i, " names kid model ", r.skinId, ", which does not exist; skipped");
      continue;
    }
    if (!map.GetSpotFromSave(r.spotId)) {
      engine::Log::Error("KidGenerator: stored kid ", i, " names spot ", r.spotId, ", which this map does not have (",
                         map._spots.size(), " spots); skipped");
      continue;
    }
    Kid* kid = PlaceKid(*model, *placeholders[i]);
    if (!kid) continue;
    kid->kidSate.spotId = r.spotId;
    kid->SetKid(r.haveBeenFound, /*restored=*/true);
    kid->kidSate.haveBeenFound = r.haveBeenFound;
    map.kidsInMap.emplace_back(kid);
    kept.push_back(r);
    if (r.haveBeenFound) engine().Destroy(&kid->object());
  }
  if (kept.empty()) return false;
  // Records beyond the placeholders are left as they were.
  for (size_t i = n; i < records.size(); ++i) kept.push_back(records[i]);
  map.KeepKidSates(std::move(kept));
  return true;
}

HS_REGISTER_COMPONENT(KidGenerator, 0)

}  // namespace game
