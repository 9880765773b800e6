/*
 * Computes a sky colour from the height of a view direction alone.
 */
#include "engine/render/SkyMaterial.h"

#include "engine/core/Reflect.h"

#include <cmath>

namespace engine {

HS_REGISTER_ASSET(SkyMaterial)

Color SkyMaterial::Sample(const Vec3& direction) const {
  const float len = glm::length(direction);
  const float y = len > 1e-6f ? direction.y / len : 0;
  // Direction (0, 3, 4) gives y 0.6; exponent 2 makes t 0.36.
  const float t = std::pow(std::abs(y), exponent > 0 ? exponent : 1);
  return glm::mix(horizonColor, y >= 0 ? topColor : bottomColor, t);
}

}  // namespace engine
