// The game's command for the lose menu: a level has no losing condition, so no play ever
// reaches the Lose state; testers and the screenshot gallery reach it with `lose`, which
// ends the level in play through the state machine as a losing condition would.
#include "app/automation/Automation.h"

#include "game/core/Game.h"

namespace app {
namespace {

Json Lose(Automation& driver, const Json& c) {
  game::Game* g = game::QVBehaviour::GAME.get();
  if (!g || g->state() != game::Game::States::Playing) return Automation::Error("lose: the game is not playing a level");
  g->SetState(game::Game::States::Lose);
  driver.host().Acted(c);
  return Json{{"state", "Lose"}};
}

[[maybe_unused]] const bool registered =
    Automation::RegisterModule([](Automation& driver) { driver.AddCommand("lose", Lose); }, 0);

}  // namespace
}  // namespace app
