/*
 * Builds view and projection matrices from a camera's transform and lens fields, and converts
 * points between world, viewport and pixel space. Nothing is cached: each conversion recomputes
 * its matrices, so changes to the transform, the fields or the Screen size show at once. Pixel
 * conversions go through viewport space. Enabled cameras sit in a shared live list, which Main
 * searches.
 */
#include "engine/render/Camera.h"

#include "engine/core/Object.h"
#include "engine/core/Reflect.h"
#include "engine/platform/Screen.h"
#include "engine/render/LiveList.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

HS_REGISTER_COMPONENT(Camera, 0)

void Camera::Reflect(Reflector<Camera>& r) {
  r.Field("fieldOfView", &Camera::fieldOfView);
  r.Field("nearClipPlane", &Camera::nearClipPlane);
  r.Field("farClipPlane", &Camera::farClipPlane);
  r.Field("clearFlags", &Camera::clearFlags);
  r.Field("backgroundColor", &Camera::backgroundColor);
  r.Field("depth", &Camera::depth);
  r.Field("cullingMask", &Camera::cullingMask);
}

const std::vector<Camera*>& Camera::AllCameras() { return render_internal::LiveList<Camera>(); }

Camera* Camera::Main() {
  const auto& all = AllCameras();
  for (Camera* c : all)
    if (c->object().CompareTag("MainCamera")) return c;
  return all.empty() ? nullptr : all.front();
}

void Camera::OnEnable() { render_internal::AddLive(this); }
void Camera::OnDisable() { render_internal::RemoveLive(this); }
// Removes the camera here as well, so the list keeps no pointer to a destroyed one.
Camera::~Camera() { render_internal::RemoveLive(this); }

int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

Mat4 Camera::worldToCameraMatrix() const {
  // Scale of the camera's object does not distort the view.
  return glm::inverse(math::Compose(transform().position(), transform().rotation(), Vec3(1)));
}

Mat4 Camera::projectionMatrix() const {
  // Keeps the planes usable: near is at least 0.0001 and far lies beyond it. Near 0.3 with far 0.1
  // gives a far plane of 1.3.
  const float nearPlane = nearClipPlane > 1e-4f ? nearClipPlane : 1e-4f;
  const float farPlane = farClipPlane > nearPlane ? farClipPlane : nearPlane + 1;
  return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect(), nearPlane, farPlane);
}

Ray Camera::ViewportPointToRay(const Vec2& viewport) const {
  const Mat4 inv = glm::inverse(viewProjectionMatrix());
  // Maps 0..1 to -1..1, so the centre (0.5, 0.5) becomes (0, 0). Depths -1 and 1 below are the
  // near and far planes, matching the _NO projection; dividing by w undoes the perspective.
  const Vec2 ndc = viewport * 2.0f - 1.0f;
  Vec4 nearPoint = inv * Vec4(ndc, -1, 1);
  Vec4 farPoint = inv * Vec4(ndc, 1, 1);
  nearPoint /= nearPoint.w;
  farPoint /= farPoint.w;
  return {Vec3(nearPoint), glm::normalize(Vec3(farPoint - nearPoint))};
}

Ray Camera::ScreenPointToRay(const Vec2& pixel) const {
  return ViewportPointToRay(Vec2(ScreenToViewportPoint(Vec3(pixel, 0))));
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
  const Vec4 view = worldToCameraMatrix() * Vec4(world, 1);
  const Vec4 clip = projectionMatrix() * view;
  // Avoids dividing by zero for points level with the camera. Behind it w is negative, which
  // mirrors x and y, so callers must check the sign of z.
  const float w = std::abs(clip.w) > 1e-9f ? clip.w : 1e-9f;
  return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, view.z};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vec3 Camera::ScreenToViewportPoint(const Vec3& pixel) const {
  return {pixel.x / static_cast<float>(pixelWidth()), pixel.y / static_cast<float>(pixelHeight()), pixel.z};
}

Vec3 Camera::ViewportToScreenPoint(const Vec3& viewport) const {
  return {viewport.x * static_cast<float>(pixelWidth()), viewport.y * static_cast<float>(pixelHeight()), viewport.z};
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& pixel) const {
  // A point `pixel.z` in front of the camera, along the ray through the pixel.
  const Ray ray = ScreenPointToRay(Vec2(pixel));
  const Vec3 forward = transform().forward();
  const float along = glm::dot(ray.direction, forward);
  const Vec3 eye = transform().position();
  // pixel.z is measured along forward, not along the ray. At 60 degrees off forward the dot
  // product is 0.5, so a z of 10 needs 20 units of ray.
  return eye + ray.direction * (pixel.z / (std::abs(along) > 1e-6f ? along : 1e-6f));
}

}  // namespace engine
