#pragma once
// The seeker's inventory of tools: one owned flag per tool, kept in memory only (nothing
// stores them). Offer panels set and clear the flags; the bonus behaviour reads them when
// a level starts. Reached as GAME.bonusManager.
#include "game/core/Bonus.h"
#include "game/core/QVBehaviour.h"

#include <array>

namespace game {

class BonusManager : public QVBehaviour {
  HS_COMPONENT(BonusManager)
public:
  using Bonus = game::Bonus;
  static constexpr int kCount = static_cast<int>(Bonus::Count);

  std::array<bool, kCount> _bonusList{};

  bool GetBonus(Bonus bonus) const;
  void SetBonus(Bonus bonus);
  void ResetBonuses();
  // Up to two owned tools in enumeration order: the first in `prevBonus`, the second in
  // `prevBonus2` (both left alone when there is none; the caller zeroes them). True when
  // at least one tool is owned.
  bool HasBonus(int& prevBonus, int& prevBonus2) const;

  static void Reflect(engine::Reflector<BonusManager>& r);
};

// The index of a tool in the inventory, or -1 for a value outside the enumeration.
int BonusIndex(Bonus bonus);
// "Compass", "Xray", "Dog", "Stick" ("None" and "?" for the others).
const char* BonusName(Bonus bonus);

}  // namespace game
