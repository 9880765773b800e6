#pragma once
// A small random sequence for looks only (particles, confetti): effects draw from their own
// sequence so that showing one never moves the game's seeded draws (--seed), and the same
// effect on the same object looks the same in every run.
#include <cstdint>

namespace engine {

class VisualRandom {
public:
  explicit VisualRandom(uint32_t seed = 0x9e3779b9u) : state_(seed) {}
  // Mixes a value (an object's handle index) into the sequence.
  void Mix(uint32_t value) { state_ ^= value * 2654435761u; }
  // [0, 1)
  float Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
  }
  // [min, max)
  float Range(float min, float max) { return min + (max - min) * Next(); }

private:
  uint32_t state_;
};

}  // namespace engine
