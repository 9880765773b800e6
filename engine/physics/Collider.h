#pragma once
// Base of the collision shapes. A collider on an object with a Rigidbody, or below one, is
// a part of that body; a collider with no body above it is static (it still follows its
// transform when something moves it). The object's world scale applies to the shape.
//
// A trigger never pushes anything: it reports OnTriggerEnter/OnTriggerExit, once per pair,
// after the physics step, to the enabled components of both colliders' objects and of their
// bodies' objects. A pair needs a body on at least one side (a kinematic one will do); parts
// of one body never meet. A collider that leaves the world inside a volume (disabled,
// deactivated, destroyed) ends its pairs at once: the other side hears the exit, and on its
// own side the body's object does, and its own object too when only the collider was
// switched off.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace bullet {
struct ColliderProxy;
}
class Rigidbody;

// The collider's volume in its object's local space, before the object's world scale.
struct ColliderShape {
  enum class Kind { Box, Sphere, Capsule };
  Kind kind = Kind::Box;
  Vec3 size{1, 1, 1};  // box: full extents
  float radius = 0.5f;  // sphere, capsule
  float height = 2;     // capsule: end to end, caps included
  int axis = 1;         // capsule: 0 x, 1 y, 2 z
};

class Collider : public Component {
public:
  ~Collider() override;

  bool isTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger);
  // Offset of the volume from the object's origin, in its local space.
  const Vec3& center() const { return center_; }
  void SetCenter(const Vec3& center);

  // The enabled body this collider belongs to (on its object or the nearest one above).
  Rigidbody* attachedRigidbody() const;
  virtual ColliderShape shape() const = 0;

  void OnEnable() final;
  void OnDisable() final;

  template <class R> static void Reflect(R& r) {
    r.Field("isTrigger", &Collider::isTrigger_);
    r.Field("center", &Collider::center_);
  }

protected:
  // Subclasses call this when one of their dimensions changes.
  void ShapeChanged();

private:
  friend class PhysicsWorld;
  friend struct PhysicsWorld::Impl;
  bool isTrigger_ = false;
  Vec3 center_{0, 0, 0};
  bullet::ColliderProxy* proxy_ = nullptr;  // set while the collider is in the world
};

}  // namespace engine
