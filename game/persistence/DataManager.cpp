#include "game/persistence/DataManager.h"

#include "game/level/ResourcesManager.h"

namespace game {

HS_REGISTER_COMPONENT(DataManager, -1)

int DataManager::NextLevel() {
  const int next = GetLevel() + 1;
  SetInt(LEVEL, next);
  return next;
}

bool DataManager::IsUnlockSkin(std::string_view label) {
  UnlockSkin(FirstSkinLabel());
  return GetInt(std::string(SKIN).append(label), 0) == 1;
}

void DataManager::ResetKidsHuge() {
  DeleteKey(KIDS_HUGE);
  SetForceMap(false);
}

std::string DataManager::FirstSkinLabel() const {
  const ResourcesManager* catalogue = resourcesManager();
  return catalogue ? catalogue->FirstSkinLabel() : std::string();
}

}  // namespace game
