#pragma once
// The one seeded random source of the game (--seed). Integer draws take an inclusive lower
// and an exclusive upper bound; float draws are uniform over the closed range.
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
  static void Seed(uint64_t seed);
  // [min, max); returns min when the range is empty.
  static int Range(int min, int max);
  // [min, max]
  static float Range(float min, float max);
  // [0, 1]
  static float Value();

private:
  static std::mt19937_64& Engine();
};

}  // namespace engine
