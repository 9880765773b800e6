/*
 * Links a pickup to the in-game menu: entering the trigger stores this pickup in the menu and
 * shows the get-bonus button, and leaving hides the button again. The hint is a separate, one-time
 * effect of entering.
 */
#include "game/tools/PhysicBonus.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "game/core/Game.h"
#include "game/menus/MenuGame.h"

namespace game {
namespace {

engine::Button* GetBonusButton() {
  Game* g = QVBehaviour::GAME.get();
  MenuGame* menu = g ? g->menuGame.get() : nullptr;
  return menu ? menu->bGetBonus.get() : nullptr;
}

}  // namespace

void PhysicBonus::Reflect(engine::Reflector<PhysicBonus>& r) {
  QVBehaviour::Reflect(r);
  r.Field("bonus", &PhysicBonus::bonus).Field("hint", &PhysicBonus::hint);
}

void PhysicBonus::OnTriggerEnter(engine::Component& other) {
  if (!other.object().CompareTag(kPlayerTag)) return;
  // Stored before the button shows, so the button already has this pickup behind it.
  if (Game* g = game(); g && g->menuGame) g->menuGame->bonus = this;
  if (engine::Button* button = GetBonusButton()) button->object().SetActive(true);
  GiveHint(other.object());
}

void PhysicBonus::OnTriggerExit(engine::Component& other) {
  if (!other.object().CompareTag(kPlayerTag)) return;
  if (engine::Button* button = GetBonusButton()) button->object().SetActive(false);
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
