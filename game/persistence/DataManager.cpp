#include "game/persistence/DataManager.h"

#include "engine/core/Log.h"
#include "game/persistence/ISkinCatalogue.h"

#include <limits>
#include <string>

namespace game {

HS_REGISTER_COMPONENT(DataManager, -1)

int DataManager::GetLevel() const {
  const int level = GetInt(LEVEL, DEFAULT_LEVEL);
  if (level >= DEFAULT_LEVEL) return level;
  ReportBadValue(LEVEL, "level " + std::to_string(level) + " is below 1; level 1 is played");
  return DEFAULT_LEVEL;
}

int DataManager::NextLevel() {
  const int level = GetLevel();
  const int next = level < std::numeric_limits<int>::max() ? level + 1 : level;
  SetInt(LEVEL, next);
  return next;
}

std::vector<KidSate> DataManager::GetKidHuge() const {
  // The stored text is bounded before it is parsed: no map holds more kids than the bound,
  // and a record takes well under 64 characters.
  const auto refuse = [this] {
    ReportBadValue(KIDS_HUGE, "more than " + std::to_string(kMaxStoredKids) + " kids; the map starts fresh");
    return std::vector<KidSate>{};
  };
  // The limit is 256 * 64 = 16384 characters. The count is checked again after parsing, since very
  // short records could fit more than 256 into that text.
  if (GetString(KIDS_HUGE, "").size() > kMaxStoredKids * 64) return refuse();
  auto kids = GetObject<std::vector<KidSate>>(KIDS_HUGE, "{}");
  if (kids.size() > kMaxStoredKids) return refuse();
  return kids;
}

bool DataManager::IsUnlockSkin(std::string_view label) {
  // Written before the read, so a query for the first skin finds its flag at 1 even on a fresh
  // store.
  UnlockSkin(FirstSkinLabel());
  return GetInt(std::string(SKIN).append(label), 0) == 1;
}

void DataManager::ResetKidsHuge() {
  DeleteKey(KIDS_HUGE);
  SetForceMap(false);
}

std::string DataManager::FirstSkinLabel() const {
  const ISkinCatalogue* catalogue = RESOURCESMANAGER.As<ISkinCatalogue>();
  return catalogue ? catalogue->FirstSkinLabel() : std::string();
}

}  // namespace game
