/*
 * Sends rays and overlap spheres through a fixed row of colliders and checks what they find under
 * different layer masks, ranges and trigger settings. The constructor builds the row anew for each
 * test. The table test alters the door before a query and restores it afterwards, because its
 * cases share one world. Changes made after the last step must show in the next query without
 * another Tick.
 */
#include "PhysicsFixture.h"

namespace phystest {
namespace {

// A row of things in front of a camera at the origin that looks along +z:
//   Shield (layer Player, front face z 0.5), Glass (InteractIgnored, 1.9), Zone (trigger, 2.5),
//   Door (3.5), Wall (7.5).
class Raycasts : public PhysicsTest {
protected:
  Raycasts() {
    shield = Make("Shield", Vec3(0, 0, 1));
    shield->SetLayer(kPlayer);
    Box(shield);
    glass = Make("Glass", Vec3(0, 0, 2));
    glass->SetLayer(kInteractIgnored);
    // Depth 0.2 around z 2 puts the front face at 2 - 0.1 = 1.9; the other front faces follow in
    // the same way.
    Box(glass, Vec3(1, 1, 0.2f));
    zone = Make("Zone", Vec3(0, 0, 2.6f));
    Box(zone, Vec3(1, 1, 0.2f)).SetTrigger(true);
    door = Make("Door", Vec3(0, 0, 4));
    Box(door);
    wall = Make("Wall", Vec3(0, 0, 8));
    Box(wall);
    // The row has been through a step before any test body runs, so cases that move or resize the
    // door really test a change made after one.
    engine.Tick(0.02f);
  }

  // Inverting the mask keeps every other layer, named or not. The two names are defined by the
  // PhysicsTest constructor, which runs before this class builds its row.
  uint32_t TapMask() const { return ~Layers::Mask({"Player", "InteractIgnored"}); }

  Object* shield;
  Object* glass;
  Object* zone;
  Object* door;
  Object* wall;
};

// `before` may be null and otherwise changes the door just ahead of the ray. `distance` is not
// read when `expected` is null.
struct RayCase {
  const char* what;
  bool tapMask;  // all layers but Player and InteractIgnored, else all layers
  float maxDistance;
  QueryTriggers triggers;
  std::function<void(Object* door)> before;
  const char* expected;  // nullptr: no hit
  float distance;
};

TEST_F(Raycasts, TableOfCases) {
  const std::vector<RayCase> cases = {
      {"every layer: the nearest collider", false, 100, QueryTriggers::UseGlobal, nullptr, "Shield", 0.5f},
      {"ignored layers are passed through, the trigger too", true, 100, QueryTriggers::UseGlobal, nullptr, "Door", 3.5f},
      {"out of range", true, 3.0f, QueryTriggers::UseGlobal, nullptr, nullptr, 0},
      {"just in range", true, 3.51f, QueryTriggers::UseGlobal, nullptr, "Door", 3.5f},
      {"triggers when asked", true, 100, QueryTriggers::Collide, nullptr, "Zone", 2.5f},
      {"triggers by the global setting", true, 100, QueryTriggers::UseGlobal,
       [](Object*) { Physics::SetQueriesHitTriggers(true); }, "Zone", 2.5f},
      {"a disabled collider is skipped", true, 100, QueryTriggers::UseGlobal,
       [](Object* d) { d->GetComponent<Collider>()->SetEnabled(false); }, "Wall", 7.5f},
      {"an inactive object is skipped", true, 100, QueryTriggers::UseGlobal,
       [](Object* d) { d->SetActive(false); }, "Wall", 7.5f},
      {"a collider moved since the last step is seen where it is", true, 100, QueryTriggers::UseGlobal,
       [](Object* d) { d->transform().SetPosition(Vec3(0, 0, 6)); }, "Door", 5.5f},
      {"a collider grown since the last step is seen at its new size", true, 100, QueryTriggers::UseGlobal,
       [](Object* d) { d->GetComponent<BoxCollider>()->SetSize(Vec3(1, 1, 3)); }, "Door", 2.5f},
  };
  for (const RayCase& c : cases) {
    SCOPED_TRACE(c.what);
    const bool wasActive = door->activeSelf();
    if (c.before) c.before(door);
    RaycastHit hit;
    // The direction has length 2 on purpose: distances must still come out in world units, 3.5 for
    // the door and not 1.75.
    const bool found = Physics::Raycast(Vec3(0), Vec3(0, 0, 2), c.maxDistance, c.tapMask ? TapMask() : Physics::kAllLayers,
                                        hit, c.triggers);
    if (!c.expected) {
      EXPECT_FALSE(found) << "hit " << (hit.object ? hit.object->name() : "?");
    } else {
      // An assertion and not an expectation, because the lines below dereference the hit's object
      // and collider.
      ASSERT_TRUE(found);
      EXPECT_EQ(hit.object->name(), c.expected);
      EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
      EXPECT_NEAR(hit.point.z, c.distance, 1e-3f);
      // The normal points back towards the ray's origin.
      EXPECT_NEAR(hit.normal.z, -1, 1e-3f);
      EXPECT_EQ(&hit.collider->object(), hit.object.get());
    }
    // Put the row back for the next case.
    Physics::SetQueriesHitTriggers(false);
    door->SetActive(wasActive);
    door->GetComponent<Collider>()->SetEnabled(true);
    door->GetComponent<BoxCollider>()->SetSize(Vec3(1));
    door->transform().SetPosition(Vec3(0, 0, 4));
  }
}

TEST_F(Raycasts, AHitOnAPartOfABodyNamesThePartItsObjectAndTheBody) {
  // A cart across the ray above the row; its wheel, scaled twice, is a sphere of radius 1.
  Object* cart = Make("Cart", Vec3(0, 5, 4));
  Rigidbody& body = Body(cart, true);
  Box(cart, Vec3(0.2f));
  // The position is in world space although the wheel is a child. Its sphere spans z 1 to 3 and so
  // hides the cart's box at z 4 from the ray.
  Object* wheel = Make("Wheel", Vec3(0, 5, 2), cart);
  wheel->transform().SetLocalScale(Vec3(2));
  SphereCollider& sphere = Sphere(wheel, 0.5f);

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vec3(0, 5, 0), Vec3(0, 0, 1), 100, Physics::kAllLayers, hit));
  EXPECT_EQ(hit.collider.get(), &sphere);
  EXPECT_EQ(hit.object.get(), wheel);
  // The wheel has no Rigidbody of its own, so the hit names the one on its parent.
  EXPECT_EQ(hit.rigidbody.get(), &body);
  EXPECT_NEAR(hit.distance, 1.0f, 1e-3f);

