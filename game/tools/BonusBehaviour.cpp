#include "game/tools/BonusBehaviour.h"

#include "engine/core/Log.h"
#include "game/tools/BonusCreator.h"
#include "game/tools/BonusManager.h"
#include "game/tools/BonusesCustom.h"

namespace game {

void BonusBehaviour::Reflect(engine::Reflector<BonusBehaviour>& r) {
  QVBehaviour::Reflect(r);
  r.Field("_bonusCreator", &BonusBehaviour::_bonusCreator)
      .Field("bonusesCustom", &BonusBehaviour::bonusesCustom)
      .Field("_compass", &BonusBehaviour::_compass)
      .Field("_xray", &BonusBehaviour::_xray)
      .Field("_dog", &BonusBehaviour::_dog)
      .Field("_stick", &BonusBehaviour::_stick);
}

void BonusBehaviour::Start() {
  Game* g = game();
  if (!g) return;
  // Remembered so that OnDestroy removes the listener from the same game it was added to, whatever
  // game() returns by then.
  subscribedTo_ = g;
  listener_ = g->onStateChange.AddListener(this, [this](Game::States s) { Launch(s); });
}

void BonusBehaviour::OnDestroy() {
  QVBehaviour::OnDestroy();
  if (Game* g = subscribedTo_.get()) g->onStateChange.RemoveListener(listener_);
}

void BonusBehaviour::Launch(Game::States states) {
  if (states != Game::States::Playing) {
    // The offer over the count belongs to the level: no other screen comes up under it.
    if (BonusesCustom* panel = bonusesCustom.get()) panel->object().SetActive(false);
    return;
  }
  SetBonusesBehaviours();
  // A player who starts without a tool gets a second chance over the count. One who has a
  // tool does not: that panel's reset would empty the inventory the tool came from.
  const bool owned = _compass || _xray || _dog || _stick;
  if (BonusesCustom* panel = bonusesCustom.get(); panel && !owned) panel->Init();
}

void BonusBehaviour::SetBonusesBehaviours() {
  const Game* g = game();
  const BonusManager* inventory = g ? g->bonusManager.get() : nullptr;
  // Without an inventory the flags keep the values of the previous level start.
  if (!inventory) return;
  _compass = inventory->GetBonus(Bonus::Compass);
  _xray = inventory->GetBonus(Bonus::Xray);
  _dog = inventory->GetBonus(Bonus::Dog);
  _stick = inventory->GetBonus(Bonus::Stick);
  // One tool is launched per level start: with Xray and Stick owned, Xray is given and Stick just
  // stays in the inventory.
  const Bonus first = _compass ? Bonus::Compass
                      : _xray  ? Bonus::Xray
                      : _dog   ? Bonus::Dog
                      : _stick ? Bonus::Stick
                               : Bonus::None;
  if (first != Bonus::None) ForceBehaviour(first, kLevelStartDelay);
}

void BonusBehaviour::ForceBehaviour(Bonus bonus, float delay) {
  BonusCreator* creator = _bonusCreator.get();
  if (!creator) {
    engine::Log::Error("BonusBehaviour: no bonus creator; ", BonusName(bonus), " is not given");
    return;
  }
  creator->LaunchBonus(bonus, delay);
}

HS_REGISTER_COMPONENT(BonusBehaviour, 0)

}  // namespace game
