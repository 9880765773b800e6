#pragma once
// Queries against the engine's physics world: ray casts and overlaps. Layer masks are bits
// of engine::Layers (a collider's layer is its object's layer). Disabled colliders are not
// in the world; triggers are skipped unless the query or the global setting asks for them.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <vector>

namespace engine {

class Collider;
class Object;
class Rigidbody;

struct RaycastHit {
  Vec3 point{0, 0, 0};
  Vec3 normal{0, 0, 0};  // unit length, facing the ray
  float distance = 0;
  Ref<Collider> collider;
  Ref<Object> object;        // the collider's object
  Ref<Rigidbody> rigidbody;  // the body the collider belongs to, if any
};

enum class QueryTriggers { UseGlobal, Ignore, Collide };

class Physics {
public:
  static constexpr uint32_t kAllLayers = 0xffffffffu;

  // The nearest hit within maxDistance along direction (need not be unit length).
  static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask,
                      RaycastHit& hit, QueryTriggers triggers = QueryTriggers::UseGlobal);
  // Every collider the ray crosses, nearest first; `hits` is cleared first. Returns the count.
  static size_t RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask,
                           std::vector<RaycastHit>& hits, QueryTriggers triggers = QueryTriggers::UseGlobal);
  // Colliders touching or inside the sphere; `colliders` is cleared first. Returns the count.
  static size_t OverlapSphere(const Vec3& center, float radius, uint32_t layerMask, std::vector<Ref<Collider>>& colliders,
                              QueryTriggers triggers = QueryTriggers::UseGlobal);

  static Vec3 gravity();
  static void SetGravity(const Vec3& gravity);
  // Whether queries with QueryTriggers::UseGlobal see triggers (default false).
  static bool queriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);
};

}  // namespace engine
