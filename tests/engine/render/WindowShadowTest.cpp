// Shadows drawn for real: a pillar on a floor under a sun, in a window under Xvfb (or the
// display there is) with Mesa's software OpenGL ES.
#include "engine/core/Engine.h"
#include "engine/platform/Screen.h"
#include "engine/platform/TouchEvent.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "tests/engine/render/TestDisplay.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;
using render_test::Display;
using render_test::Mesh;
using render_test::Picture;

namespace {

// A pillar on a floor under a sun: the floor where its shadow falls is darker than the
// floor beside it, the lit floor is as bright as with shadows off (no acne), and a headless
// renderer counts the same shadow draws as the window.
TEST(WindowRender, APillarShadowsTheFloorAndTheHeadlessTwinCountsTheSameDraws) {
  Display display;
  std::string why;
  if (!display.Start(why)) GTEST_SKIP() << why;

  const Vec3 pillarCentre{0, 1, 4};
  auto build = [&](Engine& engine) -> Camera& {
    Mesh(engine, "plane", {0.7f, 0.7f, 0.7f, 1}, {0, 0, 0}, {30, 1, 30});
    Mesh(engine, "box", {0.8f, 0.8f, 0.8f, 1}, pillarCentre, {0.6f, 2, 0.6f});
    Mesh(engine, "sphere", {0.2f, 0.6f, 0.9f, 1}, {2.5f, 0.5f, 2}, {1, 1, 1});
    Object* sun = engine.CreateObject("Sun");
    sun->transform().SetEulerAngles({45, 40, 0});
    sun->AddComponent<Light>().intensity = 1.0f;
    Object* camObject = engine.CreateObject("Camera");
    camObject->transform().SetPosition({0, 4, -3});
    camObject->transform().LookAt({0, 0, 5});
    return camObject->AddComponent<Camera>();
  };

  RenderStats headless;
  {
    Engine engine{{.contentDir = HS_TEST_DATA_DIR "/data"}};
    Screen::Set(270, 480, 160);
    auto& renderer = engine.AddSystem(std::make_unique<RenderSystem>(RenderSystem::Settings{}));
    build(engine);
    engine.Tick(0.02f);
    headless = renderer.stats();
  }

  Engine engine{{.contentDir = HS_TEST_DATA_DIR "/data"}};
  std::string error;
  auto window = Window::Open({.width = 270, .height = 480, .vsync = false}, error);
  if (!window) GTEST_SKIP() << "no window on this display: " << error;
  auto& renderer = engine.AddSystem(std::make_unique<RenderSystem>(RenderSystem::Settings{.window = window.get()}));
  ASSERT_FALSE(renderer.headless());
  Camera& camera = build(engine);
  const Vec3 light = Light::AllLights().front()->transform().forward();
  auto picture = [&] {
    window->PumpEvents(engine);
    engine.Tick(0.02f);
    Picture pic;
    std::string readError;
    EXPECT_TRUE(renderer.ReadPixels(pic.rgba, pic.width, pic.height, readError)) << readError;
    return pic;
  };
  auto brightness = [&](const Picture& pic, const Vec3& world) {
    const Vec3 at = camera.WorldToScreenPoint(world);
    EXPECT_TRUE(at.x >= 0 && at.y >= 0 && at.x < pic.width && at.y < pic.height && at.z > 0) << "off screen";
    const uint8_t* p = pic.At(static_cast<int>(at.x), static_cast<int>(at.y));
    return p[0] + p[1] + p[2];
  };

  const Picture on = picture();
  EXPECT_TRUE(renderer.stats().shadowMap);
  EXPECT_EQ(renderer.stats().shadowDrawCalls, headless.shadowDrawCalls);
  EXPECT_EQ(renderer.stats().shadowCasters, headless.shadowCasters);
  EXPECT_EQ(renderer.stats().meshDrawCalls, headless.meshDrawCalls);
  EXPECT_EQ(headless.shadowDrawCalls, 3) << "a plane, a box and a sphere";

  // Down the light from the pillar's middle to the floor: inside its shadow.
  const Vec3 shadowed = pillarCentre + light * (pillarCentre.y / -light.y);
  const Vec3 side = glm::normalize(glm::cross(light, Vec3(0, 1, 0)));
  const Vec3 lit = shadowed + side * 2.0f;
  const int dark = brightness(on, shadowed), bright = brightness(on, lit);
  EXPECT_LT(dark, bright * 0.8) << "shadowed " << dark << ", lit " << bright;

  RenderSettings::Current().shadows = false;
  const Picture off = picture();
  EXPECT_FALSE(renderer.stats().shadowMap);
  EXPECT_EQ(renderer.stats().shadowDrawCalls, 0);
  EXPECT_NEAR(brightness(off, shadowed), bright, 6) << "without shadows the floor there is lit";
  // Lit floor all round the pillar looks as it does without shadows: no speckles of acne.
  int sampled = 0;
  for (float x = -2.2f; x <= -0.9f; x += 0.6f)
    for (float z = 3.5f; z <= 9.5f; z += 1.0f) {
      const Vec3 p{x, 0, z};  // left of the pillar: its shadow falls to +x, the sphere's too
      const Vec3 at = camera.WorldToScreenPoint(p);
      if (at.x < 0 || at.y < 0 || at.x >= on.width || at.y >= on.height) continue;
      ++sampled;
      EXPECT_NEAR(brightness(on, p), brightness(off, p), 6) << "floor at " << p.x << ", " << p.z;
    }
  EXPECT_GE(sampled, 8);
  engine.Shutdown();
}

}  // namespace
