#pragma once
// Short haptic pulses of the device: one of nine preset patterns (0 selection, 1 success,
// 2 warning, 3 failure, 4 light, 5 medium, 6 heavy, 7 rigid, 8 soft impact), played by the
// platform's haptics backend (on a desktop, the rumble of the first device that has one).
// Where none exists the pulse is logged once per run and counted, so the game behaves the
// same with or without a motor.
#include <cstdint>

namespace engine {

class Haptics {
public:
  static constexpr int kPresetCount = 9;

  // Plays `preset`; an unknown preset is logged and ignored.
  static void Play(int preset);
  // Pulses asked for since the start of the run (played or not), and the last preset.
  static std::uint64_t pulseCount();
  static int lastPreset();
  // Closes the device; the next pulse looks for one again.
  static void Shutdown();
};

}  // namespace engine
