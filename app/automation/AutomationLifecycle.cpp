// Commands that send the application to the background and bring it back, the way a phone
// does when the player switches apps and the window does when it loses focus: both end in
// Engine::SetPaused, which tells every component (OnApplicationPause) and every room
// (input lifts its fingers, audio pauses its device, the store writes, the ad network holds).
#include "app/automation/Automation.h"
#include "app/automation/AutomationArgs.h"

#include "engine/core/Engine.h"

namespace app {
namespace {

// The optional time away; nullopt with `error` set when it is unusable.
std::optional<double> AwaySeconds(const Json& c, std::string& error) {
  double seconds = 0;
  if (!ReadNumber(c, "seconds", seconds, error)) return std::nullopt;
  if (seconds < 0 || seconds > Automation::kMaxCommandSeconds) {
    error = "\"seconds\" must be between 0 and 3600";
    return std::nullopt;
  }
  return seconds;
}

// Back from the background; the first frame spans `away` seconds when the game was away
// that long with nothing running, as on a phone.
Json ComeBack(Automation& driver, double away) {
  driver.engine().SetPaused(false);
  driver.SetInBackground(false);
  Json out = Json::object();
  if (away > 0) {
    driver.host().TickFrameAfterAbsence(static_cast<float>(away));
    driver.TrackLog();
    out["frames"] = 1;
  } else {
    out["frames"] = 0;
  }
  Merge(out, driver.ClockMembers());
  out["background"] = false;
  return out;
}

// {"cmd":"background"}: paused until `foreground`; frames that run meanwhile run as a
// desktop window's do out of focus. With "seconds": N the game stays away N seconds with
// no frame running (a phone suspends it) and comes back on its own.
Json Background(Automation& driver, const Json& c) {
  std::string error;
  const std::optional<double> away = AwaySeconds(c, error);
  if (!away) return Automation::Error("background: " + error);
  if (driver.inBackground()) return Automation::Error("background: the game is in the background already");
  driver.engine().SetPaused(true);
  driver.SetInBackground(true);
  if (!c.contains("seconds")) {
    Json out = driver.ClockMembers();
    out["background"] = true;
    return out;
  }
  Json out = ComeBack(driver, *away);
  out["away"] = *away;
  return out;
}

// {"cmd":"foreground"}: back from `background`; with "seconds": N the first frame back
// spans N seconds away.
Json Foreground(Automation& driver, const Json& c) {
  std::string error;
  const std::optional<double> away = AwaySeconds(c, error);
  if (!away) return Automation::Error("foreground: " + error);
  if (!driver.inBackground()) return Automation::Error("foreground: the game is not in the background");
  return ComeBack(driver, *away);
}

[[maybe_unused]] const bool registered = Automation::RegisterModule(
    [](Automation& driver) {
      driver.AddCommand("background", Background);
      driver.AddCommand("foreground", Foreground);
    },
    0);

}  // namespace
}  // namespace app
