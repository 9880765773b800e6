/*
 * Keeps a body's settings and passes requests on to its Bullet counterpart. The proxy is set only
 * while the body is in the physics world: settings can be stored at any time, but velocities,
 * forces and moves are dropped without it. A setter that sees a real change stores it and calls
 * SettingsChanged, which lets the world take it up. Velocities and forces act on the btRigidBody
 * directly, whereas MovePosition and MoveRotation only leave a request in the proxy for the next
 * step.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/physics/internal/WorldImpl.h"

#include <cassert>

namespace engine {

using bullet::ToBt;
using bullet::ToGlm;

HS_REGISTER_COMPONENT(Rigidbody, 0)

void RotationLock::Reflect(Reflector<RotationLock>& r) {
  r.Field("x", &RotationLock::x).Field("y", &RotationLock::y).Field("z", &RotationLock::z);
}

void Rigidbody::Reflect(Reflector<Rigidbody>& r) {
  r.Field("mass", &Rigidbody::mass_);
  r.Field("drag", &Rigidbody::drag_);
  r.Field("angularDrag", &Rigidbody::angularDrag_);
  r.Field("useGravity", &Rigidbody::useGravity_);
  r.Field("isKinematic", &Rigidbody::isKinematic_);
  r.Field("freezeRotation", &Rigidbody::freezeRotation_);
}

// OnDisable has to run first, because the proxy holds a raw pointer back to this body that would
// otherwise dangle.
Rigidbody::~Rigidbody() { assert(!proxy_ && "a body is destroyed while still in the physics world"); }

void Rigidbody::OnEnable() {
  // Reflect exposes the field directly, past the check in SetMass, so a zero or negative mass is
  // replaced here before the world sees it.
  if (mass_ <= 0) {
    Log::Warning("Rigidbody on \"", object().Path(), "\": mass ", mass_, " is not positive; using 1");
    mass_ = 1;
  }
  PhysicsWorld::Of(engine()).Add(*this);
}

void Rigidbody::OnDisable() {
  if (PhysicsWorld* world = PhysicsWorld::Find(engine())) world->Remove(*this);
}

void Rigidbody::SettingsChanged() {
  if (!proxy_) return;  // read afresh when the body joins the world
  if (PhysicsWorld* world = PhysicsWorld::Find(engine())) world->SettingsChanged(*this);
}

void Rigidbody::SetMass(float mass) {
  assert(mass > 0 && "a body's mass must be positive");
  // With asserts compiled out, a mass of zero or less is ignored and the old one stays.
  if (mass_ == mass || mass <= 0) return;
  mass_ = mass;
  SettingsChanged();
}

void Rigidbody::SetKinematic(bool kinematic) {
  if (isKinematic_ == kinematic) return;
  isKinematic_ = kinematic;
  SettingsChanged();
}

void Rigidbody::SetUseGravity(bool useGravity) {
  if (useGravity_ == useGravity) return;
  useGravity_ = useGravity;
  SettingsChanged();
}

void Rigidbody::SetDrag(float drag) {
  if (drag_ == drag) return;
  drag_ = drag;
  SettingsChanged();
}

void Rigidbody::SetAngularDrag(float angularDrag) {
  if (angularDrag_ == angularDrag) return;
  angularDrag_ = angularDrag;
  SettingsChanged();
}

void Rigidbody::SetFreezeRotation(RotationLock lock) {
  if (freezeRotation_.x == lock.x && freezeRotation_.y == lock.y && freezeRotation_.z == lock.z) return;
  freezeRotation_ = lock;
  SettingsChanged();
}

void Rigidbody::SetInertiaTensorRotation(const Quat& rotation) {
  // Callers may set it every step; only a real change rebuilds the body.
  if (std::abs(glm::dot(rotation, inertiaTensorRotation_)) > 1 - 1e-6f) return;
  inertiaTensorRotation_ = glm::normalize(rotation);
  SettingsChanged();
}

Vec3 Rigidbody::velocity() const { return proxy_ ? ToGlm(proxy_->body->getLinearVelocity()) : Vec3(0); }

void Rigidbody::SetVelocity(const Vec3& velocity) {
  if (!proxy_) return;
  proxy_->body->setLinearVelocity(ToBt(velocity));
  // Bullet does not move a sleeping body, so a non-zero velocity has to wake it; zero lets a
  // resting body sleep on.
  if (velocity != Vec3(0)) proxy_->body->activate(true);
}

Vec3 Rigidbody::angularVelocity() const { return proxy_ ? ToGlm(proxy_->body->getAngularVelocity()) : Vec3(0); }

void Rigidbody::SetAngularVelocity(const Vec3& velocity) {
  if (!proxy_) return;
  proxy_->body->setAngularVelocity(ToBt(velocity));
  if (velocity != Vec3(0)) proxy_->body->activate(true);
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
  if (!proxy_ || isKinematic_) return;
  btRigidBody& body = *proxy_->body;
  const float mass = std::max(mass_, 1e-3f);
  // With mass 2 and a vector of length 10, Force applies 10 and Acceleration 20 over the step,
  // while Impulse adds 5 to the velocity at once and VelocityChange adds 10.
  switch (mode) {
    case ForceMode::Force: body.applyCentralForce(ToBt(force)); break;
    case ForceMode::Acceleration: body.applyCentralForce(ToBt(force * mass)); break;
    case ForceMode::Impulse: body.setLinearVelocity(body.getLinearVelocity() + ToBt(force / mass)); break;
    case ForceMode::VelocityChange: body.setLinearVelocity(body.getLinearVelocity() + ToBt(force)); break;
  }
  body.activate(true);
}

void Rigidbody::MovePosition(const Vec3& position) {
  if (!proxy_) return;
  // Position and rotation have separate flags so that either can be asked for alone; a second call
  // before the step replaces the first.
  proxy_->hasMovePosition = true;
  proxy_->movePosition = position;
}

void Rigidbody::MoveRotation(const Quat& rotation) {
  if (!proxy_) return;
  proxy_->hasMoveRotation = true;
  proxy_->moveRotation = glm::normalize(rotation);
}

}  // namespace engine
