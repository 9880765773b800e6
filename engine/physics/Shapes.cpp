/*
 * Makes and sizes the Bullet shapes for box, sphere and capsule volumes. MakeShape only picks the
 * class and gives it placeholder dimensions; SizeShape then sets the real ones, and can do so
 * again on the same shape whenever size or scale changes. ShapeFits tells whether that reuse is
 * possible. It must hold before SizeShape is called, whose casts are guarded by nothing but an
 * assert.
 */
#include "engine/physics/internal/Shapes.h"

#include "engine/physics/internal/WorldImpl.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine::bullet {

namespace {

constexpr float kMinExtent = 1e-3f;  // flat content boxes (a plane's collider) keep some thickness
constexpr float kPi = 3.14159265f;

// Clamping keeps the axis usable as a vector index (5 becomes 2). ShapeFits, MakeShape and
// SizeShape all go through here, so they agree on the class.
int CapsuleAxis(const ColliderShape& volume) { return std::clamp(volume.axis, 0, 2); }

// A capsule's margin is its whole radius and its dimensions are radius and half the
// length between the caps' centres; Bullet's own setMargin ignores the call for capsules.
void ResizeCapsule(btCapsuleShape& capsule, btScalar radius, btScalar cylinder) {
  btVector3 dimensions(radius, radius, radius);
  dimensions[capsule.getUpAxis()] = 0.5f * cylinder;
  capsule.setImplicitShapeDimensions(dimensions);
  capsule.btConvexInternalShape::setMargin(radius);
}

int ShapeTypeOf(ColliderShape::Kind kind) {
  switch (kind) {
    case ColliderShape::Kind::Box: return BOX_SHAPE_PROXYTYPE;
    case ColliderShape::Kind::Sphere: return SPHERE_SHAPE_PROXYTYPE;
    case ColliderShape::Kind::Capsule: return CAPSULE_SHAPE_PROXYTYPE;
  }
  return INVALID_SHAPE_PROXYTYPE;
}

}  // namespace

bool ShapeFits(const btCollisionShape* shape, const ColliderShape& volume) {
  if (!shape || shape->getShapeType() != ShapeTypeOf(volume.kind)) return false;
  // Bullet keeps a capsule's axis in its class.
  return volume.kind != ColliderShape::Kind::Capsule ||
         static_cast<const btCapsuleShape*>(shape)->getUpAxis() == CapsuleAxis(volume);
}

std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& volume) {
  switch (volume.kind) {
    case ColliderShape::Kind::Box: return std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f));
    case ColliderShape::Kind::Sphere: return std::make_unique<btSphereShape>(0.5f);
    case ColliderShape::Kind::Capsule:
      // The plain btCapsuleShape stands along Y, and the X and Z variants derive from it, so
      // SizeShape can cast any of the three to it.
      switch (CapsuleAxis(volume)) {
        case 0: return std::make_unique<btCapsuleShapeX>(0.5f, 1);
        case 1: return std::make_unique<btCapsuleShape>(0.5f, 1);
        default: return std::make_unique<btCapsuleShapeZ>(0.5f, 1);
      }
  }
  return nullptr;
}

float SizeShape(btCollisionShape& shape, const ColliderShape& s, const Vec3& scale) {
  assert(ShapeFits(&shape, s) && "SizeShape is given a shape of another kind");
  switch (s.kind) {
    case ColliderShape::Kind::Box: {
      // The absolute value keeps a mirrored object's extents positive. A flat 10 x 0 x 10 box at
      // scale 1 gets half extents (5, 0.001, 5) and so a margin of 0.0002.
      const Vec3 half = glm::max(glm::abs(s.size * scale) * 0.5f, Vec3(kMinExtent));
      // Bullet's margin lies inside the box; thin boxes get a thinner one.
      const float margin = std::min(0.04f, 0.2f * std::min({half.x, half.y, half.z}));
      auto& box = static_cast<btBoxShape&>(shape);
      // Bullet adds the margin back around the stored dimensions, so a half extent of 0.5 is kept
      // as 0.46 plus 0.04. The base class's setMargin is used next because the box's own would
      // adjust these dimensions a second time.
      box.setImplicitShapeDimensions(ToBt(half) - btVector3(margin, margin, margin));
      box.btConvexInternalShape::setMargin(margin);
      return 8 * half.x * half.y * half.z;
    }
    case ColliderShape::Kind::Sphere: {
      // A sphere cannot be stretched, so the largest axis counts: radius 0.5 at scale (1, 2, 3)
      // becomes 1.5.
      const float r = std::max(std::abs(s.radius) * std::max({scale.x, scale.y, scale.z}), kMinExtent);
      static_cast<btSphereShape&>(shape).setUnscaledRadius(r);
      return 4 * kPi / 3 * r * r * r;
    }
    case ColliderShape::Kind::Capsule: {
      const int axis = CapsuleAxis(s);
      const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
      const float r = std::max(std::abs(s.radius) * across, kMinExtent);
      // The height includes both caps: height 2 with radius 0.5 leaves a cylinder of 1. A height
      // below the diameter leaves 0, which makes the capsule a sphere.
      const float cylinder = std::max(std::abs(s.height) * scale[axis] - 2 * r, 0.0f);
      ResizeCapsule(static_cast<btCapsuleShape&>(shape), r, cylinder);
      return kPi * r * r * cylinder + 4 * kPi / 3 * r * r * r;
    }
  }
  return 0;
}

}  // namespace engine::bullet
