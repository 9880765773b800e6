/*
 * Drops, pushes and teleports rigid bodies in a small world and compares their position and
 * velocity with motion worked out by hand. Each test places its objects, lets Step run whole fixed
 * frames, then reads the transform and the Rigidbody back. Tolerances are wider where stepwise
 * integration departs from the exact formula.
 */
#include "PhysicsFixture.h"

namespace phystest {
namespace {

constexpr float kG = 9.81f;

using Bodies = PhysicsTest;

TEST_F(Bodies, GravityOffHoldsTheBodyAndOnLetsItFall) {
  Object* ball = Make("Ball", Vec3(0, 10, 0));
  Sphere(ball, 0.5f);
  Rigidbody& rb = Body(ball);
  rb.SetUseGravity(false);
  Object* bare = Make("NoCollider", Vec3(3, 10, 0));  // a body without colliders falls as a point
  Body(bare);

  Step(1);
  EXPECT_NEAR(ball->transform().position().y, 10, 1e-4f);
  // An exact fall of one second is 0.5 * 9.81 = 4.9 units; asking for only 3.92 leaves room for
  // integration error.
  EXPECT_LT(bare->transform().position().y, 10 - 0.4f * kG);

  rb.SetUseGravity(true);
  Step(0.5f);
  // The formula gives a drop of 1.226. Updating velocity before position in 25 steps gives 1.275,
  // which the tolerance of 0.1 allows.
  EXPECT_NEAR(ball->transform().position().y, 10 - 0.5f * kG * 0.25f, 0.1f);
  EXPECT_NEAR(rb.velocity().y, -kG * 0.5f, 0.05f);
}

TEST_F(Bodies, AStopZeroesTheFallForThatStepWhileAWalkKeepsIt) {
  Object* seeker = Make("Seeker", Vec3(0, 10, 0));
  Sphere(seeker, 0.5f);
  Rigidbody& rb = Body(seeker);
  Step(0.5f);

  // Walking sets the horizontal velocity and keeps the vertical one.
  const float falling = rb.velocity().y;
  rb.SetVelocity(Vec3(2, rb.velocity().y, 0));
  // No step lies between the set and this read, so the new velocity must be visible at once.
  EXPECT_FLOAT_EQ(rb.velocity().y, falling);

  rb.SetVelocity(Vec3(0));
  EXPECT_EQ(rb.velocity(), Vec3(0));
  const float before = seeker->transform().position().y;
  Step(0.02f);
  const float drop = before - seeker->transform().position().y;
  // The limit is 0.0078. One step of gravity from rest drops about 0.0039, while a fall kept from
  // the first half second would drop about 0.1.
  EXPECT_LT(drop, 2 * kG * 0.02f * 0.02f) << "only the gravity of one step, not the speed of the fall";
  EXPECT_NEAR(rb.velocity().y, -kG * 0.02f, 1e-3f);
}

TEST_F(Bodies, AContinuousForceActsForOneStep) {
  Object* crate = Make("Crate", Vec3(0, 10, 0));
  Box(crate);
  Rigidbody& rb = Body(crate);
  rb.SetUseGravity(false);
  rb.SetMass(2);
  engine.Tick(0.02f);

  rb.AddForce(Vec3(10, 0, 0));
  Step(0.02f);
  // Acceleration is 10 / 2 = 5, so one step of 0.02 s gives 0.1 units a second.
  EXPECT_NEAR(rb.velocity().x, 10 / 2.0f * 0.02f, 1e-4f);
  Step(0.2f);
  EXPECT_NEAR(rb.velocity().x, 0.1f, 1e-4f) << "the force is gone after its step";
  // Eleven steps at 0.1 make 0.022, counting the step in which the force acted. Losing one step
  // would be off by 0.002, more than the tolerance.
  EXPECT_NEAR(crate->transform().position().x, 0.1f * 0.22f, 1e-3f);

  rb.SetKinematic(true);
  rb.AddForce(Vec3(100, 0, 0));
  Step(0.1f);
  // The old drift must stop as well: five more frames at 0.1 would have added 0.01.
  EXPECT_NEAR(crate->transform().position().x, 0.1f * 0.22f, 1e-3f) << "kinematic bodies ignore forces";
}

TEST_F(Bodies, TimeScaleZeroFreezesTheWorld) {
  Object* ball = Make("Ball", Vec3(0, 10, 0));
  Sphere(ball, 0.5f);
  Rigidbody& rb = Body(ball);
  Step(0.3f);
  const Vec3 at = ball->transform().position();
  const Vec3 speed = rb.velocity();

  engine.clock().SetTimeScale(0);
  Step(1);
  // Compared exactly, because the 50 frames still tick but none of them may integrate anything.
  EXPECT_EQ(ball->transform().position(), at);
  EXPECT_EQ(rb.velocity(), speed);

  engine.clock().SetTimeScale(1);
  Step(0.1f);
  EXPECT_LT(ball->transform().position().y, at.y);
}

// Each shape dropped on the floor comes to rest where its scaled size says.
class RestingBodies : public PhysicsTest {
public:
  using PhysicsTest::Make;
  using PhysicsTest::Sphere;
};

// `build` adds the colliders to an object that already has its Rigidbody. `restY` can differ from
// the height of the shape's centre when the shape is offset.
struct RestCase {
  const char* what;
  std::function<void(RestingBodies&, Object* body)> build;
  float restY;  // of the body's origin
};

TEST_F(RestingBodies, ComeToRestWhereTheirScaledShapesTouchTheFloor) {
  const std::vector<RestCase> cases = {
      {"box", [](RestingBodies&, Object* o) { o->AddComponent<BoxCollider>().SetSize(Vec3(1, 2, 1)); }, 1.0f},
      {"box with its centre raised", [](RestingBodies&, Object* o) {
         auto& box = o->AddComponent<BoxCollider>();
         // The box's bottom is now 1 - 0.5 = 0.5 above the origin, so the origin comes to rest at
         // -0.5, below the floor's top.
         box.SetCenter(Vec3(0, 1, 0));
       }, -0.5f},
      {"sphere on a child scaled twice", [](RestingBodies& t, Object* o) {
         Object* child = t.Make("Ball", o->transform().position(), o);
         // The parent's body rests on this child's sphere, whose radius becomes 0.5 * 2 = 1.
         child->transform().SetLocalScale(Vec3(2));
         t.Sphere(child, 0.5f);
       }, 1.0f},
      {"upright capsule on a stretched object", [](RestingBodies&, Object* o) {
         // Stretching y makes the height 2 * 1.5 = 3, so the origin rests at half of that. The
         // frozen rotation below keeps the capsule from tipping over.
         o->transform().SetLocalScale(Vec3(1, 1.5f, 1));
         auto& capsule = o->AddComponent<CapsuleCollider>();
         capsule.SetRadius(0.3f);
         capsule.SetHeight(2);
         o->GetComponent<Rigidbody>()->SetFreezeRotation({.x = true, .y = true, .z = true});
       }, 1.5f},
      {"capsule lying along x", [](RestingBodies&, Object* o) {
         auto& capsule = o->AddComponent<CapsuleCollider>();
         capsule.SetRadius(0.25f);
         // Lying down, the capsule is held up by its radius alone, whatever its height.
         capsule.SetDirection(CapsuleCollider::X);
         o->GetComponent<Rigidbody>()->SetFreezeRotation({.x = true, .y = true, .z = true});
       }, 0.25f},
  };
  Floor();
  float x = 0;
  std::vector<Object*> bodies;
  for (const RestCase& c : cases) {
    Object* o = Make(c.what, Vec3(x, 3, 0));
    // The body comes before `build`, since the capsule cases fetch the Rigidbody to freeze its
    // rotation.
    Body(o);
    c.build(*this, o);
    bodies.push_back(o);
    // Four units keep neighbours apart, the widest being the sphere of diameter 2, and the last
    // object at x = 16 is still over the floor, which ends at 20.
    x += 4;
  }
  Step(3);
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].what);
    EXPECT_NEAR(bodies[i]->transform().position().y, cases[i].restY, 0.03f);
  }
}

