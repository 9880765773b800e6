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

namespace {

Mat4 SliceViewProjection(const ViewSlice& s, float distance) {
  const float nearPlane = std::max(s.nearPlane, 1e-4f);
  const float farPlane = std::max(std::min(s.farPlane, distance), nearPlane + 1e-3f);
  return glm::perspectiveLH_NO(glm::radians(s.fieldOfView), s.aspect, nearPlane, farPlane) *
         glm::lookAtLH(s.position, s.position + s.forward, s.up);
}

}  // namespace

CasterVolume::CasterVolume(const ShadowView& view, const ViewSlice& slice, const Vec3& lightDirection, float distance,
                           float floor)
    : light_(view.viewProjection), slice_(SliceViewProjection(slice, distance)), direction_(glm::normalize(lightDirection)),
      centre_(view.centre), radius_(view.radius), floor_(floor) {}

bool CasterVolume::Sees(const Sphere& s) const {
  // The shadow's path down the light, cut to where it crosses the covered sphere (grown by
  // the caster's own radius): the slice lies inside that sphere.
  const Vec3 fromCentre = s.centre - centre_;
  const float along = glm::dot(fromCentre, direction_);
  const float reach = radius_ + s.radius;
  const float gap = along * along - (glm::dot(fromCentre, fromCentre) - reach * reach);
  if (gap < 0) return false;  // the path passes beside the sphere
  const float root = std::sqrt(gap);
  float leave = -along + root;
  // The whole caster is through the floor once its top is.
  if (direction_.y < -1e-3f) leave = std::min(leave, (s.centre.y + s.radius - floor_) / -direction_.y);
  const float enter = std::max(-along - root, 0.0f);
  if (leave < enter) return false;  // the sphere lies up the light from the caster, or under the floor
  // The swept sphere misses the slice when both ends of its path lie beyond one plane.
  const Vec3 first = s.centre + direction_ * enter, last = s.centre + direction_ * leave;
  for (const Vec4& p : slice_.planes)
    if (glm::dot(Vec3(p), first) + p.w < -s.radius && glm::dot(Vec3(p), last) + p.w < -s.radius) return false;
  // Last, as nearly everything of a map lies in the light's box.
  return light_.Sees(s);
}

}  // namespace engine::render_internal
