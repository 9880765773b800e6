/*
 * Forwards static calls to the physics world of the current engine. Reads and queries look the
 * world up without creating it and answer with a default when there is none. The two setters go
 * through Of, which adds a missing world, so a value set before the first body or collider is
 * kept.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {
// Queries find no world before the first body or collider made one: nothing to hit then.
PhysicsWorld* World() {
  Engine* engine = Engine::TryGet();
  return engine ? PhysicsWorld::Find(*engine) : nullptr;
}
}  // namespace

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask,
                      RaycastHit& hit, QueryTriggers triggers) {
  PhysicsWorld* world = World();
  return world && world->Raycast(origin, direction, maxDistance, layerMask, hit, triggers);
}

size_t Physics::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask,
                           std::vector<RaycastHit>& hits, QueryTriggers triggers) {
  // Cleared before the lookup, so that old results do not survive when there is no world.
  hits.clear();
  PhysicsWorld* world = World();
  return world ? world->RaycastAll(origin, direction, maxDistance, layerMask, hits, triggers) : 0;
}

size_t Physics::OverlapSphere(const Vec3& center, float radius, uint32_t layerMask,
                              std::vector<Ref<Collider>>& colliders, QueryTriggers triggers) {
  colliders.clear();
  PhysicsWorld* world = World();
  return world ? world->OverlapSphere(center, radius, layerMask, colliders, triggers) : 0;
}

Vec3 Physics::gravity() {
  PhysicsWorld* world = World();
  // The same value a new world starts with, so the answer does not jump when one is created.
  return world ? world->gravity() : Vec3(0, -9.81f, 0);
}

void Physics::SetGravity(const Vec3& gravity) { PhysicsWorld::Of(Engine::Get()).SetGravity(gravity); }

bool Physics::queriesHitTriggers() {
  PhysicsWorld* world = World();
  return world && world->queriesHitTriggers();
}

void Physics::SetQueriesHitTriggers(bool hit) { PhysicsWorld::Of(Engine::Get()).SetQueriesHitTriggers(hit); }

}  // namespace engine
