// Shapes follow their object's world scale, also when it changes every step (a clip that
// breathes): the shape is resized in place, with no work for Bullet's allocator.
#include "PhysicsFixture.h"

#include <LinearMath/btAlignedAllocator.h>

#include <cstdlib>

namespace phystest {
namespace {

int gBulletAllocations = 0;
void* CountedAlloc(size_t size) {
  ++gBulletAllocations;
  return std::malloc(size);
}
void PlainFree(void* p) { std::free(p); }

// Counts Bullet's allocations while it lives; Bullet's default allocator is malloc too.
struct BulletAllocationCount {
  BulletAllocationCount() {
    gBulletAllocations = 0;
    btAlignedAllocSetCustom(CountedAlloc, PlainFree);
  }
  ~BulletAllocationCount() { btAlignedAllocSetCustom(nullptr, nullptr); }
  int count() const { return gBulletAllocations; }
};

using Scales = PhysicsTest;

// Distance from z = -5 along +z to the first thing at height y.
float HitDistance(float y) {
  RaycastHit hit;
  if (!Physics::Raycast(Vec3(0, y, -5), Vec3(0, 0, 1), 100, Physics::kAllLayers, hit)) return -1;
  return hit.distance;
}

TEST_F(Scales, AKidsCapsuleBreathingEveryStepIsResizedWithoutAllocating) {
  // Like a kid: a kinematic body whose capsule sits on a child that a clip scales.
  Object* kid = Make("Kid", Vec3(0, 1, 0));
  Body(kid, true);
  Object* chest = Make("Chest", Vec3(0, 1, 0), kid);
  auto& capsule = chest->AddComponent<CapsuleCollider>();
  capsule.SetRadius(0.5f);
  capsule.SetHeight(2);
  Step(0.1f);
  EXPECT_NEAR(HitDistance(1), 4.5f, 1e-3f);

  {
    const BulletAllocationCount allocations;
    for (int i = 0; i < 100; ++i) {
      chest->transform().SetLocalScale(Vec3(i % 2 ? 1.0037f : 1.0003f));
      engine.Tick(Clock::kFixedDeltaTime);
    }
    chest->transform().SetLocalScale(Vec3(2));
    Step(0.02f);
    EXPECT_EQ(allocations.count(), 0);
  }
  EXPECT_NEAR(HitDistance(1), 4.0f, 1e-3f) << "the capsule is twice as wide";
}

TEST_F(Scales, AGrowingBallRisesOnTheFloorAndAShrinkingFloorDropsWhatSleptOnIt) {
  Object* ground = Make("Ground", Vec3(0, -0.5f, 0));
  Box(ground, Vec3(40, 1, 40));
  Object* ball = Make("Ball", Vec3(0, 2, 0));
  Sphere(ball, 0.5f);
  Body(ball);
  Step(3);  // at rest, and asleep
  EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.03f);

  for (int i = 1; i <= 25; ++i) {
    ball->transform().SetLocalScale(Vec3(1 + i / 25.0f));
    engine.Tick(Clock::kFixedDeltaTime);
  }
  Step(1);
  EXPECT_NEAR(ball->transform().position().y, 1.0f, 0.03f) << "a part of a body resized in place";

  Step(3);
  // The floor's top comes down from 0 to -0.5: the sleeping ball must wake and follow.
  ground->transform().SetPosition(Vec3(0, -0.75f, 0));
  ground->transform().SetLocalScale(Vec3(1, 0.5f, 1));
  Step(1);
  EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.03f) << "a static collider resized in place";
}

TEST_F(Scales, ATriggerSwitchedOffAfterAResizeIsSolidAtItsNewSize) {
  Object* zone = Make("Zone", Vec3(0, 0, 0));
  Box(zone).SetTrigger(true);
  Step(0.02f);
  EXPECT_LT(HitDistance(0), 0) << "a trigger is not hit by default";
  zone->transform().SetLocalScale(Vec3(4));
  zone->GetComponent<BoxCollider>()->SetTrigger(false);
  Step(0.02f);
  EXPECT_NEAR(HitDistance(0), 3.0f, 1e-3f);
}

}  // namespace
}  // namespace phystest
