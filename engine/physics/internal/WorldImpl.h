#pragma once
// The Bullet side of the physics world: the proxies that mirror bodies and colliders in
// Bullet, the trigger bookkeeping and the glm/Bullet conversions. Only this room's .cpp files
// include it.
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine::bullet {

inline btVector3 ToBt(const Vec3& v) { return {v.x, v.y, v.z}; }
inline Vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline Quat ToGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }
inline btTransform ToBt(const Vec3& p, const Quat& q) { return btTransform(ToBt(q), ToBt(p)); }

// What the user pointer of one of our collision objects points at.
enum ObjectKind : int { kColliderObject = 1, kBodyObject = 2 };

// Broadphase groups. Statics and kinematics only pair with dynamics; triggers pair with
// nothing, their overlaps are read by queries after each step.
constexpr int kDynamicGroup = btBroadphaseProxy::DefaultFilter;
constexpr int kStaticGroup = btBroadphaseProxy::StaticFilter;
constexpr int kKinematicGroup = btBroadphaseProxy::KinematicFilter;
constexpr int kTriggerGroup = btBroadphaseProxy::SensorTrigger;

struct BodyProxy;

struct ColliderProxy {
  Collider* collider = nullptr;
  const Transform* transform = nullptr;  // the collider's, kept at hand for Sync's check
  size_t index = 0;  // in Impl::colliders
  std::unique_ptr<btCollisionShape> shape;  // world-scaled, centred on the collider's centre; made once, resized in place
  Vec3 builtScale{0, 0, 0};
  float volume = 0;
  bool shapeDirty = true;
  bool attachDirty = true;
  uint64_t syncedVersion = ~uint64_t{0};
  // A solid collider under a body is one child of the body's compound ...
  BodyProxy* body = nullptr;
  btTransform partPose = btTransform::getIdentity();  // in the frame of the body's object
  // ... every other collider is a collision object of its own: a static solid or a trigger.
  std::unique_ptr<btCollisionObject> object;
};

struct BodyProxy {
  Rigidbody* rigidbody = nullptr;
  const Transform* transform = nullptr;  // the body's, kept at hand for Sync's check
  size_t index = 0;  // in Impl::bodies
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;
  std::vector<ColliderProxy*> parts;  // in the compound's child order once rebuilt
  // From the object's frame to the body's frame (centre of mass, principal axes).
  btTransform principal = btTransform::getIdentity();
  uint64_t syncedVersion = ~uint64_t{0};
  bool rebuild = true;      // the set of parts or the settings changed: a new compound, re-added
  bool reshaped = false;    // a part was resized: new centre and mass, the compound refitted
  bool posesDirty = false;  // a part moved within the body: the compound refitted
  bool inWorld = false;
  bool hasMovePosition = false;
  bool hasMoveRotation = false;
  Vec3 movePosition{0, 0, 0};
  Quat moveRotation{1, 0, 0, 0};
  bool writeMoveTarget = false;  // a kinematic move was applied: put the transform there
  btTransform moveTarget = btTransform::getIdentity();

  // Nothing for Sync to do: no rebuild, no part moved, no move asked, not moved in the scene.
  bool Settled() const {
    return !rebuild && !reshaped && !posesDirty && !hasMovePosition && !hasMoveRotation && transform->version() == syncedVersion;
  }
};

// Overlapping trigger pairs, in a stable order (handle indices, first < second).
struct TriggerPair {
  uint32_t first = 0;
  uint32_t second = 0;
  Collider* a = nullptr;
  Collider* b = nullptr;
  friend bool operator<(const TriggerPair& x, const TriggerPair& y) {
    return x.first != y.first ? x.first < y.first : x.second < y.second;
  }
  friend bool operator==(const TriggerPair& x, const TriggerPair& y) {
    return x.first == y.first && x.second == y.second;
  }
};

class TriggerTracker {
public:
  // Reads the overlaps of every trigger after a step and queues the enters and exits.
  void Detect(PhysicsWorld::Impl& world);
  // Calls the queued enters and exits, outside Bullet.
  void Deliver();
  // A collider leaves the world: its pairs end now and the other sides hear of it at once.
  void Leaving(Collider& collider);
  size_t pairCount() const { return pairs_.size(); }

private:
  struct Event {
    TriggerPair pair;
    Ref<Collider> a;
    Ref<Collider> b;
    bool enter = false;
    bool cancelled = false;
  };
  std::vector<TriggerPair> pairs_;    // sorted
  std::vector<TriggerPair> current_;  // scratch of Detect
  std::vector<Event> events_;
  std::vector<Event> delivering_;
  size_t cursor_ = 0;  // the event of delivering_ being delivered
};

// Turns a hit on one of our collision objects (and a compound child index) into its collider.
ColliderProxy* ProxyOf(const btCollisionObject* object, int childIndex);

// Which colliders a query sees.
struct QueryFilter {
  uint32_t layerMask = 0xffffffffu;
  bool triggers = false;
  bool Accepts(const ColliderProxy& proxy) const;
};

}  // namespace engine::bullet

namespace engine {

struct PhysicsWorld::Impl {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  std::vector<std::unique_ptr<bullet::ColliderProxy>> colliders;
  std::vector<std::unique_ptr<bullet::BodyProxy>> bodies;
  bullet::TriggerTracker triggers;
  // Probe of the overlap queries, kept to spare an allocation per query.
  btSphereShape probeShape{1};
  btCollisionObject probe;

  Impl();
  ~Impl();

  // Brings Bullet up to date with the scene: attachments, shapes, poses, body settings.
  void Sync();
  // After a step: dynamic bodies (and kinematic moves) write their poses to their transforms.
  void WriteBack();

  // Sizes the collider's shape for `scale`, in place unless its kind changed.
  void SizeShape(bullet::ColliderProxy& proxy, const Vec3& scale);
  void AttachPart(bullet::ColliderProxy& proxy, bullet::BodyProxy& body);
  void DetachPart(bullet::ColliderProxy& proxy);
  void AddStandalone(bullet::ColliderProxy& proxy);
  void RemoveStandalone(bullet::ColliderProxy& proxy);
  void MoveStandalone(bullet::ColliderProxy& proxy);
  void Rebuild(bullet::BodyProxy& body);
  void Refit(bullet::BodyProxy& body);
  void CentreBody(bullet::BodyProxy& body);
  void WeighBody(bullet::BodyProxy& body);
  void RemoveBodyFromWorld(bullet::BodyProxy& body);
  void PlaceBody(bullet::BodyProxy& body, bool rebuilt, bool refitted);
  void RefreshVersions(bullet::BodyProxy& body);
  // Dynamic bodies resting in the box wake up (what held them moved or went away).
  void WakeAround(const btVector3& aabbMin, const btVector3& aabbMax);
  void WakeAround(const btCollisionObject& object);
};

}  // namespace engine
