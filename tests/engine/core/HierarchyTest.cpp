#include "Recorder.h"

#include "engine/core/Event.h"
#include "engine/core/Math.h"

#include <gtest/gtest.h>

using namespace coretest;
using engine::Engine;
using engine::Object;
using engine::Vec3;

namespace {

// Members initialise in the order they are declared, so the engine must stay first and each parent
// must come before its children.
struct Tree : ::testing::Test {
  Engine engine{{.contentDir = HS_TEST_DATA_DIR "/data"}};
  // root(a) -> [x(b) -> [y(c)], z(d, inactive) -> [w(e)]], then root2(f)
  Object* root = engine.CreateObject("root");
  Object* x = engine.CreateObject("x", root);
  Object* y = engine.CreateObject("y", x);
  Object* z = engine.CreateObject("z", root);
  Object* w = engine.CreateObject("w", z);
  Object* root2 = engine.CreateObject("root2");
  void SetUp() override {
    for (auto [o, label] : std::initializer_list<std::pair<Object*, const char*>>{
             {root, "a"}, {x, "b"}, {y, "c"}, {z, "d"}, {w, "e"}, {root2, "f"}})
      o->AddComponent<Normal>().label = label;
    // Only z itself is switched off; w keeps its own active flag and is inactive through its
    // parent.
    z->SetActive(false);
  }
  static std::string Labels(const std::vector<Normal*>& list) {
    std::string s;
    for (auto* n : list) s += n->label;
    return s;
  }
};

TEST_F(Tree, SearchesGoDepthFirstAndSkipInactiveUnlessAsked) {
  EXPECT_EQ(Labels(root->GetComponentsInChildren<Normal>(false)), "abc");
  EXPECT_EQ(Labels(root->GetComponentsInChildren<Normal>(true)), "abcde");
  EXPECT_EQ(Labels(engine.FindObjectsOfType<Normal>(false)), "abcf");
  EXPECT_EQ(Labels(engine.FindObjectsOfType<Normal>(true)), "abcdef");
  // The search begins at the object itself, so w finds its own component before that of z.
  EXPECT_EQ(w->GetComponentInParent<Normal>()->label, "e");
  EXPECT_EQ(root->GetComponentInChildren<Late>(true), nullptr);
  EXPECT_FALSE(w->activeInHierarchy());
  EXPECT_TRUE(w->activeSelf());
}

TEST_F(Tree, ReparentingKeepsOrResetsTheWorldPose) {
  x->transform().SetLocalPosition({1, 0, 0});
  root->transform().SetLocalPosition({0, 0, 5});
  root->transform().SetLocalEulerAngles({0, 90, 0});
  // The yaw of 90 turns x's local (1,0,0) into (0,0,-1), and root's offset (0,0,5) brings y to
  // (0,0,4).
  const Vec3 world = y->transform().position();

  y->SetParent(root2, /*keepWorldPose=*/true);
  EXPECT_NEAR(glm::distance(y->transform().position(), world), 0, 1e-4f);
  // Under root2, which sits at the origin unturned, the local position was (0,0,4). Keeping it
  // under root puts y at (4,0,5) in the world.
  y->SetParent(root, /*keepWorldPose=*/false);
  EXPECT_NEAR(glm::distance(y->transform().localPosition(), world), 0, 1e-4f)
      << "the local pose is kept, so the object moves";
  EXPECT_EQ(root->children().back().get(), y);
}

TEST(Transform, EulerDegreesFollowTheZThenXThenYConvention) {
  // A zero forward marks a row without a direction check.
  struct Case { Vec3 euler; Vec3 forward; };
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 1}},
      {{0, 90, 0}, {1, 0, 0}},    // positive yaw turns right
      {{0, -90, 0}, {-1, 0, 0}},
      {{90, 0, 0}, {0, -1, 0}},   // positive pitch looks down
      {{30, 45, 10}, {0, 0, 0}},  // round trip only
  };
  for (const Case& c : cases) {
    const engine::Quat q = engine::math::FromEuler(c.euler);
    if (glm::length(c.forward) > 0) {
      EXPECT_NEAR(glm::distance(q * Vec3(0, 0, 1), c.forward), 0, 1e-5f);
    }
    // Compares rotations rather than angles, since different angles can describe one rotation. A
    // quaternion and its negative also do, hence the absolute value of the dot product.
    const engine::Quat back = engine::math::FromEuler(engine::math::ToEuler(q));
    EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-5f) << c.euler.x << "," << c.euler.y << "," << c.euler.z;
  }
}

TEST(Event, ListenersRunInRegistrationOrderAndDeadOwnersAreSkipped) {
  Engine engine{{.contentDir = HS_TEST_DATA_DIR "/data"}};
  engine::Event<int> event;
  std::string calls;
  Object* a = engine.CreateObject("a");
  Object* b = engine.CreateObject("b");
  event.AddListener(a, [&](int v) { calls.append("a").append(std::to_string(v)); });
  event.AddListener(b, [&](int v) { calls.append("b").append(std::to_string(v)); });
  event.AddListener([&](int v) {
    calls += "free" + std::to_string(v);
    event.AddListener([&](int) { calls += "late"; });  // joins on the next raise
  });
  event.Invoke(1);
  EXPECT_EQ(calls, "a1b1free1");
  engine.DestroyImmediate(a);
  calls.clear();
  event.Invoke(2);
  EXPECT_EQ(calls, "b2free2late");
}

}  // namespace
