// The bot's hunt as a command: during play, {"cmd":"seek","kids":1,"timeout":120} walks to
// the nearest hidden kids and taps them, touches only, until that many more have been found
// (the slate is left open on the last find; menus stay the caller's). Answers
// {"ok":true,"found":1,"kidsFound":3,"frames":412} or an error saying why the kids could not
// be reached.
#include "app/automation/Automation.h"
#include "app/autoplay/Autoplay.h"

#include "game/core/Game.h"

namespace app {
namespace {

Json Seek(Automation& driver, const Json& c) {
  const int kids = c.contains("kids") && c["kids"].is_number_integer() ? c["kids"].get<int>() : 1;
  const double timeout = c.contains("timeout") && c["timeout"].is_number() ? c["timeout"].get<double>() : 120.0;
  if (kids < 1) return Automation::Error("seek: \"kids\" must be at least 1");
  if (!(timeout > 0 && timeout <= Automation::kMaxCommandSeconds))
    return Automation::Error("seek: \"timeout\" must be within (0, 3600] seconds");
  const game::Game* g = game::Game::GAME.get();
  if (!g || g->state() != game::Game::States::Playing) return Automation::Error("seek: the game is not playing a level");

  const HuntOutcome hunt = Hunt(driver.host(), kids, static_cast<float>(timeout));
  if (!hunt.ok) {
    Json error = Automation::Error("seek: " + hunt.failure);
    error["frames"] = hunt.frames;
    return error;
  }
  return Json{{"found", hunt.found}, {"kidsFound", hunt.kidsFound}, {"frames", hunt.frames}};
}

[[maybe_unused]] const bool registered =
    Automation::RegisterModule([](Automation& driver) { driver.AddCommand("seek", Seek); }, 0);

}  // namespace
}  // namespace app
