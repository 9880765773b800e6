#pragma once
// A simulated body. Its colliders are the ones on its object and below it (down to the next
// Rigidbody). A dynamic body moves under gravity, forces and contacts and writes its pose to
// its transform after each physics step; a kinematic body follows its transform (also when
// a moving parent carries it) or MovePosition/MoveRotation, and pushes dynamic bodies on its
// way. The body joins the physics world while enabled and active, and leaves it when
// disabled, deactivated or destroyed.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace bullet {
struct BodyProxy;
}
template <class T> class Reflector;

enum class ForceMode {
  Force,           // newtons, applied over the next physics step
  Acceleration,    // like Force, mass ignored
  Impulse,         // newton-seconds, at once
  VelocityChange,  // like Impulse, mass ignored
};

// Rotation axes (world) on which contacts and forces never turn the body.
struct RotationLock {
  bool x = false;
  bool y = false;
  bool z = false;
  static void Reflect(Reflector<RotationLock>& r);
};

class Rigidbody final : public Component {
  HS_COMPONENT(Rigidbody)
public:
  ~Rigidbody() override;

  float mass() const { return mass_; }
  void SetMass(float mass);
  bool isKinematic() const { return isKinematic_; }
  void SetKinematic(bool kinematic);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool useGravity);
  // Slowing of the linear and angular velocity, per second (0: none).
  float drag() const { return drag_; }
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float angularDrag);
  RotationLock freezeRotation() const { return freezeRotation_; }
  void SetFreezeRotation(RotationLock lock);

  // World space, units per second; zero while the body is not in the world.
  Vec3 velocity() const;
  void SetVelocity(const Vec3& velocity);
  // World space, radians per second.
  Vec3 angularVelocity() const;
  void SetAngularVelocity(const Vec3& velocity);
  // Orientation of the principal axes of inertia relative to the object.
  Quat inertiaTensorRotation() const { return inertiaTensorRotation_; }
  void SetInertiaTensorRotation(const Quat& rotation);

  // Ignored by kinematic bodies.
  void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  // The pose the body reaches at the next physics step (kinematic: moving, pushing what is
  // in the way; dynamic: a teleport).
  void MovePosition(const Vec3& position);
  void MoveRotation(const Quat& rotation);

  void OnEnable() override;
  void OnDisable() override;
  static void Reflect(Reflector<Rigidbody>& r);

private:
  friend class PhysicsWorld;
  friend struct PhysicsWorld::Impl;
  friend class Collider;
  void SettingsChanged();

  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  RotationLock freezeRotation_;
  Quat inertiaTensorRotation_{1, 0, 0, 0};
  bullet::BodyProxy* proxy_ = nullptr;  // set while the body is in the world
};

}  // namespace engine
