/*
 * Records which tools are owned as flags indexed by the tool's enum value. BonusIndex is the
 * bounds check shared with the creator: an out-of-range tool reads as not owned, and an attempt to
 * own it is logged and ignored.
 */
#include "game/tools/BonusManager.h"

#include "engine/core/Log.h"

namespace game {

int BonusIndex(Bonus bonus) {
  const int i = static_cast<int>(bonus);
  return i >= 0 && i < BonusManager::kCount ? i : -1;
}

const char* BonusName(Bonus bonus) {
  switch (bonus) {
    case Bonus::None: return "None";
    case Bonus::Compass: return "Compass";
    case Bonus::Xray: return "Xray";
    case Bonus::Dog: return "Dog";
    case Bonus::Stick: return "Stick";
    case Bonus::Count: break;
  }
  return "?";
}

bool BonusManager::GetBonus(Bonus bonus) const {
  const int i = BonusIndex(bonus);
  return i >= 0 && _bonusList[i];
}

void BonusManager::SetBonus(Bonus bonus) {
  const int i = BonusIndex(bonus);
  if (i < 0) {
    engine::Log::Error("BonusManager: no tool ", static_cast<int>(bonus), " to own");
    return;
  }
  _bonusList[i] = true;
}

void BonusManager::ResetBonuses() { _bonusList.fill(false); }

bool BonusManager::HasBonus(int& prevBonus, int& prevBonus2) const {
  // A zero in prevBonus stands for nothing found so far, so stale input would misplace the
  // results. Flags 1 and 3 give prevBonus 1 and prevBonus2 3.
  for (int i = 0; i < kCount; ++i) {
    if (!_bonusList[i]) continue;
    if (prevBonus == 0) {
      prevBonus = i;
    } else {
      prevBonus2 = i;
      return true;
    }
  }
  return prevBonus != 0;
}

void BonusManager::Reflect(engine::Reflector<BonusManager>& r) { QVBehaviour::Reflect(r); }

HS_REGISTER_COMPONENT(BonusManager, 0)

}  // namespace game
