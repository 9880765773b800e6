#include "game/tools/PhysicBonus.h"

#include "engine/core/Engine.h"
#include "game/core/Game.h"
#include "game/tools/IBonusButton.h"

namespace game {
namespace {

IBonusButton* BonusButton() {
  const Game* g = QVBehaviour::GAME.get();
  return g ? g->menuGame.As<IBonusButton>() : nullptr;
}

}  // namespace

void PhysicBonus::Reflect(engine::Reflector<PhysicBonus>& r) {
  QVBehaviour::Reflect(r);
  r.Field("bonus", &PhysicBonus::bonus).Field("hint", &PhysicBonus::hint);
}

void PhysicBonus::OnTriggerEnter(engine::Component& other) {
  if (!other.object().CompareTag(kPlayerTag)) return;
  if (IBonusButton* button = BonusButton()) button->OfferPickup(*this);
  GiveHint(other.object());
}

void PhysicBonus::OnTriggerExit(engine::Component& other) {
  if (!other.object().CompareTag(kPlayerTag)) return;
  if (IBonusButton* button = BonusButton()) button->WithdrawPickup();
}

void PhysicBonus::GiveHint(const engine::Object& seeker) {
  const Game* g = game();
  if (_hintGiven || !hint || !g || g->state() != Game::States::Playing) return;
  // Set only after the checks above pass, so stepping in before play does not use up the hint.
  _hintGiven = true;
  engine().Instantiate(*hint.get(), seeker.transform().position(), engine::Quat(1, 0, 0, 0), g->trash.get());
}

HS_REGISTER_COMPONENT(PhysicBonus, 0)

}  // namespace game
