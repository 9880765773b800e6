// Camera maths: pixels have their origin at the bottom-left; the world is left-handed with
// positive yaw turning right and positive pitch looking down.
#include "engine/core/Engine.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Sets up a 400 by 800 screen and one camera at the origin, with round numbers so that expected
// pixels can be worked out by hand.
struct CameraMaths : ::testing::Test {
  Engine engine{{.contentDir = HS_TEST_DATA_DIR "/data"}};
  Camera* camera = nullptr;
  void SetUp() override {
    // The expected pixels depend on this size: the centre is (200, 400), and the half extents are
    // 200 across and 400 up.
    Screen::Set(400, 800, 160);
    camera = &engine.CreateObject("Camera")->AddComponent<Camera>();
    camera->fieldOfView = 90;  // tan(45) = 1: a point at depth z spans z up and z/2 across
    camera->nearClipPlane = 0.5f;
  }
  // Angles are in degrees, with pitch in x and yaw in y.
  void Pose(Vec3 position, Vec3 euler) { camera->transform().SetPositionAndRotation(position, math::FromEuler(euler)); }
};

// The tolerance is a hundredth of a pixel or world unit, and `what` names the failing case.
void ExpectNear(const Vec3& actual, const Vec3& expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-2f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-2f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-2f) << what;
}

TEST_F(CameraMaths, WorldToScreenPointFollowsTheWorldConventions) {
  struct Case {
    const char* what;
    Vec3 position, euler, world, pixel;
  };
  // For "up", the view at depth 10 reaches 10 up, so a height of 5 is half of the 400 pixels above
  // the centre: 400 + 200 = 600. For "right", it reaches 5 across, so 2.5 is half of 200: 200 +
  // 100 = 300. The third component of a pixel is the depth along the camera's forward.
  const Case cases[] = {
      {"straight ahead is the centre", {0, 0, 0}, {0, 0, 0}, {0, 0, 10}, {200, 400, 10}},
      {"up is up the screen", {0, 0, 0}, {0, 0, 0}, {0, 5, 10}, {200, 600, 10}},
      {"right is right", {0, 0, 0}, {0, 0, 0}, {2.5f, 0, 10}, {300, 400, 10}},
      {"bottom-left corner", {0, 0, 0}, {0, 0, 0}, {-5, -10, 10}, {0, 0, 10}},
      {"the camera's position counts", {1, 2, 3}, {0, 0, 0}, {1, 2, 13}, {200, 400, 10}},
      {"yaw 90 looks along +X", {0, 0, 0}, {0, 90, 0}, {10, 0, 0}, {200, 400, 10}},
      {"after yaw 90, -Z is on the right", {0, 0, 0}, {0, 90, 0}, {10, 0, -2.5f}, {300, 400, 10}},
      {"pitch 90 looks down", {0, 0, 0}, {90, 0, 0}, {0, -10, 0}, {200, 400, 10}},
      {"behind the camera has a negative depth", {0, 0, 0}, {0, 0, 0}, {0, 0, -4}, {200, 400, -4}},
  };
  for (const Case& c : cases) {
    Pose(c.position, c.euler);
    ExpectNear(camera->WorldToScreenPoint(c.world), c.pixel, c.what);
  }
}

TEST_F(CameraMaths, ScreenPointToRayStartsOnTheNearPlaneAndPassesThroughThePixel) {
  struct Case {
    const char* what;
    Vec2 pixel;
    Vec3 direction;
  };
  // At depth 1 the view reaches 0.5 across and 1 up, so the right edge points along (0.5, 0, 1)
  // before normalizing.
  const Case cases[] = {
      {"centre", {200, 400}, {0, 0, 1}},
      {"right edge", {400, 400}, glm::normalize(Vec3(0.5f, 0, 1))},
      {"top edge", {200, 800}, glm::normalize(Vec3(0, 1, 1))},
      {"bottom-left corner", {0, 0}, glm::normalize(Vec3(-0.5f, -1, 1))},
  };
  // Without rotation the near plane lies at world z = 0.5, which is what the origin check relies
  // on.
  Pose({0, 1, 0}, {0, 0, 0});
  for (const Case& c : cases) {
    const Ray ray = camera->ScreenPointToRay(c.pixel);
    ExpectNear(ray.direction, c.direction, c.what);
    EXPECT_NEAR(ray.origin.z, 0.5f, 1e-3f) << c.what << ": origin on the near plane";
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
  }

  // Round trip from any pose: the ray through a point's pixel passes through the point.
  Pose({3, 2, -1}, {20, 130, 0});
  const Transform& t = camera->transform();
  // Offsets are in the camera's own axes (right, up, forward), so offset.z is the depth the
  // projection must report whatever the pose.
  for (const Vec3& offset : {Vec3(0, 0, 5), Vec3(1, -2, 7), Vec3(-3, 1, 12)}) {
    const Vec3 world = t.position() + t.right() * offset.x + t.up() * offset.y + t.forward() * offset.z;
    const Vec3 pixel = camera->WorldToScreenPoint(world);
    EXPECT_NEAR(pixel.z, offset.z, 1e-3f) << "depth along the camera's forward";
    const Ray ray = camera->ScreenPointToRay(Vec2(pixel));
    const Vec3 toPoint = world - ray.origin;
    // With a unit direction, the length of the cross product is the point's distance from the
    // ray's line. Scaling the tolerance by the distance to the point allows the same angular error
    // near and far.
    EXPECT_NEAR(glm::length(glm::cross(toPoint, ray.direction)), 0, 1e-3f * glm::length(toPoint));
    ExpectNear(camera->ScreenToWorldPoint(pixel), world, "ScreenToWorldPoint inverts WorldToScreenPoint");
  }
}

TEST_F(CameraMaths, ViewportPointsAreFractionsOfTheScreen) {
  // 200 of 400 is 0.5 and 200 of 800 is 0.25; the depth passes through unchanged.
  ExpectNear(camera->ScreenToViewportPoint({200, 200, 3}), {0.5f, 0.25f, 3}, "pixel to viewport");
  ExpectNear(camera->ViewportToScreenPoint({1, 1, 0}), {400, 800, 0}, "viewport to pixel");
  // The same pixel now gives 200/800 = 0.25 and 200/400 = 0.5, so the size must be read at each
  // call and not kept from setup.
  Screen::Set(800, 400, 160);  // the camera follows the screen's size
  ExpectNear(camera->ScreenToViewportPoint({200, 200, 0}), {0.25f, 0.5f, 0}, "after a resize");
  EXPECT_FLOAT_EQ(camera->aspect(), 2.0f);
}

TEST_F(CameraMaths, MainIsTheTaggedCameraElseTheFirstEnabledOne) {
  EXPECT_EQ(Camera::Main(), camera);
  Object* second = engine.CreateObject("Second");
  auto& other = second->AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(), camera) << "first enabled wins without a tag";
  second->SetTag("MainCamera");
  EXPECT_EQ(Camera::Main(), &other);
  other.SetEnabled(false);
  EXPECT_EQ(Camera::Main(), camera) << "a disabled tagged camera is not the main one";
  // `camera` dangles from here on. The camera left over is disabled, so it is neither the main one
  // nor in the list.
  engine.DestroyImmediate(&camera->object());
  EXPECT_EQ(Camera::Main(), nullptr);
  EXPECT_TRUE(Camera::AllCameras().empty());
}

}  // namespace
