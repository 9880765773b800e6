/*
 * Turns a tool value into a live object. Awake indexes the configured entries by tool; LaunchBonus
 * looks the template up in that table, copies it into the level and schedules the copy's Use.
 * Awake must have run before the first launch, since an unfilled slot counts as a tool without a
 * template.
 */
#include "game/tools/BonusCreator.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/core/Game.h"
#include "game/core/IBonus.h"
#include "game/tools/BonusManager.h"

#include <algorithm>

namespace game {

void BonusCreator::Bonus::Reflect(engine::Reflector<Bonus>& r) {
  r.Field("_bonus", &Bonus::_bonus);
  r.Field("_template", &Bonus::_template);
}

void BonusCreator::Reflect(engine::Reflector<BonusCreator>& r) {
  QVBehaviour::Reflect(r);
  r.Field("_useDelay", &BonusCreator::_useDelay).Field("_bonuses", &BonusCreator::_bonuses);
}

void BonusCreator::Awake() {
  QVBehaviour::Awake();
  _bonusDic.fill(nullptr);
  for (const Bonus& entry : _bonuses) {
    const int i = BonusIndex(entry._bonus);
    if (i < 0) {
      engine::Log::Error("BonusCreator \"", object().name(), "\": an entry names no tool (", static_cast<int>(entry._bonus),
                         ")");
    } else if (_bonusDic[i]) {
      engine::Log::Error("BonusCreator \"", object().name(), "\": ", BonusName(entry._bonus),
                         " has two entries; the first is kept");
    } else {
      // The table points into _bonuses, so that vector must not grow or be reassigned after Awake,
      // or these pointers dangle.
      _bonusDic[i] = &entry;
    }
  }
}

// The creator's own delay is a ceiling: with _useDelay at 3.5, a request for 5 s waits 3.5 s and a
// request for 1 s waits 1 s.
float BonusCreator::UseDelay(float forceDelay) const { return std::min(forceDelay, _useDelay); }

void BonusCreator::LaunchBonus(game::Bonus bonus, float forceDelay) {
  const int i = BonusIndex(bonus);
  const Bonus* entry = i >= 0 ? _bonusDic[i] : nullptr;
  if (!entry || !entry->_template) {
    engine::Log::Error("BonusCreator: no template for the tool ", BonusName(bonus), "; it is not given");
    return;
  }
  engine::Object* parent = GAME && GAME->trash ? GAME->trash.get() : nullptr;
  engine::Object* copy =
      engine().Instantiate(*entry->_template.get(), {0, kDepth, 0}, engine::Quat(1, 0, 0, 0), parent);
  if (!copy) {
    engine::Log::Error("BonusCreator: the template of ", BonusName(bonus), " could not be copied");
    return;
  }
  // The timer holds a Ref because the copy can be destroyed during the wait.
  InvokeCallback(UseDelay(forceDelay), [tool = engine::Ref<engine::Object>(copy), bonus] {
    engine::Object* o = tool.get();
    if (!o) return;  // cleared with its map before it took effect
    // IBonus is an interface beside the component base, hence the cast. The first match is used
    // and later ones are ignored.
    for (auto& c : o->components())
      if (auto* use = dynamic_cast<IBonus*>(c.get())) {
        use->Use();
        return;
      }
    engine::Log::Error("BonusCreator: the object of ", BonusName(bonus), " has no tool to use");
  });
}

HS_REGISTER_COMPONENT(BonusCreator, 0)

}  // namespace game
