#include "engine/platform/Haptics.h"

#include "engine/core/Log.h"

#include <SDL.h>

#include <array>

namespace engine {
namespace {

struct Pattern {
  float strength;
  std::uint32_t milliseconds;
};
// Notifications are firmer and longer than selections; impacts grow from light to heavy.
constexpr std::array<Pattern, Haptics::kPresetCount> kPatterns{{
    {0.25f, 15},  // selection
    {0.6f, 60},   // success
    {0.7f, 90},   // warning
    {0.9f, 120},  // failure
    {0.35f, 20},  // light impact
    {0.6f, 30},   // medium impact
    {1.0f, 45},   // heavy impact
    {0.9f, 15},   // rigid impact
    {0.4f, 40},   // soft impact
}};

struct State {
  SDL_Haptic* device = nullptr;
  bool searched = false;
  bool reportedNone = false;
  std::uint64_t pulses = 0;
  int lastPreset = -1;
};
State& Current() {
  static State state;
  return state;
}

// The first haptic device that can rumble, opened once; nullptr when there is none.
SDL_Haptic* Device(State& s) {
  if (s.searched) return s.device;
  s.searched = true;
  if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return nullptr;
  for (int i = 0; i < SDL_NumHaptics() && !s.device; ++i) {
    SDL_Haptic* haptic = SDL_HapticOpen(i);
    if (!haptic) continue;
    if (SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0) s.device = haptic;
    else SDL_HapticClose(haptic);
  }
  if (!s.device) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
  return s.device;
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
  SDL_Haptic* device = Device(s);
  if (!device) {
    if (!s.reportedNone) Log::Info("[Haptics] no haptic device; pulses are counted only");
    s.reportedNone = true;
    return;
  }
  const Pattern& p = kPatterns[static_cast<size_t>(preset)];
  if (SDL_HapticRumblePlay(device, p.strength, p.milliseconds) != 0)
    Log::Warning("[Haptics] rumble failed: ", SDL_GetError());
}

std::uint64_t Haptics::pulseCount() { return Current().pulses; }
int Haptics::lastPreset() { return Current().lastPreset; }

void Haptics::Shutdown() {
  State& s = Current();
  if (s.device) {
    SDL_HapticClose(s.device);
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
  }
  s.device = nullptr;
  s.searched = false;
}

}  // namespace engine
