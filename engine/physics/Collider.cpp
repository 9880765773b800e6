/*
 * Keeps a collider in the physics world exactly while it is enabled, and passes changes of its
 * volume on as a flag that the world acts on at its next sync.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <cassert>

namespace engine {

Collider::~Collider() { assert(!proxy_ && "a collider is destroyed while still in the physics world"); }

void Collider::OnEnable() { PhysicsWorld::Of(engine()).Add(*this); }

void Collider::OnDisable() {
  // Find rather than Of, so that leaving never creates a world.
  if (PhysicsWorld* world = PhysicsWorld::Find(engine())) world->Remove(*this);
}

void Collider::SetTrigger(bool trigger) {
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  ShapeChanged();
}

void Collider::SetCenter(const Vec3& center) {
  if (center_ == center) return;
  center_ = center;
  ShapeChanged();
}

void Collider::ShapeChanged() {
  if (!proxy_) return;  // read afresh when the collider joins the world
  if (PhysicsWorld* world = PhysicsWorld::Find(engine())) world->ShapeChanged(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
  // A Rigidbody without a proxy is not in the world, so it is passed over and the search goes on
  // through the parents.
  for (const Object* o = &object(); o; o = o->parent())
    if (Rigidbody* rb = o->GetComponent<Rigidbody>(); rb && rb->proxy_) return rb;
  return nullptr;
}

}  // namespace engine
