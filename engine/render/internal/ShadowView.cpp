#include "engine/render/internal/ShadowView.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace engine::render_internal {
namespace {

// The light's frame: a rotation only, so whole texels in it are whole texels in the world.
Mat4 LightFrame(const Vec3& direction) {
  const Vec3 up = std::abs(direction.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
  return glm::lookAtLH(Vec3(0), direction, up);
}

}  // namespace

ShadowView FitShadowView(const ViewSlice& s, const Vec3& lightDirection, float distance, int resolution) {
  const float nearPlane = std::max(s.nearPlane, 1e-4f);
  const float farPlane = std::max(std::min(s.farPlane, distance), nearPlane + 1e-3f);
  // The smallest sphere round the slice [near, far] of the view, centred on its axis.
  const float tanY = std::tan(glm::radians(s.fieldOfView) * 0.5f), tanX = tanY * s.aspect;
  const float spread = tanX * tanX + tanY * tanY;  // corner distance off the axis, per unit of depth, squared
  const float along = std::min((farPlane + nearPlane) * (1 + spread) * 0.5f, farPlane);
  const float radius = std::sqrt(farPlane * farPlane * spread + (farPlane - along) * (farPlane - along));

  ShadowView v;
  v.centre = s.position + glm::normalize(s.forward) * along;
  v.radius = radius;
  v.texelSize = 2 * radius / static_cast<float>(std::max(resolution, 1));
  const Mat4 frame = LightFrame(glm::normalize(lightDirection));
  Vec3 c = Vec3(frame * Vec4(v.centre, 1));
  c.x = std::floor(c.x / v.texelSize) * v.texelSize;
  c.y = std::floor(c.y / v.texelSize) * v.texelSize;
  const Mat4 box = glm::orthoLH_NO(c.x - radius, c.x + radius, c.y - radius, c.y + radius, c.z - radius - kCasterReach,
                                   c.z + radius);
  v.viewProjection = box * frame;
  return v;
}

}  // namespace engine::render_internal
