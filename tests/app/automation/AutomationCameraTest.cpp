#include "AutomationFixture.h"

#include "engine/render/Camera.h"

namespace autotest {

// A camera at the origin looking along +Z; objects ahead, beside and behind it.
class CameraPoint : public AutomationTest {
protected:
  CameraPoint() {
    engine.CreateObject("Camera")->AddComponent<engine::Camera>();
    engine.CreateObject("Ahead")->transform().SetPosition({0, 0, 10});
    engine.CreateObject("Above")->transform().SetPosition({0, 2, 10});
    engine.CreateObject("Behind")->transform().SetPosition({0, 0, -10});
    engine.CreateObject("Aside")->transform().SetPosition({100, 0, 1});
    engine.Tick(host.frame);
  }
};

TEST_F(CameraPoint, ObjectsProjectThroughTheMainCameraFromTheTopLeft) {
  engine::Json a = Send(R"({"cmd":"screen_point","path":"Ahead"})");
  ASSERT_TRUE(Ok(a)) << a;
  EXPECT_NEAR(a["x"].get<double>(), 312, 0.01);
  EXPECT_NEAR(a["y"].get<double>(), 672, 0.01);
  EXPECT_EQ(a["via"], "camera");
  EXPECT_EQ(a["onScreen"], true);

  // Higher in the world is nearer the top of a screenshot.
  a = Send(R"({"cmd":"screen_point","path":"Above"})");
  EXPECT_NEAR(a["x"].get<double>(), 312, 0.01);
  EXPECT_LT(a["y"].get<double>(), 672);

  a = Send(R"({"cmd":"screen_point","path":"Behind"})");
  EXPECT_EQ(a["inFront"], false);
  EXPECT_EQ(a["onScreen"], false);
  a = Send(R"({"cmd":"screen_point","path":"Aside"})");
  EXPECT_EQ(a["inFront"], true);
  EXPECT_EQ(a["onScreen"], false);
}

}  // namespace autotest