TEST_F(Bodies, FrozenRotationKeepsATiltedBoxTilted) {
  Floor();
  auto drop = [&](const char* name, float x, bool freeze) {
    Object* o = Make(name, Vec3(x, 2, 0));
    o->transform().SetEulerAngles(Vec3(0, 0, 30));
    Box(o);
    Body(o).SetFreezeRotation({.x = freeze, .y = freeze, .z = freeze});
    return o;
  };
  Object* frozen = drop("Frozen", 0, true);
  Object* free = drop("Free", 4, false);
  Step(3);
  EXPECT_NEAR(math::DeltaAngle(frozen->transform().eulerAngles().z, 30), 0, 0.5f);
  // Any face may end up below, so only the angle within a quarter turn matters. Adding 360 keeps
  // it positive: -0.3 becomes 359.7 and then 89.7, which counts as settled.
  const float settled = std::fmod(free->transform().eulerAngles().z + 360.0f, 90.0f);
  EXPECT_TRUE(settled < 1 || settled > 89) << "an unfrozen box settles on a face, at " << settled;
}

TEST_F(Bodies, ATeleportedDynamicBodyMovesThereAndFallsOn) {
  Object* ball = Make("Ball", Vec3(0, 10, 0));
  Sphere(ball, 0.5f);
  Body(ball);
  Step(0.2f);
  ball->transform().SetPosition(Vec3(5, 20, 0));
  Step(0.02f);
  EXPECT_NEAR(ball->transform().position().x, 5, 1e-4f);
  EXPECT_LT(ball->transform().position().y, 20);
  // The fall goes on at its old speed of about 2 units a second, so one step drops it by about
  // 0.04.
  EXPECT_GT(ball->transform().position().y, 19.9f);
}

}  // namespace
}  // namespace phystest
