/*
 * Answers ray casts and sphere overlaps from Bullet's collision world. Each query turns down
 * unusable input, then calls Sync, so that transforms and shapes changed since the last step
 * count. A filter made from the layer mask and trigger mode goes to a collector, which maps
 * Bullet's callbacks back to colliders through ProxyOf. The parts of a body share one Bullet
 * object, so the filter has to be applied to the single part that was hit.
 */
#include "engine/physics/internal/WorldImpl.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

namespace engine {

using bullet::ColliderProxy;
using bullet::QueryFilter;
using bullet::ToBt;
using bullet::ToGlm;

namespace {

// Far enough for any map; Bullet needs a finite ray.
constexpr float kLongestRay = 1e5f;

struct RayHitRecord {
  ColliderProxy* proxy = nullptr;
  btScalar fraction = 1;
  btVector3 normal{0, 0, 0};
};

// Gathers the ray's hits on accepted colliders: all of them, or only the nearest.
struct RayCollector : btCollisionWorld::RayResultCallback {
  RayCollector(const QueryFilter& f, std::vector<RayHitRecord>* everyHit) : filter(f), all(everyHit) {
    // GJK finds the surface of small shapes more exactly than the default caster.
    m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  }

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    // A body's parts are filtered one by one below.
    if (object->getUserIndex() == bullet::kBodyObject) return true;
    const ColliderProxy* p = bullet::ProxyOf(object, -1);
    return p && filter.Accepts(*p);
  }

  // The nearest-hit mode shrinks m_closestHitFraction as it goes: hits at 0.6, 0.3 and 0.5 leave
  // 0.3. When gathering all hits the fraction stays at 1, so nothing farther is cut off. A
  // rejected part leaves it alone too, and so cannot hide an accepted collider behind it.
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    // For a compound shape Bullet passes the index of the child in m_triangleIndex.
    const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    ColliderProxy* p = bullet::ProxyOf(r.m_collisionObject, child);
    if (!p || !filter.Accepts(*p)) return m_closestHitFraction;
    const btVector3 normal =
        normalInWorldSpace ? r.m_hitNormalLocal : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    if (all) {
      all->push_back({p, r.m_hitFraction, normal});
      return m_closestHitFraction;
    }
    if (r.m_hitFraction < m_closestHitFraction) {
      m_closestHitFraction = r.m_hitFraction;
      m_collisionObject = r.m_collisionObject;
      nearest = {p, r.m_hitFraction, normal};
    }
    return m_closestHitFraction;
  }

  const QueryFilter& filter;
  std::vector<RayHitRecord>* all;
  RayHitRecord nearest;
};

// Colliders touching the probe, each once, in the order found.
struct OverlapCollector : btCollisionWorld::ContactResultCallback {
  OverlapCollector(const QueryFilter& f, const btCollisionObject& probeObject, std::vector<Ref<Collider>>& out)
      : filter(f), probe(probeObject), found(out) {}

  // Replaces Bullet's group and mask test, which knows nothing of layers; addSingleResult does the
  // filtering.
  bool needsCollision(btBroadphaseProxy*) const override { return true; }

  btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper* w1, int, int) override {
    // The probe can be on either side of the pair, so it is told apart by its address.
    const btCollisionObjectWrapper* other = w0->getCollisionObject() == &probe ? w1 : w0;
    ColliderProxy* p = bullet::ProxyOf(other->getCollisionObject(), other->m_index);
    if (!p || !filter.Accepts(*p)) return 0;
    Ref<Collider> ref(p->collider);
    // One collider can yield several contact points; the search keeps it from being listed twice.
    if (std::find(found.begin(), found.end(), ref) == found.end()) found.push_back(ref);
    return 0;
  }

  const QueryFilter& filter;
  const btCollisionObject& probe;
  std::vector<Ref<Collider>>& found;
};

