#pragma once
// How loud a spatial sound is at a distance from the listener.
#include "engine/core/Math.h"

#include <span>

namespace engine {

// Gain 0..1 at `distance`. With keys, each key is (distance / maxDistance, gain), sorted by
// distance; the curve is linear between keys and flat before the first and after the last,
// so everything beyond maxDistance sounds as the curve does at 1. Without keys the gain is
// minDistance / distance (1 inside minDistance), held from maxDistance on.
float RolloffGain(std::span<const Vec2> keys, float distance, float minDistance, float maxDistance);

}  // namespace engine
