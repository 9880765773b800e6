// The game's command for the seeker's tools, for tests and testers: give hands a tool over
// the same road as the in-game menu's get-bonus button after its video. It sits beside the
// game queries (not among the Automation*.cpp families, which the driver's own tests build
// without the game).
#include "app/automation/Automation.h"
#include "app/automation/AutomationArgs.h"

#include "game/core/Bonus.h"
#include "game/core/Game.h"
#include "game/seeker/Player.h"
#include "game/tools/BonusBehaviour.h"
#include "game/tools/BonusManager.h"

#include <array>

namespace app {
namespace {

constexpr std::array kTools = {game::Bonus::Compass, game::Bonus::Xray, game::Bonus::Dog, game::Bonus::Stick};

Json Give(Automation& driver, const Json& c) {
  std::string name, error;
  if (!ReadString(c, "tool", name, error)) return Automation::Error(error);
  game::Bonus tool = game::Bonus::None;
  for (game::Bonus t : kTools)
    if (name == game::BonusName(t)) tool = t;
  if (tool == game::Bonus::None) return Automation::Error("give needs \"tool\": \"Compass\", \"Xray\", \"Dog\" or \"Stick\"");
  const game::Game* g = game::QVBehaviour::GAME.get();
  if (!g || g->state() != game::Game::States::Playing) return Automation::Error("give: the game is not playing a level");
  game::Player* player = game::QVBehaviour::PLAYER.get();
  game::BonusBehaviour* bonuses = player ? player->bonusBehaviour.get() : nullptr;
  if (!bonuses) return Automation::Error("give: the player has no bonus behaviour (PLAYER.bonusBehaviour)");
  bonuses->ForceBehaviour(tool, 0);
  driver.host().Acted(c);
  return Json{{"tool", name}};
}

[[maybe_unused]] const bool registered =
    Automation::RegisterModule([](Automation& driver) { driver.AddCommand("give", Give); }, 0);

}  // namespace
}  // namespace app
