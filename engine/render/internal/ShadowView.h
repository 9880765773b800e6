#pragma once
// The main directional light's view for its shadow map, fitted to what a camera sees up to
// a distance: an orthographic box round the sphere that holds that slice of the camera's
// view, looking along the light. The sphere's size depends only on the camera's lens, so
// turning the camera leaves it as it is, and its centre is snapped to whole texels of the
// map in the light's own frame, so walking slides the map by whole texels: shadow edges
// stay still instead of crawling as the seeker moves.
#include "engine/core/Math.h"

namespace engine::render_internal {

// What the fit needs of a camera.
struct ViewSlice {
  Vec3 position;
  Vec3 forward;
  float fieldOfView;  // vertical, degrees
  float aspect;
  float nearPlane;
  float farPlane;
};

struct ShadowView {
  Mat4 viewProjection{1};  // world to the light's clip space
  Vec3 centre{0};          // of the sphere the map covers
  float radius = 0;
  float texelSize = 0;     // one texel of the map, in world units
};

// How far towards the light, beyond the covered sphere, casters are still drawn into the
// map: walls and roofs well outside the view still throw their shadows into it.
constexpr float kCasterReach = 40.0f;

// `lightDirection` is where the light travels (need not be unit length); `distance` caps the
// slice's far end at the camera's far plane.
ShadowView FitShadowView(const ViewSlice& slice, const Vec3& lightDirection, float distance, int resolution);

}  // namespace engine::render_internal
