#pragma once
// Collision shapes sized from a collider's volume and its object's world scale. A shape is
// made once per collider and resized in place afterwards: a scale that changes every frame
// (a clip that breathes) then costs Bullet no new shape, compound or broadphase proxy.
#include "engine/core/Math.h"
#include "engine/physics/Collider.h"

#include <btBulletDynamicsCommon.h>

#include <memory>

namespace engine::bullet {

// Whether `shape` can take the collider's volume in place (same kind, same capsule axis).
bool ShapeFits(const btCollisionShape* shape, const ColliderShape& volume);

// A new shape for the volume, to be sized with SizeShape.
std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& volume);

// Gives a shape that fits `volume` its size at `scale` (box half extents and margin, sphere
// or capsule radius and length); returns the volume it encloses.
float SizeShape(btCollisionShape& shape, const ColliderShape& volume, const Vec3& scale);

}  // namespace engine::bullet
