/*
 * Reads the numbered kid and skin models into two vectors on waking, then answers lookups from
 * them without loading again. A kid's position in its vector doubles as its identity, which is
 * what lets a stored record find its model later. Fresh kids come from a shared cursor that walks
 * the vector in a circle, while skins are matched by label against the stored selection.
 */
#include "game/level/ResourcesManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/core/QVBehaviour.h"
#include "game/level/Kid.h"
#include "game/level/Skin.h"
#include "game/persistence/DataManager.h"

namespace game {

int ResourcesManager::_kidId = 0;

void ResourcesManager::Reflect(engine::Reflector<ResourcesManager>& r) {
  AResourcesManager::Reflect(r);
  r.Field("fxPuff", &ResourcesManager::fxPuff).Required();
}

void ResourcesManager::Awake() {
  QVBehaviour::FillRegistry();
  _kids.clear();
  for (Kid* kid : LoadIterator<Kid>(KIDS_PATH, 0)) {
    const int index = static_cast<int>(_kids.size());
    if (kid->kidSate.skinId != index) {
      // A restored kid is fetched back by this number: the catalogue position wins.
      engine::Log::Error("ResourcesManager: ", KIDS_PATH, index, " carries skinId ", kid->kidSate.skinId,
                         "; it must equal its index, using ", index);
      kid->kidSate.skinId = index;
    }
    _kids.emplace_back(kid);
  }
  // Said once here; the maps then simply get no kid.
  const std::string next = KIDS_PATH + std::to_string(_kids.size());
  // The vector's size is the first number that did not load. With Kid0 to Kid4 loaded the test
  // looks for Kid6: if that exists, Kid5 is a gap and not the end of the catalogue.
  if (_kids.empty())
    engine::Log::Error("ResourcesManager: no kid model (", next, " is missing): the maps have no kids to hide");
  else if (engine().resources().Exists<engine::Template>(KIDS_PATH + std::to_string(_kids.size() + 1)))
    engine::Log::Error("ResourcesManager: kid model ", next, " is missing; the models after it are not loaded");
  skins.clear();
  for (Skin* skin : LoadIterator<Skin>(SKINS_PATH, 0)) skins.emplace_back(skin);
  _kidId = engine::Random::Range(0, static_cast<int>(_kids.size()));
}

Kid* ResourcesManager::GetKid() {
  if (_kids.empty()) return nullptr;  // reported once, when the catalogue was read
  const int count = static_cast<int>(_kids.size());
  // The cursor is static and can outlive the catalogue it was drawn for, so an index outside the
  // current one restarts at 0.
  if (_kidId < 0 || _kidId >= count) _kidId = 0;
  Kid* kid = _kids[_kidId].get();
  // With 3 models the cursor runs 0, 1, 2, 0, so no model comes up again until the others have had
  // their turn.
  _kidId = (_kidId + 1) % count;
  return kid;
}

Kid* ResourcesManager::GetKidFromId(int id) const {
  if (id < 0 || static_cast<size_t>(id) >= _kids.size()) return nullptr;
  return _kids[id].get();
}

Skin* ResourcesManager::GetSkin() const {
  if (skins.empty()) return nullptr;
  // Without a progress store there is no selection to compare, and the default skin is returned
  // with no warning.
  if (DataManager* data = QVBehaviour::DATAMANAGER.get()) {
    const std::string selected = data->GetSkin();
    for (auto& skin : skins)
      if (skin && skin->label == selected) return skin.get();
    // A skin taken out of the content: the default one is worn, said once a run.
    if (!unknownSkinLogged_) {
      unknownSkinLogged_ = true;
      engine::Log::Warning("ResourcesManager: the stored skin \"", selected, "\" is not in the catalogue; wearing \"",
                           skins.front() ? skins.front()->label : std::string(), "\"");
    }
  }
  return skins.front().get();
}

std::string ResourcesManager::FirstSkinLabel() const {
  return skins.empty() || !skins.front() ? std::string() : skins.front()->label;
}

HS_REGISTER_COMPONENT(ResourcesManager, -1)

}  // namespace game
