#include "engine/platform/Haptics.h"

#include "engine/core/Log.h"
#include "engine/platform/internal/Backends.h"

#include <memory>
#include <string>

namespace engine {
namespace {

struct State {
  std::unique_ptr<platform_internal::HapticsBackend> backend;  // made at the first pulse
  bool reportedNone = false;
  std::uint64_t pulses = 0;
  int lastPreset = -1;
};
State& Current() {
  static State state;
  return state;
}

}  // namespace

void Haptics::Play(int preset) {
  if (preset < 0 || preset >= kPresetCount) {
    Log::Warning("[Haptics] unknown preset ", preset);
    return;
  }
  State& s = Current();
  ++s.pulses;
  s.lastPreset = preset;
  if (!s.backend) s.backend = platform_internal::MakeHapticsBackend();
  if (!s.backend->available()) {
    if (!s.reportedNone) Log::Info("[Haptics] no haptic device; pulses are counted only");
    s.reportedNone = true;
    return;
  }
  std::string error;
  if (!s.backend->Play(preset, error)) Log::Warning("[Haptics] rumble failed: ", error);
}

std::uint64_t Haptics::pulseCount() { return Current().pulses; }
int Haptics::lastPreset() { return Current().lastPreset; }

void Haptics::Shutdown() { Current().backend.reset(); }

}  // namespace engine
