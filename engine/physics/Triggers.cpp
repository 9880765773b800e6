#include "engine/core/Log.h"
#include "engine/core/TypeInfo.h"
#include "engine/physics/internal/WorldImpl.h"

#include <algorithm>
#include <exception>

namespace engine::bullet {
namespace {

TriggerPair MakePair(Collider& x, Collider& y) {
  const uint32_t ix = x.handle().index, iy = y.handle().index;
  return ix < iy ? TriggerPair{ix, iy, &x, &y} : TriggerPair{iy, ix, &y, &x};
}

// The body of a collider of the world, for the rule that a pair needs at least one body.
Rigidbody* BodyOf(const ColliderProxy& p) { return p.body ? p.body->rigidbody : p.collider->attachedRigidbody(); }

// Collects, for one trigger, the colliders it overlaps that make a pair with it.
struct OverlapCollector : btCollisionWorld::ContactResultCallback {
  OverlapCollector(const ColliderProxy& trigger, std::vector<TriggerPair>& out)
      : self(trigger), selfBody(BodyOf(trigger)), pairs(out) {}

  bool needsCollision(btBroadphaseProxy*) const override { return true; }

  btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper* w1, int, int) override {
    const btCollisionObjectWrapper* other = w0->getCollisionObject() == self.object.get() ? w1 : w0;
    ColliderProxy* p = ProxyOf(other->getCollisionObject(), other->m_index);
    if (!p || p == &self) return 0;
    Rigidbody* otherBody = BodyOf(*p);
    if (!selfBody && !otherBody) return 0;  // two static things never meet
    if (selfBody == otherBody) return 0;    // parts of one body do not meet each other
    pairs.push_back(MakePair(*self.collider, *p->collider));
    return 0;
  }

  const ColliderProxy& self;
  Rigidbody* selfBody;
  std::vector<TriggerPair>& pairs;
};

void Call(Component& receiver, Collider& other, bool enter) {
  try {
    if (enter) receiver.OnTriggerEnter(other);
    else receiver.OnTriggerExit(other);
  } catch (const std::exception& e) {
    Log::Error(receiver.type().name, enter ? ".OnTriggerEnter" : ".OnTriggerExit", " on \"",
               receiver.object().name(), "\" threw: ", e.what());
  }
}

// Tells the components of `self`'s object (unless left out), and of its body's object,
// about `other`.
void Dispatch(Collider& self, Collider& other, bool enter, bool ownObject = true) {
  std::vector<Ref<Component>> receivers;
  auto gather = [&](const Object& o) {
    for (auto& c : o.components()) receivers.emplace_back(c.get());
  };
  if (ownObject) gather(self.object());
  if (Rigidbody* body = self.attachedRigidbody(); body && &body->object() != &self.object()) gather(body->object());
  Ref<Collider> otherAlive(&other);
  for (auto& ref : receivers) {
    if (!otherAlive) return;
    Component* c = ref.get();
    if (c && c->awoken() && c->isActiveAndEnabled()) Call(*c, other, enter);
  }
}

}  // namespace

void TriggerTracker::Detect(PhysicsWorld::Impl& world) {
  current_.clear();
  for (auto& owned : world.colliders) {
    const ColliderProxy& p = *owned;
    if (!p.object || !p.collider->isTrigger()) continue;
    OverlapCollector collector(p, current_);
    world.world.contactTest(p.object.get(), collector);
  }
  std::sort(current_.begin(), current_.end());
  current_.erase(std::unique(current_.begin(), current_.end()), current_.end());

  // Both lists are sorted: one walk finds the pairs that began and the ones that ended.
  size_t i = 0, j = 0;
  while (i < pairs_.size() || j < current_.size()) {
    if (j == current_.size() || (i < pairs_.size() && pairs_[i] < current_[j])) {
      const TriggerPair& ended = pairs_[i++];
      events_.push_back({ended, ended.a, ended.b, false, false});
    } else if (i == pairs_.size() || current_[j] < pairs_[i]) {
      const TriggerPair& began = current_[j++];
      events_.push_back({began, began.a, began.b, true, false});
    } else {
      ++i;
      ++j;
    }
  }
  pairs_.swap(current_);
}

void TriggerTracker::Deliver() {
  if (events_.empty()) return;
  delivering_.swap(events_);
  for (cursor_ = 0; cursor_ < delivering_.size(); ++cursor_) {
    const Event ev = delivering_[cursor_];
    if (ev.cancelled) continue;
    Collider* a = ev.a.get();
    Collider* b = ev.b.get();
    if (!a || !b) continue;
    // An enter whose pair ended in an earlier handler of this batch is not news any more.
    if (ev.enter && !std::binary_search(pairs_.begin(), pairs_.end(), ev.pair)) continue;
    Dispatch(*a, *b, ev.enter);
    if (ev.enter && !std::binary_search(pairs_.begin(), pairs_.end(), ev.pair)) continue;
    if ((a = ev.a.get()) && (b = ev.b.get())) Dispatch(*b, *a, ev.enter);
  }
  delivering_.clear();
  cursor_ = 0;
}

void TriggerTracker::Leaving(Collider& collider) {
  const uint32_t index = collider.handle().index;
  auto involves = [&](const TriggerPair& p) { return p.first == index || p.second == index; };

  // 1. Events of this step not delivered yet: an unheard enter is dropped together with its
  //    exit; an exit is told now, while the collider still exists.
  std::vector<Ref<Collider>> others;  // the sides that stay and hear of the exit
  std::vector<TriggerPair> unheard;
  for (size_t i = delivering_.empty() ? 0 : cursor_ + 1; i < delivering_.size(); ++i) {
    Event& ev = delivering_[i];
    if (ev.cancelled || !involves(ev.pair)) continue;
    ev.cancelled = true;
    if (ev.enter) unheard.push_back(ev.pair);
    else others.push_back(ev.pair.first == index ? ev.b : ev.a);
  }
  // 2. Pairs that still overlap end now.
  for (const TriggerPair& p : pairs_)
    if (involves(p) && std::find(unheard.begin(), unheard.end(), p) == unheard.end())
      others.emplace_back(p.first == index ? p.b : p.a);
  std::erase_if(pairs_, involves);

  // 3. The side that stays hears of it. On the leaving side, the body's object does too, and
  //    the collider's own object when only the collider was switched off: when its object is
  //    deactivated or destroyed, the components there are going as well.
  Ref<Collider> leaving(&collider);
  const bool ownObject = !collider.enabled();
  for (const Ref<Collider>& other : others) {
    if (other && leaving) Dispatch(*other, collider, false);
    if (other && leaving) Dispatch(collider, *other, false, ownObject);
  }
}

ColliderProxy* ProxyOf(const btCollisionObject* object, int childIndex) {
  if (!object) return nullptr;
  if (object->getUserIndex() == kColliderObject) return static_cast<ColliderProxy*>(object->getUserPointer());
  if (object->getUserIndex() == kBodyObject) {
    auto* body = static_cast<BodyProxy*>(object->getUserPointer());
    if (childIndex >= 0 && childIndex < static_cast<int>(body->parts.size())) return body->parts[childIndex];
  }
  return nullptr;
}

bool QueryFilter::Accepts(const ColliderProxy& proxy) const {
  const Collider& c = *proxy.collider;
  const int layer = c.object().layer();
  if (layer < 0 || layer >= 32 || !(layerMask & (1u << layer))) return false;
  return triggers || !c.isTrigger();
}

}  // namespace engine::bullet
