#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/internal/Shapes.h"
#include "engine/physics/internal/WorldImpl.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {

using bullet::BodyProxy;
using bullet::ColliderProxy;
using bullet::ToBt;
using bullet::ToGlm;

namespace {

constexpr float kMinMass = 1e-3f;
constexpr btScalar kPoseEpsilon = 1e-5f;

// Drag slows a body by drag * dt of its velocity per step; Bullet's damping d keeps
// (1 - d)^dt of it. Steps are always the fixed 0.02 s.
btScalar DampingFor(float drag) {
  const float dt = Clock::kFixedDeltaTime;
  const float kept = 1.0f - std::max(drag, 0.0f) * dt;
  if (kept <= 0) return 1;
  return 1 - std::pow(kept, 1 / dt);
}

bool SamePose(const btTransform& a, const btTransform& b) {
  if ((a.getOrigin() - b.getOrigin()).length2() > kPoseEpsilon * kPoseEpsilon) return false;
  return std::abs(a.getRotation().dot(b.getRotation())) > 1 - kPoseEpsilon;
}

btTransform ColliderWorldPose(const Collider& c) {
  const Transform& t = c.transform();
  return ToBt(t.TransformPoint(c.center()), t.rotation());
}

btTransform ObjectWorldPose(const Transform& t) { return ToBt(t.position(), t.rotation()); }

bool IsTriggerObject(const btCollisionObject& o) {
  return (o.getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

template <class Proxy> void EraseSwap(std::vector<std::unique_ptr<Proxy>>& list, Proxy& proxy) {
  const size_t i = proxy.index;
  assert(i < list.size() && list[i].get() == &proxy && "proxy is not where its index says");
  if (i + 1 != list.size()) {
    list[i] = std::move(list.back());
    list[i]->index = i;
  }
  list.pop_back();
}

}  // namespace

// --- The Bullet side ------------------------------------------------------------------

PhysicsWorld::Impl::Impl() {
  world.setGravity(btVector3(0, -9.81f, 0));
  // Every pose change goes through Sync, which refreshes the boxes it moves.
  world.setForceUpdateAllAabbs(false);
  probe.setCollisionShape(&probeShape);
}

PhysicsWorld::Impl::~Impl() {
  // Components normally leave before the world goes; whatever is left is let go here.
  for (auto& c : colliders)
    if (c->object) world.removeCollisionObject(c->object.get());
  for (auto& b : bodies)
    if (b->inWorld) world.removeRigidBody(b->body.get());
}

void PhysicsWorld::Impl::WakeAround(const btVector3& aabbMin, const btVector3& aabbMax) {
  struct Waker : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
      if (auto* rb = btRigidBody::upcast(static_cast<btCollisionObject*>(proxy->m_clientObject)))
        if (!rb->isStaticOrKinematicObject()) rb->activate(true);
      return true;
    }
  } waker;
  const btVector3 slack(0.05f, 0.05f, 0.05f);
  broadphase.aabbTest(aabbMin - slack, aabbMax + slack, waker);
}

void PhysicsWorld::Impl::WakeAround(const btCollisionObject& object) {
  if (const btBroadphaseProxy* handle = object.getBroadphaseHandle()) WakeAround(handle->m_aabbMin, handle->m_aabbMax);
}

void PhysicsWorld::Impl::SizeShape(ColliderProxy& p, const Vec3& scale) {
  const Collider& c = *p.collider;
  const ColliderShape s = c.shape();
  if (!bullet::ShapeFits(p.shape.get(), s)) {
    // A shape of another kind: nothing in Bullet may keep the old one.
    if (p.body) DetachPart(p);
    RemoveStandalone(p);
    p.shape = bullet::MakeShape(s);
  } else if (p.object && IsTriggerObject(*p.object) != c.isTrigger()) {
    RemoveStandalone(p);  // added again with the other flags and groups
  }
  p.volume = bullet::SizeShape(*p.shape, s, scale);
  p.builtScale = scale;
  p.shapeDirty = false;
  if (p.body) {
    p.body->reshaped = true;
  } else if (p.object) {
    // The same object, a new size: only its box in the broadphase changes.
    btCollisionObject& o = *p.object;
    const bool solid = !c.isTrigger();
    if (solid) WakeAround(o);
    world.updateSingleAabb(&o);
    if (solid) WakeAround(o);
  }
}

