#include "PhysicsFixture.h"

namespace phystest {
namespace {

using SceneBodies = PhysicsTest;

TEST_F(SceneBodies, AMapSceneSharesTheWorldAndUnloadingItLeavesNoBodyBehind) {
  // The seeker lives in the main scene and stands on the floor of the map scene.
  Object* seeker = Make("Seeker", Vec3(0, 1, 0));
  Sphere(seeker, 0.5f);
  Body(seeker).SetUseGravity(false);
  engine.Tick(0.02f);
  const size_t before = world().bodyCount();

  Scene* map = nullptr;
  ASSERT_TRUE(engine.LoadSceneAsync("Scenes/Room", [&](Scene* s, LoadStatus) { map = s; }));
  Step(0.1f);
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(world().bodyCount(), before + 3);
  auto* crate = engine.FindObject("Crate")->GetComponent<Rigidbody>();
  EXPECT_FLOAT_EQ(crate->mass(), 2);
  EXPECT_TRUE(crate->freezeRotation().y && !crate->freezeRotation().x);

  seeker->GetComponent<Rigidbody>()->SetUseGravity(true);
  Step(3);  // long enough to fall asleep there
  EXPECT_NEAR(seeker->transform().position().y, 0.5f, 0.03f) << "standing on the map's floor";

  engine.UnloadSceneAsync(map, nullptr);
  Step(0.1f);
  EXPECT_EQ(world().bodyCount(), before);
  Step(0.5f);
  EXPECT_LT(seeker->transform().position().y, 0) << "nothing left to stand on";
}

}  // namespace
}  // namespace phystest
