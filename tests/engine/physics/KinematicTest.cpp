#include "PhysicsFixture.h"

namespace phystest {
namespace {

// A cabin (a plain object, moved like a tween moves it) with a kinematic floor as its child.
class Cabins : public PhysicsTest {
protected:
  Cabins() {
    cabin = Make("Cabin", Vec3(0, 0, 0));
    Object* floor = Make("CabinFloor", Vec3(0, -0.1f, 0), cabin);
    Box(floor, Vec3(4, 0.2f, 4));
    Body(floor, true);
  }

  // Moves the cabin by `offset` over `seconds`, a little every frame.
  void Ride(const Vec3& offset, float seconds) {
    const int frames = static_cast<int>(std::lround(seconds / Clock::kFixedDeltaTime));
    const Vec3 start = cabin->transform().position();
    for (int i = 1; i <= frames; ++i) {
      cabin->transform().SetPosition(start + offset * (static_cast<float>(i) / frames));
      engine.Tick(Clock::kFixedDeltaTime);
    }
  }

  Object* cabin;
};

TEST_F(Cabins, AKinematicChildOfAMovingParentCarriesTheBoxOnIt) {
  Object* crate = Make("Crate", Vec3(0, 0.3f, 0));
  Box(crate, Vec3(0.5f));
  Body(crate);
  Step(0.5f);
  ASSERT_NEAR(crate->transform().position().y, 0.25f, 0.03f);

  Rigidbody& floor = *cabin->GetComponentInChildren<Rigidbody>();
  Ride(Vec3(0, 1.6f, 0), 0.8f);  // 2 units a second
  EXPECT_NEAR(floor.velocity().y, 2, 0.01f) << "the floor moves, it does not jump";
  EXPECT_NEAR(crate->GetComponent<Rigidbody>()->velocity().y, 2, 0.1f) << "carried along, not shoved";
  EXPECT_NEAR(crate->transform().position().y, 1.85f, 0.05f);
  Ride(Vec3(0, 1.4f, 0), 0.7f);
  Step(1);  // the sudden stop tosses it up a little
  EXPECT_NEAR(crate->transform().position().y, 3.25f, 0.05f) << "lifted with the floor, back on it";

  Ride(Vec3(0, -3, 0), 1.5f);
  Step(0.5f);
  EXPECT_NEAR(crate->transform().position().y, 0.25f, 0.05f) << "and brought down again";
}

TEST_F(Cabins, AKinematicBodyPushesWhatIsInItsWay) {
  Floor("Ground");
  cabin->transform().SetPosition(Vec3(-5, 0, 0));  // the floor now sits flush in the ground
  Object* pusher = Make("Pusher", Vec3(-5, 0.5f, 0), cabin);
  Box(pusher, Vec3(0.2f, 1, 1));
  Body(pusher, true);
  Object* crate = Make("Crate", Vec3(-4, 0.25f, 0));
  Box(crate, Vec3(0.5f));
  Body(crate);
  Step(0.3f);

  Ride(Vec3(3, 0, 0), 1.5f);
  EXPECT_GT(crate->transform().position().x, -4 + 2.0f) << "pushed along by the moving wall";
  EXPECT_GT(crate->transform().position().x, pusher->transform().position().x) << "never passed through";
}

TEST_F(Cabins, ARiderMadeKinematicAndParentedToTheCabinRidesAndThenFallsOnTheUpperFloor) {
  Object* upper = Make("UpperFloor", Vec3(4, 2.5f, 0));
  Box(upper, Vec3(3, 1, 3));  // top at y 3, beside the shaft
  Object* rider = Make("Seeker", Vec3(0, 0.5f, 0));
  auto& capsule = rider->AddComponent<CapsuleCollider>();
  capsule.SetRadius(0.3f);
  capsule.SetHeight(1);
  Rigidbody& rb = Body(rider);
  rb.SetFreezeRotation({.x = true, .y = true, .z = true});
  Step(0.5f);
  ASSERT_NEAR(rider->transform().position().y, 0.5f, 0.03f);

  // Into the cabin: kinematic, no gravity, carried by the ride.
  rb.SetKinematic(true);
  rb.SetUseGravity(false);
  rider->SetParent(cabin);
  Ride(Vec3(0, 3, 0), 1.5f);
  EXPECT_NEAR(rider->transform().position().y, 3.5f, 1e-3f);

  // Out: back under no parent, stepped onto the upper floor, dynamic again.
  rider->SetParent(nullptr);
  rider->transform().SetPosition(Vec3(4, 3.6f, 0));
  rb.SetKinematic(false);
  rb.SetUseGravity(true);
  Step(0.5f);
  EXPECT_NEAR(rider->transform().position().y, 3.5f, 0.03f);
  EXPECT_NEAR(rider->transform().position().x, 4, 0.01f);
}

TEST_F(Cabins, MovePositionReachesItsTargetAtTheNextStep) {
  Object* lift = Make("Lift", Vec3(10, 0, 0));
  Box(lift);
  Rigidbody& rb = Body(lift, true);
  engine.Tick(0.02f);
  rb.MovePosition(Vec3(10, 1, 0));
  rb.MoveRotation(math::FromEuler(Vec3(0, 90, 0)));
  EXPECT_EQ(lift->transform().position(), Vec3(10, 0, 0)) << "nothing moves before the step";
  engine.Tick(0.02f);
  EXPECT_NEAR(glm::distance(lift->transform().position(), Vec3(10, 1, 0)), 0, 1e-4f);
  EXPECT_NEAR(math::DeltaAngle(lift->transform().eulerAngles().y, 90), 0, 1e-2f);
  EXPECT_NEAR(rb.velocity().y, 1 / Clock::kFixedDeltaTime, 0.1f) << "a move, not a jump";
}

}  // namespace
}  // namespace phystest
