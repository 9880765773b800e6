// Windowed pictures of what the frame target's samples and the blended pass do to pixels:
// a diagonal edge under multisampling, and glass in front of a wall.
#include "engine/core/Engine.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "tests/engine/render/TestDisplay.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace engine;
using render_test::Display;
using render_test::Mesh;
using render_test::Picture;

namespace {

class WindowEdges : public ::testing::Test {
protected:
  void SetUp() override {
    std::string why;
    if (!display_.Start(why)) GTEST_SKIP() << why;
    engine_ = std::make_unique<Engine>(Engine::Settings{.contentDir = HS_TEST_DATA_DIR "/data"});
    window_ = Window::Open({.width = 160, .height = 160, .vsync = false}, why);
    if (!window_) GTEST_SKIP() << "no window on this display: " << why;
    renderer_ = &engine_->AddSystem(std::make_unique<RenderSystem>(RenderSystem::Settings{.window = window_.get()}));
    ASSERT_FALSE(renderer_->headless()) << "the GL backend did not start (see the log)";
    // Flat white ambient and no lights: every face shows its own colour, whatever its normal.
    RenderSettings& settings = RenderSettings::Current();
    settings.ambientMode = AmbientMode::Flat;
    settings.ambientSkyColor = {1, 1, 1, 1};
    Object* cam = engine_->CreateObject("Camera");
    cam->transform().SetPosition({0, 0, -4});
    cam->transform().LookAt({0, 0, 0});
    camera_ = &cam->AddComponent<Camera>();
    camera_->clearFlags = Camera::ClearFlags::SolidColor;
    camera_->backgroundColor = {0, 0, 0, 1};
  }
  void TearDown() override {
    if (engine_) engine_->Shutdown();
  }

  MeshRenderer& Glass(Vec3 position, Vec3 scale) {
    auto& r = Mesh(*engine_, "box", {1, 1, 1, 1}, position, scale);
    r.material = ResourceRef<Material>("Materials/Glass", engine_->resources().Load<Material>("Materials/Glass"));
    EXPECT_TRUE(r.material) << "the test's glass material";
    return r;
  }

  Picture Draw() {
    engine_->Tick(0.02f);
    Picture pic;
    std::string error;
    EXPECT_TRUE(renderer_->ReadPixels(pic.rgba, pic.width, pic.height, error)) << error;
    return pic;
  }

  // The picture's pixel where the camera sees that point.
  const uint8_t* PixelOf(const Picture& pic, Vec3 world) const {
    const Vec3 p = camera_->WorldToScreenPoint(world);
    return pic.At(static_cast<int>(p.x), static_cast<int>(p.y));
  }

  Display display_;
  std::unique_ptr<Engine> engine_;
  Camera* camera_ = nullptr;
  std::unique_ptr<Window> window_;
  RenderSystem* renderer_ = nullptr;
};

// Pixels whose red lies strictly between the black background and the white face.
int BlendedPixels(const Picture& pic) {
  int blended = 0;
  for (size_t i = 0; i < pic.rgba.size(); i += 4)
    if (pic.rgba[i] > 24 && pic.rgba[i] < 231) ++blended;
  return blended;
}

TEST_F(WindowEdges, ADiagonalEdgeIsABlendWithMultisamplingAndHardWithout) {
  auto& box = Mesh(*engine_, "box", {1, 1, 1, 1}, {0, 0, 0}, {1.6f, 1.6f, 0.1f});
  box.transform().SetEulerAngles({0, 0, 27});

  RenderSettings::Current().msaaSamples = 1;
  const Picture hard = Draw();
  RenderSettings::Current().msaaSamples = 4;
  const Picture smooth = Draw();

  EXPECT_EQ(BlendedPixels(hard), 0) << "one sample per pixel: each pixel is face or background";
  // The square's edges run through about 220 pixels; four samples leave many part covered.
  EXPECT_GT(BlendedPixels(smooth), 80);
  // Away from the edges nothing changes: the centre is the face, the corner the background.
  EXPECT_GT(smooth.At(80, 80)[0], 240);
  EXPECT_LT(smooth.At(2, 2)[0], 10);
}

// A red wall with a pane of glass before its left half, seen straight on through the
// pane's middle (between the sheen's streaks).
TEST_F(WindowEdges, APixelBehindGlassIsTintedAndStillShowsWhatIsBehind) {
  Mesh(*engine_, "box", {0.9f, 0.1f, 0.1f, 1}, {0, 0, 2}, {6, 6, 0.1f});
  Glass({-1.5f, 0, 0}, {2.4f, 2.4f, 0.05f});
  const Picture pic = Draw();

  const uint8_t* bare = PixelOf(pic, {1.5f, 0, 2});
  const uint8_t* behind = PixelOf(pic, {-1.5f, 0, 0});
  EXPECT_GT(bare[0], 200);
  EXPECT_LT(bare[1], 40);
  // Tinted: paler and bluer than the bare wall...
  EXPECT_GT(behind[1], bare[1] + 20) << int(behind[0]) << "," << int(behind[1]) << "," << int(behind[2]);
  EXPECT_GT(behind[2], bare[2] + 20);
  // ...but the wall still shows: red leads by far.
  EXPECT_GT(behind[0], 2 * behind[1]);
  EXPECT_GT(behind[0], 2 * behind[2]);
}

// A large pane drawn first (its centre is farther away) and a blue blended box just behind
// it drawn after: were the pane to write depth, the box would be hidden behind it.
TEST_F(WindowEdges, GlassWritesNoDepthSoWhatBlendsAfterItBehindItShows) {
  Glass({1.8f, 0, 1.0f}, {6, 6, 0.05f});
  Mesh(*engine_, "box", {0.1f, 0.2f, 0.9f, 0.9f}, {0, 0, 1.2f}, {0.8f, 0.8f, 0.05f});
  engine_->Tick(0.02f);
  const auto& batches = renderer_->batches();
  ASSERT_EQ(batches.size(), 2u);
  ASSERT_NE(batches[0].material, nullptr) << "the pane is drawn first, far to near";
  const Picture pic = Draw();

  const uint8_t* centre = PixelOf(pic, {0, 0, 1.2f});
  EXPECT_GT(centre[2], 2 * centre[0]) << int(centre[0]) << "," << int(centre[1]) << "," << int(centre[2]);
}

}  // namespace
