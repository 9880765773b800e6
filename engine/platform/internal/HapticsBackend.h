#pragma once
// What engine::Haptics asks of the device's motor: one of its preset pulses (the indices of
// Haptics.h). A phone maps them to the system's own feedback styles; a desktop plays them
// as rumbles of a strength and a length.
#include <memory>
#include <string>

namespace engine::platform_internal {

class HapticsBackend {
public:
  virtual ~HapticsBackend() = default;
  // Whether there is a motor to play on (a backend may look for one the first time).
  virtual bool available() = 0;
  // Plays a valid preset; false with the reason when the motor refused.
  virtual bool Play(int preset, std::string& error) = 0;
};

// SDL2's haptic API on the first device that can rumble (a gamepad's counts).
std::unique_ptr<HapticsBackend> MakeSdlHaptics();

}  // namespace engine::platform_internal
