// Haptic pulses as SDL2 rumbles on the first device that has one.
#include "engine/platform/Haptics.h"
#include "engine/platform/internal/HapticsBackend.h"

#include <SDL.h>

#include <array>
#include <cstdint>

namespace engine::platform_internal {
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

class SdlHaptics final : public HapticsBackend {
public:
  ~SdlHaptics() override {
    if (!device_) return;
    SDL_HapticClose(device_);
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
  }

  bool available() override { return Device() != nullptr; }

  bool Play(int preset, std::string& error) override {
    SDL_Haptic* device = Device();
    if (!device) {
      error = "no haptic device";
      return false;
    }
    const Pattern& p = kPatterns[static_cast<size_t>(preset)];
    if (SDL_HapticRumblePlay(device, p.strength, p.milliseconds) == 0) return true;
    error = SDL_GetError();
    return false;
  }

private:
  // The first haptic device that can rumble, opened once; nullptr when there is none.
  SDL_Haptic* Device() {
    if (searched_) return device_;
    searched_ = true;
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return nullptr;
    for (int i = 0; i < SDL_NumHaptics() && !device_; ++i) {
      SDL_Haptic* haptic = SDL_HapticOpen(i);
      if (!haptic) continue;
      if (SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0) device_ = haptic;
      else SDL_HapticClose(haptic);
    }
    if (!device_) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    return device_;
  }

  SDL_Haptic* device_ = nullptr;
  bool searched_ = false;
};

}  // namespace

std::unique_ptr<HapticsBackend> MakeSdlHaptics() { return std::make_unique<SdlHaptics>(); }

}  // namespace engine::platform_internal