void PhysicsWorld::Impl::AddStandalone(ColliderProxy& p) {
  const bool trigger = p.collider->isTrigger();
  p.object = std::make_unique<btCollisionObject>();
  btCollisionObject& o = *p.object;
  o.setCollisionShape(p.shape.get());
  o.setUserPointer(&p);
  o.setUserIndex(bullet::kColliderObject);
  o.setWorldTransform(ColliderWorldPose(*p.collider));
  int flags = o.getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT;
  if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  o.setCollisionFlags(flags);
  if (trigger) {
    world.addCollisionObject(&o, bullet::kTriggerGroup, 0);
    o.forceActivationState(DISABLE_SIMULATION);
  } else {
    world.addCollisionObject(&o, bullet::kStaticGroup, bullet::kDynamicGroup);
    o.forceActivationState(ISLAND_SLEEPING);
    WakeAround(o);
  }
}

void PhysicsWorld::Impl::RemoveStandalone(ColliderProxy& p) {
  if (!p.object) return;
  if (!p.collider->isTrigger()) WakeAround(*p.object);
  world.removeCollisionObject(p.object.get());
  p.object.reset();
}

void PhysicsWorld::Impl::MoveStandalone(ColliderProxy& p) {
  btCollisionObject& o = *p.object;
  const btTransform pose = ColliderWorldPose(*p.collider);
  if (SamePose(pose, o.getWorldTransform())) return;
  const bool solid = !p.collider->isTrigger();
  if (solid) WakeAround(o);  // what rested on it at its old place
  o.setWorldTransform(pose);
  world.updateSingleAabb(&o);
  if (solid) WakeAround(o);
}

void PhysicsWorld::Impl::AttachPart(ColliderProxy& p, BodyProxy& b) {
  RemoveStandalone(p);
  p.body = &b;
  b.parts.push_back(&p);
  b.rebuild = true;
}

void PhysicsWorld::Impl::DetachPart(ColliderProxy& p) {
  BodyProxy& b = *p.body;
  // Out of the compound at once, so Bullet never holds a shape that is about to go.
  if (b.compound) b.compound->removeChildShape(p.shape.get());
  std::erase(b.parts, &p);
  b.rebuild = true;
  p.body = nullptr;
}

void PhysicsWorld::Impl::RemoveBodyFromWorld(BodyProxy& b) {
  if (!b.inWorld) return;
  WakeAround(*b.body);
  world.removeRigidBody(b.body.get());
  b.inWorld = false;
}

void PhysicsWorld::Impl::CentreBody(BodyProxy& b) {
  // The volume-weighted centre of the parts, turned to the principal axes.
  btVector3 centre(0, 0, 0);
  float volume = 0;
  for (ColliderProxy* part : b.parts) {
    centre += part->partPose.getOrigin() * part->volume;
    volume += part->volume;
  }
  if (volume > 0) centre /= volume;
  b.principal = btTransform(ToBt(b.rigidbody->inertiaTensorRotation()), centre);
}

void PhysicsWorld::Impl::WeighBody(BodyProxy& b) {
  const Rigidbody& rb = *b.rigidbody;
  btRigidBody& body = *b.body;
  if (rb.isKinematic()) {
    body.setMassProps(0, btVector3(0, 0, 0));
  } else {
    const float mass = std::max(rb.mass(), kMinMass);
    btVector3 inertia(0, 0, 0);
    if (b.compound->getNumChildShapes() > 0) b.compound->calculateLocalInertia(mass, inertia);
    body.setMassProps(mass, inertia);
  }
  body.updateInertiaTensor();
}

void PhysicsWorld::Impl::Rebuild(BodyProxy& b) {
  const Rigidbody& rb = *b.rigidbody;
  btRigidBody& body = *b.body;
  RemoveBodyFromWorld(b);

  // 1. The body's frame and the compound of the parts in it.
  CentreBody(b);
  const btTransform toBody = b.principal.inverse();
  auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.parts.size()));
  for (ColliderProxy* part : b.parts) compound->addChildShape(toBody * part->partPose, part->shape.get());
  body.setCollisionShape(compound.get());
  b.compound = std::move(compound);

  // 2. Mass, kind and the settings of the component.
  const bool kinematic = rb.isKinematic();
  int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  body.setCollisionFlags(flags);
  WeighBody(b);
  body.setDamping(DampingFor(rb.drag()), DampingFor(rb.angularDrag()));
  const RotationLock lock = rb.freezeRotation();
  body.setAngularFactor(btVector3(lock.x ? 0 : 1, lock.y ? 0 : 1, lock.z ? 0 : 1));
  int bodyFlags = body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
  if (!rb.useGravity()) bodyFlags |= BT_DISABLE_WORLD_GRAVITY;
  body.setFlags(bodyFlags);

  // 3. Back into the world.
  if (kinematic) {
    world.addRigidBody(&body, bullet::kKinematicGroup, bullet::kDynamicGroup);
    body.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    world.addRigidBody(&body, bullet::kDynamicGroup,
                       bullet::kDynamicGroup | bullet::kStaticGroup | bullet::kKinematicGroup);
    body.forceActivationState(ACTIVE_TAG);
    body.setDeactivationTime(0);
  }
  body.setGravity(rb.useGravity() ? world.getGravity() : btVector3(0, 0, 0));
  b.inWorld = true;
  b.rebuild = false;
  b.reshaped = false;
  b.posesDirty = false;
}

