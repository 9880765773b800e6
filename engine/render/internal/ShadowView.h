#pragma once
// The main directional light's view for its shadow map, fitted to what a camera sees up to
// a distance: an orthographic box round the sphere that holds that slice of the camera's
// view, looking along the light. The sphere's size depends only on the camera's lens, so
// turning the camera leaves it as it is, and its centre is snapped to whole texels of the
// map in the light's own frame, so walking slides the map by whole texels: shadow edges
// stay still instead of crawling as the seeker moves.
#include "engine/core/Math.h"
#include "engine/render/internal/CullingIndex.h"

namespace engine::render_internal {

// What the fit needs of a camera.
struct ViewSlice {
  Vec3 position;
  Vec3 forward;
  Vec3 up;
  float fieldOfView;  // vertical, degrees
  float aspect;
  float nearPlane;
  float farPlane;
  bool operator==(const ViewSlice&) const = default;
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

// What may throw a shadow the camera sees: a sphere in the light's box whose shadow, swept
// down the light through the covered sphere and no lower than `floor` (below which nothing
// receives it), crosses the camera's slice. A wall behind the seeker with the sun behind it
// casts; one behind the seeker with the sun ahead does not.
class CasterVolume {
public:
  CasterVolume(const ShadowView& view, const ViewSlice& slice, const Vec3& lightDirection, float distance, float floor);
  bool Sees(const Sphere& s) const;

private:
  Frustum light_;
  Frustum slice_;
  Vec3 direction_;  // unit
  Vec3 centre_;     // of the covered sphere
  float radius_;
  float floor_;
};

}  // namespace engine::render_internal
