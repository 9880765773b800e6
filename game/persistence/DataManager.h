#pragma once
// The game's progress store: the level counter, the selected and unlocked hand skins and
// the map in progress (which map, whether the player chose it, and each kid's hiding spot
// and whether it was found). Registry slot DATAMANAGER.
#include "game/core/IProgress.h"
#include "game/persistence/ADataManager.h"
#include "game/persistence/KidSate.h"

#include <string>
#include <vector>

namespace game {

class DataManager final : public ADataManager, public IProgress {
  HS_COMPONENT(DataManager)
public:
  static constexpr const char* LEVEL = "LEVEL";
  static constexpr const char* SKIN = "SKIN";
  static constexpr const char* KIDS_HUGE = "KIDS_HUGE";
  static constexpr const char* MAP_ID = "MAP_ID";
  static constexpr const char* FORCE_MAP = "FORCE_MAP";
  static constexpr const char* NIGHT = "NIGHT";
  static constexpr int DEFAULT_LEVEL = 1;

  DataManager() : ADataManager("", 1) {}

  // At least 1: a stored level below 1 (edited by hand) reads as 1.
  int GetLevel() const override;
  // The only operation that changes the level: stores and returns the next one. The counter
  // stops at the largest level rather than wrapping round.
  int NextLevel() override;

  // The selected skin's label; the catalogue's first skin when none was chosen.
  std::string GetSkin() const { return GetString(SKIN, FirstSkinLabel()); }
  void SetSkin(std::string_view label) { SetString(SKIN, label); }
  void UnlockSkin(std::string_view label) { SetInt(std::string(SKIN).append(label), 1); }
  // The first skin is always unlocked (its flag is written here).
  bool IsUnlockSkin(std::string_view label);

  // True when kid records of a map in progress are stored (an empty list counts as none).
  bool HasKidHugeKey() const override { return HasKey(KIDS_HUGE) && !GetKidHuge().empty(); }
  // A stored list longer than any map holds is refused (logged once): the map starts fresh.
  static constexpr size_t kMaxStoredKids = 256;
  std::vector<KidSate> GetKidHuge() const;
  void SetKidHuge(const std::vector<KidSate>& kidSates) { SetObject(KIDS_HUGE, kidSates); }
  // Discards the map in progress; the map index stays.
  void ResetKidsHuge() override;

  int GetMapID() const override { return GetInt(MAP_ID, 0); }
  void SetMapID(int id) override { SetInt(MAP_ID, id); }
  bool IsForceMap() const override { return GetBool(FORCE_MAP, false); }
  void SetForceMap(bool value) override { SetBool(FORCE_MAP, value); }
  void SetNightMode(bool night) { SetBool(NIGHT, night); }

  static void Reflect(engine::Reflector<DataManager>& r) { ADataManager::Reflect(r); }

private:
  std::string FirstSkinLabel() const;
};

}  // namespace game
