#pragma once
// A perspective camera. Pixels have their origin at the bottom-left of the screen;
// viewport points run from (0,0) at the bottom-left to (1,1) at the top-right. Looks along
// its object's +Z with +Y up (left-handed).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeInfo.h"
#include "engine/render/Ray.h"

#include <vector>

namespace engine {

template <class T> class Reflector;

class Camera final : public Component {
  HS_COMPONENT(Camera)
public:
  enum class ClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };
  static void Reflect(Reflector<Camera>& r);

  // The camera tagged "MainCamera" if one is enabled, else the first enabled camera;
  // nullptr when there is none.
  static Camera* Main();
  // Every enabled camera on an active object, in the order they were enabled.
  static const std::vector<Camera*>& AllCameras();

  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  ClearFlags clearFlags = ClearFlags::Skybox;
  Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
  // Cameras draw in increasing depth, each over the previous ones.
  float depth = 0;
  int cullingMask = -1;  // layer bits; -1: every layer

  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;
  Mat4 worldToCameraMatrix() const;
  Mat4 projectionMatrix() const;
  Mat4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }

  // From the near plane through the pixel.
  Ray ScreenPointToRay(const Vec2& pixel) const;
  Ray ViewportPointToRay(const Vec2& viewport) const;
  // x, y in pixels; z is the distance in front of the camera (negative behind it).
  Vec3 WorldToScreenPoint(const Vec3& world) const;
  Vec3 WorldToViewportPoint(const Vec3& world) const;
  // z (distance in front of the camera) passes through unchanged.
  Vec3 ScreenToViewportPoint(const Vec3& pixel) const;
  Vec3 ViewportToScreenPoint(const Vec3& viewport) const;
  Vec3 ScreenToWorldPoint(const Vec3& pixel) const;
  bool CullsLayer(int layer) const { return (static_cast<uint32_t>(cullingMask) >> layer & 1u) == 0; }

  void OnEnable() override;
  void OnDisable() override;
  ~Camera() override;
};

}  // namespace engine
