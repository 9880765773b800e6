// Commands that let time pass: advance (a number of seconds or frames) and clock.
#include "app/automation/Automation.h"
#include "app/automation/AutomationArgs.h"

#include "engine/core/Engine.h"

namespace app {
namespace {

Json Clock(Automation& driver, const Json&) {
  Json out = driver.ClockMembers();
  out["frameSeconds"] = Seconds(driver.host().frameSeconds());
  return out;
}

// The frames an advance command asks for; error text when it asks badly.
std::optional<uint64_t> FramesToAdvance(const Automation& driver, const Json& c, std::string& error) {
  if (c.contains("frames") && c.contains("seconds")) error = "advance takes seconds or frames, not both";
  else if (!c.contains("frames") && !c.contains("seconds")) error = "advance needs \"seconds\" or \"frames\"";
  if (!error.empty()) return std::nullopt;
  if (c.contains("frames")) {
    const std::optional<uint64_t> n = Count(c["frames"]);
    if (!n) error = "\"frames\" must be a whole number >= 0";
    return n;
  }
  double seconds = 0;
  if (!ReadNumber(c, "seconds", seconds, error)) return std::nullopt;
  if (seconds < 0) error = "\"seconds\" must be >= 0";
  else if (seconds > Automation::kMaxCommandSeconds) error = "advance runs at most 3600 s per command";
  if (!error.empty()) return std::nullopt;
  return driver.FramesFor(seconds);
}

Json Advance(Automation& driver, const Json& c) {
  std::string error;
  const std::optional<uint64_t> frames = FramesToAdvance(driver, c, error);
  if (!frames) return Automation::Error(error);
  if (*frames > driver.MaxFrames())
    return Automation::Error("advance runs at most " + std::to_string(driver.MaxFrames()) + " frames per command");

  uint64_t ran = 0;
  engine::Engine& engine = driver.engine();
  while (ran < *frames && !engine.quitRequested()) {
    driver.Frame();
    ++ran;
  }
  Json out = {{"frames", ran}};
  Merge(out, driver.ClockMembers());
  if (engine.quitRequested()) out["quitRequested"] = true;
  return out;
}

[[maybe_unused]] const bool registered = Automation::RegisterModule(
    [](Automation& driver) {
      driver.AddCommand("advance", Advance);
      driver.AddCommand("clock", Clock);
    },
    0);

}  // namespace
}  // namespace app
