/*
 * Turns a distance into a gain from 0 to 1, using inverse distance when there are no keys and
 * interpolating between keys otherwise.
 */
#include "engine/audio/Rolloff.h"

#include <algorithm>

namespace engine {

float RolloffGain(std::span<const Vec2> keys, float distance, float minDistance, float maxDistance) {
  maxDistance = std::max(maxDistance, 1e-3f);
  distance = std::max(distance, 0.0f);
  if (keys.empty()) {
    minDistance = std::clamp(minDistance, 0.0f, maxDistance);
    const float d = std::min(distance, maxDistance);
    if (d <= minDistance) return 1.0f;
    // Here d is above minDistance and so above zero. With minDistance 2, maxDistance 10 and
    // distance 40, d is 10 and the gain 0.2.
    return minDistance / d;
  }
  const float t = std::min(distance / maxDistance, 1.0f);
  float gain = keys.back().y;
  if (t <= keys.front().x) {
    gain = keys.front().y;
  } else {
    for (size_t i = 1; i < keys.size(); ++i) {
      if (t > keys[i].x) continue;
      const Vec2 a = keys[i - 1], b = keys[i];
      const float span = b.x - a.x;
      gain = span > 0 ? a.y + (b.y - a.y) * (t - a.x) / span : b.y;
      break;
    }
  }
  return std::clamp(gain, 0.0f, 1.0f);
}

}  // namespace engine