  // The part on another layer is filtered on its own: the ray reaches the cart's box.
  wheel->SetLayer(kInteractIgnored);
  ASSERT_TRUE(Physics::Raycast(Vec3(0, 5, 0), Vec3(0, 0, 1), 100, TapMask(), hit));
  EXPECT_EQ(hit.object.get(), cart);
  // The cart's box is 0.2 deep around z 4, so its front is at 3.9. The layer change counts without
  // a step.
  EXPECT_NEAR(hit.distance, 3.9f, 1e-3f);
}

TEST_F(Raycasts, RaycastAllListsEveryColliderNearestFirst) {
  std::vector<RaycastHit> hits;
  // Zone is missing from the four because triggers are left out unless asked for.
  ASSERT_EQ(Physics::RaycastAll(Vec3(0), Vec3(0, 0, 1), 100, Physics::kAllLayers, hits), 4u);
  std::vector<std::string> names;
  for (auto& h : hits) names.push_back(h.object->name());
  EXPECT_EQ(names, (std::vector<std::string>{"Shield", "Glass", "Door", "Wall"}));

  // The mask drops Shield and Glass, and Wall at 7.5 is beyond the range of 5. Zone now leads the
  // list, so the call replaces the earlier hits instead of appending to them.
  EXPECT_EQ(Physics::RaycastAll(Vec3(0), Vec3(0, 0, 1), 5, TapMask(), hits, QueryTriggers::Collide), 2u);
  EXPECT_EQ(hits[0].object->name(), "Zone");
  EXPECT_EQ(hits[1].object->name(), "Door");
}

TEST_F(Raycasts, OverlapSphereFindsWhatItTouches) {
  std::vector<Ref<Collider>> found;
  // The sphere covers z 2.8 to 3.6: it reaches the door's front at 3.5 but not Zone, which ends at
  // 2.7.
  EXPECT_EQ(Physics::OverlapSphere(Vec3(0, 0, 3.2f), 0.4f, Physics::kAllLayers, found), 1u);
  EXPECT_EQ(found[0]->object().name(), "Door");
  // Covering z 2.4 to 3.6, the sphere now touches both Zone and Door.
  EXPECT_EQ(Physics::OverlapSphere(Vec3(0, 0, 3.0f), 0.6f, Physics::kAllLayers, found, QueryTriggers::Collide), 2u);
  // The door was never given a layer, so it is on layer 0, whose bit `~1u` clears.
  EXPECT_EQ(Physics::OverlapSphere(Vec3(0, 0, 3.2f), 0.4f, TapMask() & ~1u, found), 0u) << "Door's layer masked out";
  EXPECT_EQ(Physics::OverlapSphere(Vec3(5, 5, 5), 0.4f, Physics::kAllLayers, found), 0u);
}

TEST_F(Raycasts, DegenerateRaysHitNothing) {
  RaycastHit hit;
  // A zero vector cannot be normalised, so this must be a plain miss, as must a range of zero or
  // less.
  EXPECT_FALSE(Physics::Raycast(Vec3(0), Vec3(0), 100, Physics::kAllLayers, hit));
  EXPECT_FALSE(Physics::Raycast(Vec3(0), Vec3(0, 0, 1), 0, Physics::kAllLayers, hit));
  EXPECT_FALSE(Physics::Raycast(Vec3(0), Vec3(0, 0, 1), -1, Physics::kAllLayers, hit));
  EXPECT_TRUE(Physics::Raycast(Vec3(0), Vec3(0, 0, 1), INFINITY, Physics::kAllLayers, hit)) << "no limit";
}

}  // namespace
}  // namespace phystest