void PhysicsWorld::Impl::Refit(BodyProxy& b) {
  // The same parts, moved within the body or resized: the compound is updated in place.
  if (b.reshaped) {
    WakeAround(*b.body);  // what rested on it before it shrank
    CentreBody(b);
  }
  const btTransform toBody = b.principal.inverse();
  for (int i = 0; i < static_cast<int>(b.parts.size()); ++i)
    b.compound->updateChildTransform(i, toBody * b.parts[i]->partPose, false);
  b.compound->recalculateLocalAabb();
  if (b.reshaped) WeighBody(b);
  b.reshaped = false;
  b.posesDirty = false;
  b.body->activate(true);
  world.updateSingleAabb(b.body.get());
}

void PhysicsWorld::Impl::PlaceBody(BodyProxy& b, bool rebuilt, bool refitted) {
  const Rigidbody& rb = *b.rigidbody;
  btRigidBody& body = *b.body;
  const Transform& t = rb.transform();
  const bool kinematic = rb.isKinematic();
  const uint64_t version = t.version();

  if (b.hasMovePosition || b.hasMoveRotation) {
    const btTransform target = ToBt(b.hasMovePosition ? b.movePosition : t.position(),
                                    b.hasMoveRotation ? b.moveRotation : t.rotation());
    b.hasMovePosition = b.hasMoveRotation = false;
    body.setWorldTransform(target * b.principal);
    if (kinematic) {
      b.writeMoveTarget = true;
      b.moveTarget = target;
    } else {
      body.setInterpolationWorldTransform(body.getWorldTransform());
    }
    if (rebuilt) body.setInterpolationWorldTransform(body.getWorldTransform());
    body.activate(true);
  } else if (rebuilt || refitted || version != b.syncedVersion) {
    const btTransform pose = ObjectWorldPose(t) * b.principal;
    if (!rebuilt && SamePose(pose, body.getWorldTransform())) {
      b.syncedVersion = version;
      return;
    }
    body.setWorldTransform(pose);
    // A kinematic body keeps its last pose as the start of this move, so Bullet gives it the
    // velocity that carries and pushes; anything else simply is at its new place.
    if (!kinematic || rebuilt) body.setInterpolationWorldTransform(pose);
    body.activate(true);
  } else {
    return;
  }
  b.syncedVersion = version;
  world.updateSingleAabb(&body);
}

void PhysicsWorld::Impl::Sync() {
  // 1. Colliders: which body each belongs to, its shape sized to the current scale, its pose.
  for (auto& owned : colliders) {
    ColliderProxy& p = *owned;
    const uint64_t version = p.transform->version();
    if (!p.attachDirty && !p.shapeDirty && version == p.syncedVersion) continue;
    Collider& c = *p.collider;

    BodyProxy* owner = nullptr;
    if (!c.isTrigger())
      if (Rigidbody* rb = c.attachedRigidbody()) owner = rb->proxy_;
    const bool reattached = p.body != owner;
    if (reattached && p.body) DetachPart(p);
    p.attachDirty = false;

    const Vec3 scale = glm::abs(c.transform().lossyScale());
    if (p.shapeDirty || glm::any(glm::notEqual(scale, p.builtScale))) SizeShape(p, scale);

    if (owner) {
      if (!p.body) AttachPart(p, *owner);
      const btTransform pose = ObjectWorldPose(owner->rigidbody->transform()).inverse() * ColliderWorldPose(c);
      if (!SamePose(pose, p.partPose)) {
        p.partPose = pose;
        owner->posesDirty = true;
      }
    } else if (!p.object) {
      AddStandalone(p);
    } else {
      MoveStandalone(p);
    }
    p.syncedVersion = version;
  }

  // 2. Bodies: rebuilt when their set of parts or their settings changed, refitted in place
  // when a part moved or was resized, then put where they should be.
  for (auto& owned : bodies) {
    BodyProxy& b = *owned;
    if (b.Settled()) continue;  // most bodies of a quiet world, between steps and queries alike
    const bool rebuilt = b.rebuild;
    const bool refitted = !rebuilt && (b.reshaped || b.posesDirty);
    if (rebuilt) Rebuild(b);
    else if (refitted) Refit(b);
    PlaceBody(b, rebuilt, refitted);
  }
}

void PhysicsWorld::Impl::RefreshVersions(BodyProxy& b) {
  // The pose written by the step is no move of the scene's making.
  b.syncedVersion = b.rigidbody->transform().version();
  for (ColliderProxy* part : b.parts) part->syncedVersion = part->collider->transform().version();
}

