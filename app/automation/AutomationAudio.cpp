// The audio command: what the audio device has started, so a test can hear silence.
#include "app/automation/Automation.h"
#include "app/automation/AutomationArgs.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

namespace app {
namespace {

Json Audio(Automation& driver, const Json&) {
  const engine::AudioSystem* audio = driver.engine().FindSystem<engine::AudioSystem>();
  if (!audio) return Automation::Error("the run has no audio room");
  return Json{{"voicesStarted", audio->voicesStarted()}, {"voicesInUse", audio->voicesInUse()}};
}

[[maybe_unused]] const bool registered =
    Automation::RegisterModule([](Automation& driver) { driver.AddCommand("audio", Audio); }, 0);

}  // namespace
}  // namespace app
