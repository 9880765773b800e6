// The headless renderer gathers, sorts and batches exactly as the windowed one does.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OutlineHighlighter.h"
#include "engine/render/OutlineMarker.h"
#include "engine/render/Overlay2D.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "tests/support/AllocationCount.h"

#include <gtest/gtest.h>

#include <map>

using namespace engine;

namespace {

// The camera sits at z = -10 and faces +z, so meshes near the origin are in view and a larger z is
// farther away. The full-screen quad cases are written against the 400 by 800 screen set here.
struct NullRenderer : ::testing::Test {
  Engine engine{{.contentDir = HS_TEST_DATA_DIR "/data"}};
  RenderSystem* renderer = nullptr;
  Camera* camera = nullptr;

  void SetUp() override {
    Screen::Set(400, 800, 160);
    renderer = &engine.AddSystem(std::make_unique<RenderSystem>(RenderSystem::Settings{}));
    Object* cam = engine.CreateObject("Camera");
    cam->transform().SetPosition({0, 0, -10});
    camera = &cam->AddComponent<Camera>();
  }

  // Hands back the renderer so a test can still change it before the next Tick gathers it. Without
  // a material name the reference stays empty, which shows up in the batches as a null material.
  MeshRenderer& Mesh(const char* mesh, const char* material, Vec3 position, Object* parent = nullptr) {
    Object* o = engine.CreateObject(mesh, parent);
    o->transform().SetPosition(position);
    auto& r = o->AddComponent<MeshRenderer>();
    r.mesh = mesh;
    if (material) r.material = ResourceRef<Material>(material, engine.resources().Load<Material>(material));
    return r;
  }
  const Material* Load(const char* path) { return engine.resources().Load<Material>(path); }
};

// Eleven meshes should end in five batches: four red boxes, three red spheres, two blue boxes, one
// box without a material, and one red box whose own texture keeps it apart from the other four.
TEST_F(NullRenderer, MeshesBatchByMaterialTextureAndMesh) {
  for (int i = 0; i < 4; ++i) Mesh("box", "Materials/Red", {i - 2.0f, 1, 0});
  for (int i = 0; i < 3; ++i) Mesh("sphere", "Materials/Red", {i - 1.0f, -1, 0});
  Mesh("box", "Materials/Blue", {2, 2, 0});
  Mesh("box", "Materials/Blue", {-2, 2, 0});
  Mesh("box", nullptr, {0, 3, 0});
  Mesh("box", "Materials/Red", {0, 0, 0}).texture = ResourceRef<Texture>(
      "Textures/Checker", engine.resources().Load<Texture>("Textures/Checker"));
  engine.Tick(0.02f);

  std::map<std::tuple<const Material*, const Texture*, PrimitiveMesh>, uint32_t> counts;
  for (const DrawBatch& b : renderer->batches()) {
    EXPECT_EQ(b.pass, RenderPass::Opaque);
    // emplace refuses a key it already holds, so a second batch with the same material, texture
    // and mesh fails here instead of overwriting the first count.
    EXPECT_TRUE(counts.emplace(std::tuple{b.material, b.texture, b.mesh}, b.instanceCount).second)
        << "one batch per material, texture and mesh";
  }
  const Texture* checker = engine.resources().Load<Texture>("Textures/Checker");
  const Material* red = Load("Materials/Red");
  const Material* blue = Load("Materials/Blue");
  EXPECT_EQ((counts[{red, nullptr, PrimitiveMesh::Box}]), 4u);
  EXPECT_EQ((counts[{red, nullptr, PrimitiveMesh::Sphere}]), 3u);
  EXPECT_EQ((counts[{blue, checker, PrimitiveMesh::Box}]), 2u) << "the material's texture is used";
  EXPECT_EQ((counts[{nullptr, nullptr, PrimitiveMesh::Box}]), 1u);
  EXPECT_EQ((counts[{red, checker, PrimitiveMesh::Box}]), 1u) << "the renderer's own texture splits its batch";
  EXPECT_EQ(renderer->stats().meshDrawCalls, 5);
  EXPECT_EQ(renderer->stats().meshInstances, 11);
  EXPECT_TRUE(renderer->headless());
}

// Of eleven meshes four are drawn: the plain box at the origin and the three stretched ones at the
// end. The other seven drop out for seven different reasons, from a disabled renderer to a mesh
// name that is not known.
TEST_F(NullRenderer, OnlyWhatTheCameraSeesIsDrawn) {
  Mesh("box", nullptr, {0, 0, 0});
  Mesh("box", nullptr, {1, 0, 0}).SetEnabled(false);
  Mesh("box", nullptr, {0, 1, 0}).object().SetActive(false);
  Mesh("box", nullptr, {0, 0, -20});   // behind the camera
  Mesh("box", nullptr, {500, 0, 0});   // far to the side
  Mesh("box", nullptr, {0, 0, 2000});  // beyond the far plane
  Mesh("box", nullptr, {0, -1, 0}).object().SetLayer(5);
  Mesh("teapot", nullptr, {0, 2, 0});  // unknown mesh: logged, not drawn
  // Centred out of view, but stretched along one axis or another into it.
  Mesh("box", nullptr, {500, 0, 0}).transform().SetLocalScale({1200, 1, 1});
  Mesh("cylinder", nullptr, {0, 300, 0}).transform().SetLocalScale({1, 600, 1});
  Mesh("sphere", nullptr, {0, 0, -20}).transform().SetLocalScale({1, 1, 30});
  // Clears bit 5 and leaves the other layers on, so the box moved to layer 5 is skipped.
  camera->cullingMask = ~(1 << 5);
  engine.Tick(0.02f);
  EXPECT_EQ(renderer->stats().meshInstances, 4);
  bool logged = false;
  for (auto& line : Log::History()) logged |= line.text.find("unknown mesh \"teapot\"") != std::string::npos;
  EXPECT_TRUE(logged);
}

// Blended surfaces mix with what is already in the picture, so the farther ones have to go first.
// Merging the two glass boxes into one draw would put the faded box out of order.
TEST_F(NullRenderer, TransparentMeshesGoFarToNearAfterOpaqueOnes) {
  Mesh("box", "Materials/Glass", {0, 0, 0});
  Mesh("box", "Materials/Glass", {0, 0, 8});
  Mesh("box", nullptr, {0, 0, 4}).color = {1, 1, 1, 0.5f};  // a faded colour blends too
  Mesh("box", "Materials/Red", {0, 0, 1});
  engine.Tick(0.02f);
  const auto& batches = renderer->batches();
  ASSERT_EQ(batches.size(), 4u);
  EXPECT_EQ(batches[0].pass, RenderPass::Opaque);
  const Material* glass = Load("Materials/Glass");
  // Far to near: glass at 8, the faded box at 4, glass at 0; the glass boxes do not merge
  // across the box between them.
  const std::vector<const Material*> order{batches[1].material, batches[2].material, batches[3].material};
  EXPECT_EQ(order, (std::vector<const Material*>{glass, nullptr, glass}));
  for (size_t i = 1; i < 4; ++i) EXPECT_EQ(batches[i].pass, RenderPass::Transparent);
  EXPECT_EQ(renderer->stats().meshInstances, 4);
}

TEST_F(NullRenderer, AStencilComparisonDrawsTheMeshOnTopWithoutTouchingTheSharedMaterial) {
  auto& ghost = Mesh("capsule", "Materials/Ghost", {0, 0, 5});
  auto& kid = Mesh("capsule", "Materials/Red", {1, 0, 5});
  auto& wall = Mesh("box", "Materials/Red", {0, 0, 0});
  kid.SetFloat("_StencilComp", 8);
  engine.Tick(0.02f);
  int onTop = 0;
  for (const DrawBatch& b : renderer->batches())
    if (b.pass == RenderPass::OnTop) {
      EXPECT_EQ(b.stencil, StencilCompare::Always);
      onTop += static_cast<int>(b.instanceCount);
    }
  EXPECT_EQ(onTop, 2);
  EXPECT_EQ(Load("Materials/Red")->stencilCompare(), StencilCompare::Disabled) << "the override stays on the renderer";
  EXPECT_EQ(wall.stencilCompare(), StencilCompare::Disabled);

  ghost.SetFloat("_StencilComp", 0);  // an override wins over the material
  kid.ClearOverrides();
  engine.Tick(0.02f);
  for (const DrawBatch& b : renderer->batches()) EXPECT_EQ(b.pass, RenderPass::Opaque);
  EXPECT_EQ(ghost.GetFloat("_StencilComp"), 0);
  EXPECT_EQ(Load("Materials/Ghost")->GetFloat("_StencilComp"), 8);

  wall.material = ResourceRef<Material>("Materials/Ghost", engine.resources().Load<Material>("Materials/Ghost"));
  engine.Tick(0.02f);
  EXPECT_EQ(wall.stencilCompare(), StencilCompare::Always) << "another material, read afresh";
}

TEST_F(NullRenderer, MarkersOutlineTheActiveMeshesOfTheirTreeForACameraWithAHighlighter) {
  auto& body = Mesh("capsule", nullptr, {0, 0, 0});
  Mesh("sphere", nullptr, {0, 1, 0}, &body.object());
  Mesh("box", nullptr, {0, 2, 0}, &body.object()).object().SetActive(false);
  auto& marker = body.object().AddComponent<OutlineMarker>();
  marker.ConstantOn({1, 0, 0, 1});
  engine.Tick(0.02f);
  EXPECT_EQ(renderer->stats().outlinedMeshes, 0) << "no highlighter on the camera";

  auto& highlighter = camera->object().AddComponent<OutlineHighlighter>();
  engine.Tick(0.02f);
  EXPECT_EQ(renderer->stats().outlinedMeshes, 2);
  EXPECT_EQ(renderer->stats().outlineDrawCalls, 2 + highlighter.blurIterations + 1) << "silhouettes, blurs, glow";
  body.object().transform().SetPosition({0, 0, -30});  // behind the camera: nothing to outline in view
  engine.Tick(0.02f);
  EXPECT_EQ(renderer->stats().outlinedMeshes, 0);
  EXPECT_EQ(renderer->stats().outlineDrawCalls, 0);
  body.object().transform().SetPosition({0, 0, 0});
  engine.Tick(0.02f);
  EXPECT_EQ(renderer->stats().outlinedMeshes, 2);
  marker.ConstantOff();
  engine.Tick(0.02f);
  EXPECT_EQ(renderer->stats().outlinedMeshes, 0);
  marker.constant = true;
  marker.SetEnabled(false);
  engine.Tick(0.02f);
  EXPECT_EQ(renderer->stats().outlinedMeshes, 0);
  marker.SetEnabled(true);
  engine.DestroyImmediate(&highlighter);
  engine.Tick(0.02f);
  EXPECT_EQ(renderer->stats().outlinedMeshes, 0);
}

// The point lights have intensities 1 to 10 and the sun 0.1. Eleven lights compete at first and
// ten once the sun is off, so the limit of eight is reached both times.
TEST_F(NullRenderer, LightsBeyondTheShadersLimitLoseTheWeakest) {
  for (int i = 0; i < 10; ++i) {
    auto& l = engine.CreateObject("Point")->AddComponent<Light>();
    l.lightType = Light::Type::Point;
    l.intensity = static_cast<float>(i + 1);
  }
  auto& sun = engine.CreateObject("Sun")->AddComponent<Light>();
  sun.intensity = 0.1f;
  engine.Tick(0.02f);
  EXPECT_EQ(renderer->stats().lights, 8);
  sun.SetEnabled(false);
  engine.Tick(0.02f);
  EXPECT_EQ(renderer->stats().lights, 8);
}

// Queued quads belong to the next frame alone: Tick counts them and then empties the list, so
// whoever wants a quad to stay has to add it again before the next frame.
TEST_F(NullRenderer, TheOverlayIsClearedAfterEveryFrameAndScreenshotsSayWhyNot) {
  Overlay2D::Get().AddQuad(nullptr, {0, 0}, {10, 10}, {0, 0}, {1, 1}, {1, 1, 1, 1});
  Overlay2D::Get().AddQuad(nullptr, {5, 5}, {20, 20}, {0, 0}, {1, 1}, {1, 0, 0, 1});
  engine.Tick(0.02f);
  EXPECT_EQ(renderer->stats().overlayQuads, 2);
  EXPECT_TRUE(Overlay2D::Get().quads().empty());

  const ScreenshotResult shot = SaveScreenshot(::testing::TempDir() + "/never.png");
  EXPECT_FALSE(shot.ok);
  EXPECT_NE(shot.error.find("headless"), std::string::npos) << shot.error;
}

// A round queues three quads, bottom first: a small one, the possible cover and one on top. When
// the cover hides what is below, the mesh and the small quad are skipped, leaving 0 meshes and 2
// quads; otherwise 1 mesh and 3 quads remain. Tick empties the overlay, so the rounds do not mix.
TEST_F(NullRenderer, AnOpaqueFullScreenQuadHidesTheCamerasAndTheQuadsUnderIt) {
  Mesh("box", nullptr, {0, 0, 0});
  const Texture* checker = engine.resources().Load<Texture>("Textures/Checker");
  struct Case {
    const char* what;
    const Texture* texture;
    Vec2 min, max;
    float alpha;
    bool hides;
  } cases[] = {
      {"opaque colour over the whole screen", nullptr, {0, 0}, {400, 800}, 1, true},
      {"larger than the screen", nullptr, {-50, -50}, {450, 850}, 1, true},
      {"fading", nullptr, {0, 0}, {400, 800}, 0.99f, false},
      {"short of the top", nullptr, {0, 0}, {400, 799}, 1, false},
      {"a texture may have clear pixels", checker, {0, 0}, {400, 800}, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Overlay2D::Get().AddQuad(checker, {0, 0}, {10, 10}, {0, 0}, {1, 1}, {1, 1, 1, 1});  // under the cover
    Overlay2D::Get().AddQuad(c.texture, c.min, c.max, {0, 0}, {1, 1}, {0.3f, 0.7f, 1, c.alpha});
    Overlay2D::Get().AddQuad(nullptr, {100, 100}, {200, 200}, {0, 0}, {1, 1}, {1, 1, 1, 1});  // on it
    engine.Tick(0.02f);
    EXPECT_EQ(renderer->stats().coveredByOverlay, c.hides);
    EXPECT_EQ(renderer->stats().meshInstances, c.hides ? 0 : 1);
    EXPECT_EQ(renderer->stats().overlayQuads, c.hides ? 2 : 3);
  }
}

// Three warm-up frames let the renderer's buffers grow to what this scene needs. The measured
// frame carries the same load, so it should get by with the memory already there.
TEST_F(NullRenderer, ASteadyFrameAllocatesNothing) {
  for (int i = 0; i < 50; ++i) Mesh(i % 2 ? "box" : "sphere", i % 3 ? "Materials/Red" : "Materials/Glass", {i % 7 - 3.0f, i % 5 - 2.0f, i % 4 * 1.0f});
  auto& marker = engine.CreateObject("Marked")->AddComponent<OutlineMarker>();
  Mesh("box", nullptr, {0, 0, 0}, &marker.object());
  camera->object().AddComponent<OutlineHighlighter>();
  engine.CreateObject("Sun")->AddComponent<Light>();
  auto& puff = engine.CreateObject("Puff")->AddComponent<ParticleEmitter>();
  // Long enough for the particles to outlive the warm-up, so the measured frame still has some to
  // draw.
  puff.lifetime = 100;
  for (int i = 0; i < 3; ++i) {
    Overlay2D::Get().AddQuad(nullptr, {0, 0}, {10, 10}, {0, 0}, {1, 1}, {1, 1, 1, 1});
    engine.Tick(0.02f);
  }
  // Queued before the counter starts, so an allocation made by AddQuad itself is not counted.
  Overlay2D::Get().AddQuad(nullptr, {0, 0}, {10, 10}, {0, 0}, {1, 1}, {1, 1, 1, 1});
  {
    const testsupport::AllocationCount allocations;
    // Render is called directly to keep the rest of what Tick runs out of the count.
    renderer->Render();
    EXPECT_EQ(allocations.count(), 0);
  }
  // These show that particles, outlines and shadows took part; without them a count of zero could
  // also come from a frame that skipped them.
  EXPECT_GT(renderer->stats().particles, 0);
  EXPECT_EQ(renderer->stats().outlinedMeshes, 1);
  EXPECT_GT(renderer->stats().shadowCasters, 0) << "the shadow map is gathered in the steady frame too";
}

}  // namespace
