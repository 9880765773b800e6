// A test that draws for real: a window under Xvfb (or the display there is), Mesa's
// software OpenGL ES, a small lit scene, and a look at the saved picture.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/platform/Screen.h"
#include "engine/platform/TouchEvent.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OutlineHighlighter.h"
#include "engine/render/OutlineMarker.h"
#include "engine/render/Overlay2D.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "tests/engine/render/TestDisplay.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <stb_image.h>

#include <array>
#include <cmath>
#include <set>
#include <string>

using namespace engine;
using render_test::Display;
using render_test::Mesh;
using render_test::Picture;

namespace {

struct Recorder final : Component {
  HS_COMPONENT(Recorder)
public:
  std::vector<bool> pauses;
  void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
};
HS_REGISTER_COMPONENT(Recorder, 0)

TEST(WindowRender, ALitSceneShowsInTheSavedPictureAndTheWindowDeliversInput) {
  Display display;
  std::string why;
  if (!display.Start(why)) GTEST_SKIP() << why;

  Engine engine{{.contentDir = HS_TEST_DATA_DIR "/data"}};
  std::string error;
  std::vector<TouchEvent> touches;
  auto window = Window::Open({.width = 270, .height = 583, .vsync = false,
                              .onTouch = [&](Engine&, const TouchEvent& e) { touches.push_back(e); }},
                             error);
  if (!window) GTEST_SKIP() << "no window on this display: " << error;
  ASSERT_EQ(Screen::width(), window->width());
  auto& renderer = engine.AddSystem(std::make_unique<RenderSystem>(RenderSystem::Settings{.window = window.get()}));
  ASSERT_FALSE(renderer.headless()) << "the GL backend did not start (see the log)";

  // A grey floor, a red box in front of the camera, a green x-ray capsule hidden behind a
  // wall, a sky, a sun and a 2D quad in the bottom-left corner.
  auto* sky = engine.resources().Load<SkyMaterial>("Skies/Night");
  ASSERT_NE(sky, nullptr);
  RenderSettings::Current().skybox = sky;
  Mesh(engine, "plane", {0.6f, 0.6f, 0.6f, 1}, {0, 0, 0}, {20, 1, 20});
  auto& box = Mesh(engine, "box", {0.9f, 0.1f, 0.1f, 1}, {-0.6f, 0.5f, 3}, {1, 1, 1});
  Mesh(engine, "box", {0.2f, 0.2f, 0.8f, 1}, {1.2f, 0.8f, 3}, {1, 1.6f, 0.3f});  // the wall
  auto& ghost = Mesh(engine, "capsule", {0.1f, 0.9f, 0.1f, 1}, {1.2f, 0.8f, 5}, {0.6f, 1.2f, 0.6f});
  ghost.SetFloat("_StencilComp", 8);
  auto& marker = Mesh(engine, "sphere", {1, 1, 1, 1}, {-0.6f, 1.6f, 6}, {0.6f, 0.6f, 0.6f}).object().AddComponent<OutlineMarker>();
  marker.ConstantOn({1, 0.8f, 0, 1});
  marker.overlay = true;
  Object* sun = engine.CreateObject("Sun");
  sun->transform().SetEulerAngles({50, 30, 0});
  sun->AddComponent<Light>().intensity = 1.0f;
  Object* camObject = engine.CreateObject("Camera");
  camObject->transform().SetPosition({0, 1.5f, -2});
  camObject->transform().LookAt({0, 0.6f, 3});
  auto& camera = camObject->AddComponent<Camera>();
  auto& highlighter = camObject->AddComponent<OutlineHighlighter>();
  highlighter.fillOpacity = 0.1f;
  highlighter.blurIterations = 4;
  highlighter.blurMinSpread = 0.5f;
  highlighter.blurSpread = 0.2f;
  highlighter.blurIntensity = 0.4f;
  auto& recorder = camObject->AddComponent<Recorder>();

  for (int i = 0; i < 3; ++i) {
    Overlay2D::Get().AddQuad(nullptr, {0, 0}, {20, 20}, {0, 0}, {1, 1}, {1, 1, 1, 1});
    window->PumpEvents(engine);
    engine.Tick(0.02f);
  }
  const std::string file = ::testing::TempDir() + "/render_test.png";
  const ScreenshotResult shot = SaveScreenshot(file);
  ASSERT_TRUE(shot.ok) << shot.error;

  Picture pic;
  int channels = 0;
  stbi_uc* data = stbi_load(file.c_str(), &pic.width, &pic.height, &channels, 4);
  ASSERT_NE(data, nullptr);
  pic.rgba.assign(data, data + static_cast<size_t>(pic.width) * pic.height * 4);
  stbi_image_free(data);
  ASSERT_EQ(pic.width, window->width());
  ASSERT_EQ(pic.height, window->height());

  // The box is red and lit where the camera sees its centre.
  const Vec3 boxPixel = camera.WorldToScreenPoint(box.transform().position());
  const uint8_t* p = pic.At(static_cast<int>(boxPixel.x), static_cast<int>(boxPixel.y));
  EXPECT_GT(p[0], 90) << "box pixel " << int(p[0]) << "," << int(p[1]) << "," << int(p[2]);
  EXPECT_GT(p[0], 2 * p[1]);
  EXPECT_GT(p[0], 2 * p[2]);
  // The x-ray capsule shows green through the wall in front of it.
  const Vec3 ghostPixel = camera.WorldToScreenPoint(ghost.transform().position());
  const uint8_t* g = pic.At(static_cast<int>(ghostPixel.x), static_cast<int>(ghostPixel.y));
  EXPECT_GT(g[1], 2 * g[0]) << "ghost pixel " << int(g[0]) << "," << int(g[1]) << "," << int(g[2]);
  EXPECT_GT(g[1], 2 * g[2]);
  // The sky fills the top; the overlay quad covers the bottom-left corner in white.
  const uint8_t* top = pic.At(pic.width / 2, pic.height - 2);
  EXPECT_GT(top[2], top[0]) << "the night sky is blue";
  const uint8_t* corner = pic.At(5, 5);
  EXPECT_TRUE(corner[0] > 250 && corner[1] > 250 && corner[2] > 250);
  // Not blank: the floor, box, sky and wall make many distinct colours.
  std::set<uint32_t> colours;
  for (size_t i = 0; i < pic.rgba.size(); i += 4 * 97)
    colours.insert(pic.rgba[i] << 16 | pic.rgba[i + 1] << 8 | pic.rgba[i + 2]);
  EXPECT_GT(colours.size(), 20u);

  // Input: the mouse is finger -1 in pixels from the bottom-left; focus pauses; closing quits.
  touches.clear();
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.windowID = 0;
  e.button.which = 0;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 10;
  e.button.y = 20;
  SDL_PushEvent(&e);
  e.type = SDL_MOUSEBUTTONUP;
  SDL_PushEvent(&e);
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_PushEvent(&focus);
  focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  SDL_PushEvent(&focus);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  window->PumpEvents(engine);
  ASSERT_EQ(touches.size(), 2u);
  EXPECT_EQ(touches[0].phase, TouchEvent::Phase::Began);
  EXPECT_EQ(touches[1].phase, TouchEvent::Phase::Ended);
  EXPECT_EQ(touches[0].fingerId, Window::kMouseFinger);
  EXPECT_FLOAT_EQ(touches[0].position.x, 10.0f);
  EXPECT_FLOAT_EQ(touches[0].position.y, static_cast<float>(window->height() - 20));
  EXPECT_EQ(recorder.pauses, (std::vector<bool>{true, false}));
  EXPECT_TRUE(engine.quitRequested());

  engine.Shutdown();
  RecordProperty("picture", file);
}

// A white quad in the bottom-left corner, laid out each frame as the UI lays out its own.
struct CornerQuad final : System {
  void AfterLateUpdate() override { Overlay2D::Get().AddQuad(nullptr, {0, 0}, {20, 20}, {0, 0}, {1, 1}, {1, 1, 1, 1}); }
};

// A 200x300 window with the renderer drawing into it, for the tests below.
struct SmallWindow : ::testing::Test {
  Display display;
  std::unique_ptr<Engine> owned;
  std::unique_ptr<Window> window;
  RenderSystem* renderer = nullptr;
  std::string error;
  void SetUp() override {
    std::string why;
    if (!display.Start(why)) GTEST_SKIP() << why;
    owned = std::make_unique<Engine>(Engine::Settings{.contentDir = HS_TEST_DATA_DIR "/data"});
    window = Window::Open({.width = 200, .height = 300, .vsync = false}, error);
    if (!window) GTEST_SKIP() << "no window on this display: " << error;
    renderer = &owned->AddSystem(std::make_unique<RenderSystem>(RenderSystem::Settings{.window = window.get()}));
    ASSERT_FALSE(renderer->headless());
  }
};

// With every-frame drawing off, frames run undrawn and a picture draws the frame it takes:
// the box where it has moved to since the last drawn frame, and this frame's overlay.
TEST_F(SmallWindow, APictureTakenWithoutEveryFrameDrawingShowsTheCurrentFrame) {
  Engine& engine = *owned;
  RenderSystem& renderer = *this->renderer;
  Mesh(engine, "plane", {0.6f, 0.6f, 0.6f, 1}, {0, 0, 0}, {20, 1, 20});
  auto& box = Mesh(engine, "box", {0.9f, 0.1f, 0.1f, 1}, {-2.5f, 0.5f, 3}, {1, 1, 1});
  Object* camObject = engine.CreateObject("Camera");
  camObject->transform().SetPosition({0, 1.5f, -2});
  camObject->transform().LookAt({0, 0.6f, 3});
  auto& camera = camObject->AddComponent<Camera>();
  engine.Tick(0.02f);
  const uint64_t drawn = renderer.framesRendered();

  renderer.SetDrawEveryFrame(false);
  box.transform().SetPosition({0, 0.5f, 3});
  engine.AddSystem(std::make_unique<CornerQuad>());
  for (int i = 0; i < 3; ++i) engine.Tick(0.02f);
  EXPECT_EQ(renderer.framesRendered(), drawn) << "undrawn frames";
  EXPECT_EQ(Overlay2D::Get().quads().size(), 1u) << "only the last frame's overlay is kept";

  Picture pic;
  ASSERT_TRUE(renderer.ReadPixels(pic.rgba, pic.width, pic.height, error)) << error;
  const Vec3 boxPixel = camera.WorldToScreenPoint(box.transform().position());
  const uint8_t* p = pic.At(static_cast<int>(boxPixel.x), static_cast<int>(boxPixel.y));
  EXPECT_GT(p[0], 2 * p[1]) << "the box where it is now: " << int(p[0]) << "," << int(p[1]) << "," << int(p[2]);
  const uint8_t* corner = pic.At(5, 5);
  EXPECT_TRUE(corner[0] > 250 && corner[1] > 250 && corner[2] > 250) << "this frame's overlay";
  renderer.SetDrawEveryFrame(true);
  engine.Tick(0.02f);
  EXPECT_EQ(renderer.framesRendered(), drawn + 2) << "the picture's frame and this one";
  EXPECT_TRUE(Overlay2D::Get().quads().empty()) << "a drawn frame's overlay goes with it";
  engine.Shutdown();
}

// What the player holds (the first-person layer) keeps its colour whatever the scene's light
// does, and is drawn in a light that is neither black nor burnt out; the room beside it follows
// the scene's light.
TEST_F(SmallWindow, TheFirstPersonLayerLooksTheSameInAnyLight) {
  Engine& engine = *owned;
  RenderSystem& renderer = *this->renderer;
  RenderSettings& settings = RenderSettings::Current();
  settings.firstPersonLayer = 12;
  settings.firstPersonAmbient = {0.5f, 0.5f, 0.5f, 1};
  settings.firstPersonLightColor = {0.4f, 0.4f, 0.4f, 1};
  settings.firstPersonLightDirection = glm::normalize(Vec3(0.3f, -0.8f, 0.5f));
  auto& held = Mesh(engine, "sphere", {0.9f, 0.7f, 0.6f, 1}, {-0.5f, 1.2f, 0}, {0.6f, 0.6f, 0.6f});
  held.object().SetLayer(12);
  auto& room = Mesh(engine, "sphere", {0.9f, 0.7f, 0.6f, 1}, {0.5f, 1.2f, 0}, {0.6f, 0.6f, 0.6f});
  Object* sun = engine.CreateObject("Sun");
  sun->transform().SetEulerAngles({50, 30, 0});
  Light& sunLight = sun->AddComponent<Light>();
  Object* camObject = engine.CreateObject("Camera");
  camObject->transform().SetPosition({0, 1.2f, -2.5f});
  camObject->AddComponent<Camera>();
  auto& camera = *camObject->GetComponent<Camera>();

  struct SceneLight {
    Color ambient;
    float sun;
  };
  std::vector<std::array<int, 3>> heldColours, roomColours;
  for (const SceneLight& light : {SceneLight{{1, 1, 1, 1}, 1.5f}, SceneLight{{0.05f, 0.05f, 0.1f, 1}, 0},
                                  SceneLight{{0.3f, 0.1f, 0.1f, 1}, 0.6f}}) {
    settings.ambientSkyColor = settings.ambientEquatorColor = settings.ambientGroundColor = light.ambient;
    sunLight.intensity = light.sun;
    engine.Tick(0.02f);
    Picture pic;
    ASSERT_TRUE(renderer.ReadPixels(pic.rgba, pic.width, pic.height, error)) << error;
    for (auto [mesh, out] : {std::pair{&held, &heldColours}, std::pair{&room, &roomColours}}) {
      const Vec3 pixel = camera.WorldToScreenPoint(mesh->transform().position());
      const uint8_t* p = pic.At(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
      out->push_back({p[0], p[1], p[2]});
    }
  }
  for (size_t i = 1; i < heldColours.size(); ++i)
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(heldColours[i][c], heldColours[0][c], 2) << "light " << i << ", channel " << c;
  EXPECT_GT(std::abs(roomColours[0][0] - roomColours[1][0]), 100) << "the room's sphere follows the scene's light";
  const auto& [r, g, b] = heldColours[0];
  EXPECT_TRUE(r < 250 && r > 120 && g > 80 && b > 60) << "neither burnt out nor dark: " << r << "," << g << "," << b;
  engine.Shutdown();
}

// A marked mesh hidden by nothing is filled over its whole face, multisampled or not: no
// pixel inside its silhouette loses the fill to its own depth.
TEST_F(SmallWindow, AMarkedMeshIsFilledOverItsWholeFace) {
  Engine& engine = *owned;
  RenderSystem& renderer = *this->renderer;
  auto& ball = Mesh(engine, "sphere", {0.9f, 0.9f, 0.9f, 1}, {0, 1.2f, 0}, {1.4f, 1.4f, 1.4f});
  ball.object().AddComponent<OutlineMarker>().ConstantOn({0, 0, 1, 1});
  Object* sun = engine.CreateObject("Sun");
  sun->transform().SetEulerAngles({40, 20, 0});
  sun->AddComponent<Light>().intensity = 0.6f;
  Object* camObject = engine.CreateObject("Camera");
  camObject->transform().SetPosition({0, 2.2f, -2.4f});
  camObject->transform().LookAt({0, 1.2f, 0});
  auto& camera = camObject->AddComponent<Camera>();
  auto& highlighter = camObject->AddComponent<OutlineHighlighter>();
  highlighter.fillOpacity = 0.5f;
  highlighter.blurIterations = 2;
  highlighter.blurMinSpread = 0.5f;
  highlighter.blurIntensity = 0.4f;
  engine.Tick(0.02f);
  Picture pic;
  ASSERT_TRUE(renderer.ReadPixels(pic.rgba, pic.width, pic.height, error)) << error;

  // Pixels well inside the ball's outline: its centre's disc of half its radius on screen.
  const Vec3 centre = camera.WorldToScreenPoint(ball.transform().position());
  const Vec3 rim = camera.WorldToScreenPoint(ball.transform().position() + camObject->transform().right() * 0.7f);
  const int radius = static_cast<int>(std::abs(rim.x - centre.x) * 0.5f);
  ASSERT_GT(radius, 10);
  int inside = 0, unfilled = 0;
  for (int y = -radius; y <= radius; ++y)
    for (int x = -radius; x <= radius; ++x) {
      if (x * x + y * y > radius * radius) continue;
      const uint8_t* p = pic.At(static_cast<int>(centre.x) + x, static_cast<int>(centre.y) + y);
      ++inside;
      if (p[2] < p[0] + 40) ++unfilled;  // the blue fill over a grey ball
    }
  EXPECT_EQ(unfilled, 0) << "of " << inside << " pixels inside the outline";
  engine.Shutdown();
}

}  // namespace
