/*
 * Stores a capsule's radius, height and axis, loads them from content and describes them as a
 * ColliderShape. Setters call ShapeChanged only when the value differs.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"

namespace engine {

HS_REGISTER_COMPONENT(CapsuleCollider, 0)

void CapsuleCollider::Reflect(Reflector<CapsuleCollider>& r) {
  Collider::Reflect(r);
  r.Field("radius", &CapsuleCollider::radius_);
  r.Field("height", &CapsuleCollider::height_);
  r.Field("direction", &CapsuleCollider::direction_);
}

void CapsuleCollider::Awake() {
  // Content may hold a number outside the enum: a direction of 3 is logged and becomes 1, the y
  // axis, so shape() passes on a valid axis from then on.
  if (direction_ < X || direction_ > Z) {
    Log::Error("CapsuleCollider on \"", object().Path(), "\": direction ", direction_,
               " is not 0 (x), 1 (y) or 2 (z); using 1 (y)");
    direction_ = Y;
  }
}

void CapsuleCollider::SetRadius(float radius) {
  if (radius_ == radius) return;
  radius_ = radius;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  if (height_ == height) return;
  height_ = height;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(Direction direction) {
  if (direction_ == direction) return;
  direction_ = direction;
  ShapeChanged();
}

ColliderShape CapsuleCollider::shape() const {
  return {.kind = ColliderShape::Kind::Capsule, .radius = radius_, .height = height_, .axis = direction_};
}

}  // namespace engine