void PhysicsWorld::Impl::WriteBack() {
  for (auto& owned : bodies) {
    BodyProxy& b = *owned;
    if (!b.inWorld) continue;
    Transform& t = b.rigidbody->transform();
    if (b.rigidbody->isKinematic()) {
      if (!b.writeMoveTarget) continue;
      b.writeMoveTarget = false;
      t.SetPositionAndRotation(ToGlm(b.moveTarget.getOrigin()), ToGlm(b.moveTarget.getRotation()));
    } else {
      if (!b.body->isActive()) continue;
      const btTransform pose = b.body->getWorldTransform() * b.principal.inverse();
      t.SetPositionAndRotation(ToGlm(pose.getOrigin()), glm::normalize(ToGlm(pose.getRotation())));
    }
    RefreshVersions(b);
  }
}

// --- The system -----------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() {
  for (auto& c : impl_->colliders) c->collider->proxy_ = nullptr;
  for (auto& b : impl_->bodies) b->rigidbody->proxy_ = nullptr;
}

PhysicsWorld& PhysicsWorld::Of(Engine& engine) {
  if (PhysicsWorld* world = engine.GetSystem<PhysicsWorld>()) return *world;
  return engine.AddSystem(std::make_unique<PhysicsWorld>());
}

PhysicsWorld* PhysicsWorld::Find(Engine& engine) { return engine.GetSystem<PhysicsWorld>(); }

void PhysicsWorld::FixedStep(float dt) {
  Impl& w = *impl_;
  w.Sync();
  w.world.stepSimulation(dt, 0);
  w.WriteBack();
  w.Sync();  // triggers below moving bodies follow them before their overlaps are read
  w.triggers.Detect(w);
  w.triggers.Deliver();
}

Vec3 PhysicsWorld::gravity() const { return ToGlm(impl_->world.getGravity()); }

void PhysicsWorld::SetGravity(const Vec3& gravity) {
  impl_->world.setGravity(ToBt(gravity));
  for (auto& b : impl_->bodies) b->body->activate(true);
}

size_t PhysicsWorld::bodyCount() const { return static_cast<size_t>(impl_->world.getNumCollisionObjects()); }

void PhysicsWorld::Add(Rigidbody& rb) {
  assert(!rb.proxy_ && "Rigidbody added to the physics world twice");
  auto owned = std::make_unique<BodyProxy>();
  BodyProxy& b = *owned;
  b.rigidbody = &rb;
  b.transform = &rb.transform();
  b.index = impl_->bodies.size();
  b.compound = std::make_unique<btCompoundShape>(true, 0);
  btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, b.compound.get());
  b.body = std::make_unique<btRigidBody>(info);
  b.body->setUserPointer(&b);
  b.body->setUserIndex(bullet::kBodyObject);
  impl_->bodies.push_back(std::move(owned));
  rb.proxy_ = &b;
  // Colliders below now belong to this body (unless a nearer one holds them).
  for (Collider* c : rb.object().GetComponentsInChildren<Collider>(true))
    if (c->proxy_) c->proxy_->attachDirty = true;
}

void PhysicsWorld::Remove(Rigidbody& rb) {
  BodyProxy* b = rb.proxy_;
  if (!b) return;
  impl_->RemoveBodyFromWorld(*b);
  for (ColliderProxy* part : b->parts) {
    part->body = nullptr;
    part->attachDirty = true;
  }
  rb.proxy_ = nullptr;
  EraseSwap(impl_->bodies, *b);
}

void PhysicsWorld::Add(Collider& c) {
  assert(!c.proxy_ && "Collider added to the physics world twice");
  auto owned = std::make_unique<ColliderProxy>();
  owned->collider = &c;
  owned->transform = &c.transform();
  owned->index = impl_->colliders.size();
  c.proxy_ = owned.get();
  impl_->colliders.push_back(std::move(owned));
}

void PhysicsWorld::Remove(Collider& c) {
  ColliderProxy* p = c.proxy_;
  if (!p) return;
  if (p->body) impl_->DetachPart(*p);
  impl_->RemoveStandalone(*p);
  c.proxy_ = nullptr;
  EraseSwap(impl_->colliders, *p);
  // Last: the others' exit handlers may change the world again.
  impl_->triggers.Leaving(c);
}

void PhysicsWorld::ShapeChanged(Collider& c) {
  if (!c.proxy_) return;
  c.proxy_->shapeDirty = true;
  c.proxy_->attachDirty = true;
}

void PhysicsWorld::SettingsChanged(Rigidbody& rb) {
  if (rb.proxy_) rb.proxy_->rebuild = true;
}

}  // namespace engine