RaycastHit MakeHit(const RayHitRecord& record, const Vec3& origin, const Vec3& unit, float length) {
  RaycastHit hit;
  // The fraction is of the clamped ray length: 0.25 on a ray of 40 units is a distance of 10.
  hit.distance = static_cast<float>(record.fraction) * length;
  hit.point = origin + unit * hit.distance;
  // A zero normal cannot be normalized; the hit then faces straight back along the ray.
  const btVector3 n = record.normal.length2() > 0 ? record.normal.normalized() : -ToBt(unit);
  hit.normal = ToGlm(n);
  Collider& c = *record.proxy->collider;
  hit.collider = &c;
  hit.object = &c.object();
  hit.rigidbody = c.attachedRigidbody();
  return hit;
}

QueryFilter MakeFilter(uint32_t layerMask, QueryTriggers triggers, bool globalHitsTriggers) {
  const bool hitTriggers = triggers == QueryTriggers::Collide || (triggers == QueryTriggers::UseGlobal && globalHitsTriggers);
  return {layerMask, hitTriggers};
}

// Splits the ray into a unit direction and a finite length: direction (0, 0, 5) with maxDistance
// 2e5 gives (0, 0, 1) and 1e5. On false, unit and length are left unset and must not be read.
bool RayFrom(const Vec3& direction, float maxDistance, Vec3& unit, float& length) {
  const float l = glm::length(direction);
  // Written as negated comparisons so that NaN is refused as well as zero and negative values. An
  // infinite maxDistance passes and is clamped below.
  if (!(l > 0) || !(maxDistance > 0) || !std::isfinite(l)) return false;
  unit = direction / l;
  length = std::min(maxDistance, kLongestRay);
  return true;
}

}  // namespace

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask,
                           RaycastHit& hit, QueryTriggers triggers) {
  Vec3 unit;
  float length;
  if (!RayFrom(direction, maxDistance, unit, length)) return false;
  impl_->Sync();
  const QueryFilter filter = MakeFilter(layerMask, triggers, queriesHitTriggers_);
  RayCollector collector(filter, nullptr);
  impl_->world.rayTest(ToBt(origin), ToBt(origin + unit * length), collector);
  if (!collector.nearest.proxy) return false;
  // Written only on success; after a miss the caller's hit keeps its old contents.
  hit = MakeHit(collector.nearest, origin, unit, length);
  return true;
}

size_t PhysicsWorld::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask,
                                std::vector<RaycastHit>& hits, QueryTriggers triggers) {
  hits.clear();
  Vec3 unit;
  float length;
  if (!RayFrom(direction, maxDistance, unit, length)) return 0;
  impl_->Sync();
  const QueryFilter filter = MakeFilter(layerMask, triggers, queriesHitTriggers_);
  std::vector<RayHitRecord> records;
  RayCollector collector(filter, &records);
  impl_->world.rayTest(ToBt(origin), ToBt(origin + unit * length), collector);
  // Bullet reports hits in no order of distance. Equal fractions stay in the order they were
  // reported.
  std::stable_sort(records.begin(), records.end(),
                   [](const RayHitRecord& a, const RayHitRecord& b) { return a.fraction < b.fraction; });
  for (const RayHitRecord& r : records) hits.push_back(MakeHit(r, origin, unit, length));
  return hits.size();
}

size_t PhysicsWorld::OverlapSphere(const Vec3& center, float radius, uint32_t layerMask,
                                   std::vector<Ref<Collider>>& colliders, QueryTriggers triggers) {
  colliders.clear();
  if (!(radius > 0)) return 0;
  impl_->Sync();
  const QueryFilter filter = MakeFilter(layerMask, triggers, queriesHitTriggers_);
  // The probe and its shape are shared by all overlap queries, so radius and position are both set
  // anew before each test.
  impl_->probeShape.setUnscaledRadius(radius);
  impl_->probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
  OverlapCollector collector(filter, impl_->probe, colliders);
  impl_->world.contactTest(&impl_->probe, collector);
  return colliders.size();
}

}  // namespace engine
