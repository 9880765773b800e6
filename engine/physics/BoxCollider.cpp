/*
 * Stores a box's size, exposes it to content and describes it as a ColliderShape.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/Reflect.h"

namespace engine {

HS_REGISTER_COMPONENT(BoxCollider, 0)

void BoxCollider::Reflect(Reflector<BoxCollider>& r) {
  Collider::Reflect(r);
  r.Field("size", &BoxCollider::size_);
}

void BoxCollider::SetSize(const Vec3& size) {
  // An unchanged size returns early, so ShapeChanged runs only for a real difference.
  if (size_ == size) return;
  size_ = size;
  ShapeChanged();
}

ColliderShape BoxCollider::shape() const { return {.kind = ColliderShape::Kind::Box, .size = size_}; }

}  // namespace engine
