#pragma once
// Vector maths of the engine (glm) and the conventions the content relies on: left-handed,
// +X right, +Y up, +Z forward; Euler angles in degrees, applied Z, then X, then Y.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;
using Color = glm::vec4;

namespace math {

constexpr Vec3 kForward{0, 0, 1};
constexpr Vec3 kRight{1, 0, 0};
constexpr Vec3 kUp{0, 1, 0};

Quat FromEuler(const Vec3& degrees);
// Each angle in [0, 360).
Vec3 ToEuler(const Quat& rotation);
Quat LookRotation(const Vec3& forward, const Vec3& up = kUp);
Mat4 Compose(const Vec3& position, const Quat& rotation, const Vec3& scale);
float Lerp(float a, float b, float t);
float Clamp01(float v);
// Signed angle in degrees from a to b around axis (positive turns right about +Y).
float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis);
float Angle(const Vec3& from, const Vec3& to);
// Angle difference in (-180, 180].
float DeltaAngle(float current, float target);

}  // namespace math
}  // namespace engine
