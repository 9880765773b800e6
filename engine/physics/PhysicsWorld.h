#pragma once
// The engine's one physics world, shared by every loaded scene: bodies and colliders of all
// scenes meet in it. It advances on the fixed 0.02 s steps of game time (so it stands still
// at time scale 0), writes the poses of dynamic bodies back to their transforms and then
// delivers the trigger enters and exits of that step. Components add it to the engine on
// first use; the app may add it up front.
#include "engine/core/Math.h"
#include "engine/core/System.h"
#include "engine/physics/Physics.h"

#include <memory>

namespace engine {

class Engine;
class Rigidbody;
class Collider;

class PhysicsWorld final : public System {
public:
  PhysicsWorld();
  ~PhysicsWorld() override;

  // The engine's world, added on first use.
  static PhysicsWorld& Of(Engine& engine);
  static PhysicsWorld* Find(Engine& engine);

  void FixedStep(float dt) override;

  Vec3 gravity() const;
  void SetGravity(const Vec3& gravity);
  bool queriesHitTriggers() const { return queriesHitTriggers_; }
  void SetQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }

  // Objects in the simulation: one per body, one per static collider and per trigger.
  size_t bodyCount() const;

  bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask, RaycastHit& hit,
               QueryTriggers triggers);
  size_t RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask,
                    std::vector<RaycastHit>& hits, QueryTriggers triggers);
  size_t OverlapSphere(const Vec3& center, float radius, uint32_t layerMask, std::vector<Ref<Collider>>& colliders,
                       QueryTriggers triggers);

  struct Impl;

private:
  friend class Rigidbody;
  friend class Collider;
  void Add(Rigidbody& body);
  void Remove(Rigidbody& body);
  void Add(Collider& collider);
  void Remove(Collider& collider);
  void ShapeChanged(Collider& collider);
  void SettingsChanged(Rigidbody& body);

  std::unique_ptr<Impl> impl_;
  bool queriesHitTriggers_ = false;
};

}  // namespace engine
