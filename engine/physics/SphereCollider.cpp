/*
 * Describes a sphere by its unscaled radius; a changed radius is announced through ShapeChanged,
 * and shape() hands the current value on for sizing.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/core/Reflect.h"

namespace engine {

HS_REGISTER_COMPONENT(SphereCollider, 0)

void SphereCollider::Reflect(Reflector<SphereCollider>& r) {
  Collider::Reflect(r);
  r.Field("radius", &SphereCollider::radius_);
}

void SphereCollider::SetRadius(float radius) {
  if (radius_ == radius) return;
  radius_ = radius;
  ShapeChanged();
}

ColliderShape SphereCollider::shape() const { return {.kind = ColliderShape::Kind::Sphere, .radius = radius_}; }

}  // namespace engine
