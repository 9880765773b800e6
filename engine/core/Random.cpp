#include "engine/core/Random.h"

namespace engine {

std::mt19937_64& Random::Engine() {
  static std::mt19937_64 generator{0x5eedULL};
  return generator;
}

void Random::Seed(uint64_t seed) { Engine().seed(seed); }

int Random::Range(int min, int max) {
  if (max <= min) return min;
  std::uniform_int_distribution<int> dist(min, max - 1);
  return dist(Engine());
}

float Random::Value() {
  // Divide by the largest draw so that both ends of [0, 1] can come out.
  constexpr double top = static_cast<double>(std::mt19937_64::max());
  return static_cast<float>(static_cast<double>(Engine()()) / top);
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

}  // namespace engine
