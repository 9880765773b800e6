// The main light's shadow map: its view covers what the camera sees and holds still as the
// camera turns and walks; its casters are the opaque meshes in that view, batched by mesh;
// switched off, there is no shadow pass at all.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/internal/ShadowView.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

using namespace engine;
using render_internal::FitShadowView;
using render_internal::ShadowView;
using render_internal::ViewSlice;

namespace {

// Texels along one side of the map.
constexpr int kResolution = 2048;

struct Pose {
  const char* name;
  Vec3 position;
  Vec3 euler;  // pitch, yaw, roll in degrees
  float aspect;
};

const Pose kPoses[] = {
    {"portrait, level", {0, 1.5f, 0}, {0, 0, 0}, 540.0f / 960},
    {"portrait, turned and looking down", {12, 1.5f, -7}, {35, 120, 0}, 540.0f / 960},
    {"portrait, looking up", {-30, 1.5f, 44}, {-40, -75, 0}, 540.0f / 960},
    {"landscape", {3, 4, 3}, {10, 200, 0}, 1920.0f / 1080},
    {"straight down", {0, 10, 0}, {89, 0, 0}, 1},
};

const Vec3 kLightEulers[] = {{50, -30, 0}, {85, 10, 0}, {20, 140, 0}};

Vec3 Along(const Vec3& euler, const Vec3& axis) { return math::FromEuler(euler) * axis; }

// The slice has a vertical field of view of 60 degrees and starts at 0.05. The coverage test works
// out its corners from the same two numbers, so they have to change together.
ViewSlice SliceOf(const Pose& p, float farPlane = 200) {
  return {p.position, Along(p.euler, math::kForward), Along(p.euler, math::kUp), 60, p.aspect, 0.05f, farPlane};
}

// Where a world point lands in the light's clip space.
Vec3 InLight(const ShadowView& v, const Vec3& world) {
  const Vec4 c = v.viewProjection * Vec4(world, 1);
  return Vec3(c) / c.w;
}

// The slack lets a point that lies exactly on a face of the box pass despite rounding.
bool InsideBox(const Vec3& clip) {
  constexpr float kSlack = 1e-4f;
  return std::abs(clip.x) <= 1 + kSlack && std::abs(clip.y) <= 1 + kSlack && std::abs(clip.z) <= 1 + kSlack;
}

// Five poses against three light directions. The corners are rebuilt here from the camera's axes
// and not taken from FitShadowView, so a mistake in the fit cannot hide in the expectation.
TEST(ShadowView, CoversWhatTheCameraSeesUpToTheDistanceAndWhatLiesTowardsTheLight) {
  constexpr float kDistance = 20;
  for (const Pose& pose : kPoses)
    for (const Vec3& lightEuler : kLightEulers) {
      SCOPED_TRACE(pose.name);
      const Vec3 light = Along(lightEuler, math::kForward);
      const ShadowView view = FitShadowView(SliceOf(pose), light, kDistance, kResolution);
      const Vec3 forward = Along(pose.euler, math::kForward), right = Along(pose.euler, math::kRight),
                 up = Along(pose.euler, math::kUp);
      // Half of the 60 degrees gives tanY of about 0.577. In portrait, with an aspect of 0.5625,
      // tanX is about 0.325, so at depth 20 the view reaches 11.5 up and 6.5 sideways.
      const float tanY = std::tan(glm::radians(30.0f)), tanX = tanY * pose.aspect;
      for (const float depth : {0.05f, kDistance * 0.5f, kDistance})
        for (const float sx : {-1.0f, 1.0f})
          for (const float sy : {-1.0f, 1.0f}) {
            const Vec3 corner = pose.position + forward * depth + right * (sx * depth * tanX) + up * (sy * depth * tanY);
            EXPECT_TRUE(InsideBox(InLight(view, corner))) << "a corner of the view at depth " << depth;
            // A caster well above the corner, between it and the light, is in the map too.
            const Vec3 caster = corner - light * (render_internal::kCasterReach * 0.9f);
            // Nine tenths of kCasterReach keeps the caster inside the reach, clear of rounding at
            // its very end.
            EXPECT_TRUE(InsideBox(InLight(view, caster))) << "a caster towards the light at depth " << depth;
          }
      // No bigger than the slice needs: the map's texels stay small.
      EXPECT_LT(view.radius, kDistance * (pose.aspect >= 1 ? 1.25f : 0.75f));
      // The map spans the sphere's diameter, so a radius of 15 would give 30 / 2048, or about
      // 0.015 units a texel.
      EXPECT_NEAR(view.texelSize, 2 * view.radius / kResolution, 1e-6f);
    }
}

TEST(ShadowView, HoldsStillAsTheCameraTurnsAndMovesByWholeTexelsAsItWalks) {
  const Vec3 light = Along({50, -30, 0}, math::kForward);
  const Pose start = kPoses[0];
  const ShadowView first = FitShadowView(SliceOf(start), light, 20, kResolution);
  // Turning: the covered sphere keeps its size, so a texel keeps its size in the world.
  for (float yaw = 0; yaw < 360; yaw += 17) {
    Pose turned = start;
    // The pitch changes along with the yaw, from -30 up to about 41 degrees, so looking up and
    // down is covered too.
    turned.euler = {yaw * 0.2f - 30, yaw, 0};
    EXPECT_FLOAT_EQ(FitShadowView(SliceOf(turned), light, 20, kResolution).radius, first.radius) << yaw;
  }
  // Walking a few millimetres at a time: a fixed point of the floor stays at the same place
  // within its texel, so shadow edges do not crawl.
  const Vec3 floorPoint{1.3f, 0, 6.1f};
  // Maps clip space from -1..1 to 0..2048 texels, where a clip x of 0 lands at 1024, and keeps the
  // part after the point. A view that moves by whole texels leaves that part as it was.
  auto withinTexel = [&](const ShadowView& v) {
    const Vec3 c = InLight(v, floorPoint);
    const float x = (c.x * 0.5f + 0.5f) * kResolution, y = (c.y * 0.5f + 0.5f) * kResolution;
    return Vec2(x - std::floor(x), y - std::floor(y));
  };
  const Vec2 firstFraction = withinTexel(first);
  for (int step = 1; step < 40; ++step) {
    Pose walked = start;
    // Measured from the start and not added up, so rounding does not build up. A step is about
    // 0.006 units, less than half a texel at this distance, so a view that simply followed the
    // camera would shift the fraction and fail.
    walked.position += Vec3(0.0037f, 0, 0.0051f) * static_cast<float>(step);
    const Vec2 fraction = withinTexel(FitShadowView(SliceOf(walked), light, 20, kResolution));
    // Compared on the circle: 0.999 and 0.001 are the same place.
    for (int axis = 0; axis < 2; ++axis) {
      const float d = std::abs(fraction[axis] - firstFraction[axis]);
      EXPECT_LT(std::min(d, 1 - d), 0.02f) << "step " << step << " axis " << axis;
    }
  }
}

// The covered slice ends at the far plane when that is nearer than the shadow distance, at 8
// instead of 20 here. The radius grows in step with the depth, so it comes to about 0.4 of the
// full one, below the half asked for.
TEST(ShadowView, ANearFarPlaneShrinksTheCoveredSlice) {
  const Vec3 light = Along({50, -30, 0}, math::kForward);
  const ShadowView far = FitShadowView(SliceOf(kPoses[0], 200), light, 20, kResolution);
  const ShadowView near = FitShadowView(SliceOf(kPoses[0], 8), light, 20, kResolution);
  EXPECT_LT(near.radius, far.radius * 0.5f);
}

// A headless renderer with a sun over a camera; meshes are added by the cases.
struct ShadowCasters : ::testing::Test {
  Engine engine{{.contentDir = HS_TEST_DATA_DIR "/data"}};
  RenderSystem* renderer = nullptr;
  Camera* camera = nullptr;
  Light* sun = nullptr;

  void SetUp() override {
    Log::SetEcho(false);
    Screen::Set(540, 960, 160);
    renderer = &engine.AddSystem(std::make_unique<RenderSystem>(RenderSystem::Settings{}));
    camera = &engine.CreateObject("Camera")->AddComponent<Camera>();
    // Well beyond three shadow distances (72 at the project's 24), so the probe far ahead is
    // dropped for its distance from the shadow and not by the camera's far plane.
    camera->farClipPlane = 200;
    Object* s = engine.CreateObject("Sun");
    s->transform().SetEulerAngles({50, -30, 0});
    sun = &s->AddComponent<Light>();
  }
  // The echo is a static setting that outlives the fixture; without this, later tests would run
  // with it off.
  void TearDown() override { Log::SetEcho(true); }

  MeshRenderer& Mesh(const char* mesh, Vec3 position, const char* material = nullptr) {
    Object* o = engine.CreateObject(mesh);
    o->transform().SetPosition(position);
    auto& r = o->AddComponent<MeshRenderer>();
    r.mesh = mesh;
    if (material) r.material = ResourceRef<Material>(material, engine.resources().Load<Material>(material));
    return r;
  }
  // The way the light travels, so a point towards the light is reached by subtracting it.
  Vec3 LightDirection() const { return sun->transform().forward(); }
};

// The probes are placed from the camera's own axes, which lets the same five offsets serve all the
// poses. For the probe towards the light only the z of its offset is used, as a distance from the
// middle of the view.
TEST_F(ShadowCasters, AMeshCastsWhenTheCameraSeesItOrItShadesWhatTheCameraSees) {
  const float distance = RenderSettings::Current().shadowDistance;
  struct Probe {
    const char* name;
    Vec3 offset;  // from the camera, in the camera's frame: right, up, forward
    bool towardsLight;  // the offset is taken from the view's middle towards the light instead
    bool casts;
  };
  const Probe probes[] = {
      {"just ahead", {0, 0, 3}, false, true},
      {"ahead, near the distance", {0, 0, 0.9f * distance}, false, true},
      {"far ahead, beyond the distance", {0, 0, 3 * distance}, false, false},
      {"behind, away from the light", {0, 0, -3 * distance}, false, false},
      {"high up towards the light, out of view", {0, 0, 30}, true, true},
  };
  for (const Pose& pose : kPoses) {
    camera->transform().SetPosition(pose.position);
    camera->transform().SetEulerAngles(pose.euler);
    // The screen's shape follows the pose, wide or tall. The straight-down pose has an aspect of 1
    // and so runs on the wide screen as well.
    Screen::Set(pose.aspect >= 1 ? 960 : 540, pose.aspect >= 1 ? 540 : 960, 160);
    const Transform& eye = camera->transform();
    for (const Probe& p : probes) {
      SCOPED_TRACE(std::string(pose.name) + ": " + p.name);
      const Vec3 middle = eye.position() + eye.forward() * (distance * 0.5f);
      const Vec3 at = p.towardsLight ? middle - LightDirection() * p.offset.z
                                     : eye.position() + eye.right() * p.offset.x + eye.up() * p.offset.y + eye.forward() * p.offset.z;
      MeshRenderer& box = Mesh("box", at);
      engine.Tick(0.02f);
      EXPECT_EQ(renderer->stats().shadowCasters, p.casts ? 1 : 0);
      // The map counts as present even when no mesh casts into it.
      EXPECT_TRUE(renderer->stats().shadowMap);
      // Removed before the next probe, so the count of casters is about one box at a time.
      engine.DestroyImmediate(&box.object());
    }
  }
}

TEST_F(ShadowCasters, AMeshBehindTheCameraCastsOnlyWhenTheLightThrowsItsShadowIntoView) {
  camera->transform().SetPosition({0, 1.5f, 0});
  camera->transform().SetEulerAngles({0, 0, 0});
  Mesh("box", {0, 3, -1.5f});  // above and behind the seeker, out of view
  // At a pitch of 50 degrees a fall of 3 units carries the shadow 3 / tan(50), about 2.5 units,
  // along the yaw. At yaw 0 it goes from z = -1.5 to about 1, ahead of the camera; at yaw 180 it
  // lands near -4, farther behind.
  for (const auto& [yaw, casts] : {std::pair{0.0f, true}, std::pair{180.0f, false}}) {
    sun->transform().SetEulerAngles({50, yaw, 0});
    engine.Tick(0.02f);
    EXPECT_EQ(renderer->stats().shadowCasters, casts ? 1 : 0) << "sun travelling at yaw " << yaw;
  }
}

// Five boxes in two materials and two spheres make seven casters in two draws, since depth does
// not depend on the material. The glass box, the on-top box and the one with castShadows off are
// left out of the map but bring the camera's count to ten.
TEST_F(ShadowCasters, CastersBatchByMeshAloneAndWhatIsBlendedOrOnTopOrOptedOutDoesNot) {
  for (int i = 0; i < 3; ++i) Mesh("box", {i - 1.0f, 0, 5}, "Materials/Red");
  for (int i = 0; i < 2; ++i) Mesh("box", {i - 1.0f, 1, 5}, "Materials/Blue");
  for (int i = 0; i < 2; ++i) Mesh("sphere", {i - 1.0f, 2, 5});
  Mesh("box", {2, 0, 5}, "Materials/Glass");
  Mesh("box", {2, 1, 5}).SetFloat("_StencilComp", 8);
  Mesh("box", {2, 2, 5}).castShadows = false;
  engine.Tick(0.02f);

  const RenderStats& stats = renderer->stats();
  EXPECT_EQ(stats.shadowDrawCalls, 2) << "one draw per mesh, whatever the material";
  EXPECT_EQ(stats.shadowCasters, 7);
  ASSERT_EQ(renderer->shadowBatches().size(), 2u);
  EXPECT_EQ(renderer->shadowBatches()[0].mesh, PrimitiveMesh::Box);
  EXPECT_EQ(renderer->shadowBatches()[0].instanceCount, 5u);
  EXPECT_EQ(renderer->shadowBatches()[1].instanceCount, 2u);
  EXPECT_EQ(stats.meshInstances, 10) << "the camera still draws every mesh once";
}

TEST_F(ShadowCasters, WhileTheViewHoldsStillSettledMeshesStillAnswerToWhatChanges) {
  camera->transform().SetPosition({0, 1.5f, 0});
  MeshRenderer* boxes[4];
  for (int i = 0; i < 4; ++i) boxes[i] = &Mesh("box", {i - 1.5f, 0.5f, 6});
  // Long enough for every box to settle into the culling index's tree and the tree to be built.
  for (int i = 0; i < 120; ++i) engine.Tick(0.02f);
  ASSERT_EQ(renderer->stats().settledMeshes, 4);
  ASSERT_EQ(renderer->stats().shadowCasters, 4);

  const auto opaqueInstances = [&] {
    int n = 0;
    for (const DrawBatch& b : renderer->batches())
      if (b.pass == RenderPass::Opaque) n += static_cast<int>(b.instanceCount);
    return n;
  };
  boxes[0]->castShadows = false;
  engine.Tick(0.02f);
  EXPECT_EQ(renderer->stats().shadowCasters, 3) << "opted out";
  boxes[1]->color.a = 0.5f;
  engine.Tick(0.02f);
  EXPECT_EQ(renderer->stats().shadowCasters, 2) << "blended now";
  EXPECT_EQ(opaqueInstances(), 3);
  engine.DestroyImmediate(&boxes[2]->object());
  engine.Tick(0.02f);
  EXPECT_EQ(renderer->stats().shadowCasters, 1) << "gone";
  boxes[3]->transform().SetPosition({0, 0.5f, -200});  // far behind, away from the light
  engine.Tick(0.02f);
  EXPECT_EQ(renderer->stats().shadowCasters, 0) << "moved out of reach";
  EXPECT_EQ(renderer->stats().meshInstances, 2) << "the two boxes still ahead";
  boxes[3]->transform().SetPosition({1.5f, 0.5f, 6});
  engine.Tick(0.02f);
  EXPECT_EQ(renderer->stats().shadowCasters, 1) << "back";
  EXPECT_EQ(renderer->stats().meshInstances, 3);
}

// The first row has all that a shadow needs, and the others take away one condition apiece: the
// renderer's setting, the scene's setting, a strength above zero or a directional light. A new
// engine is built for each row.
TEST(ShadowSwitch, OffMeansNoShadowPassAtAll) {
  Log::SetEcho(false);
  struct Case {
    const char* name;
    bool device;
    bool content;
    float strength;
    Light::Type light;
  };
  const Case cases[] = {
      {"on", true, true, 0.7f, Light::Type::Directional},
      {"a low-end device", false, true, 0.7f, Light::Type::Directional},
      {"the scene's settings", true, false, 0.7f, Light::Type::Directional},
      {"a shadow that takes nothing away", true, true, 0, Light::Type::Directional},
      {"no directional light", true, true, 0.7f, Light::Type::Point},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine engine{{.contentDir = HS_TEST_DATA_DIR "/data"}};
    Screen::Set(540, 960, 160);
    auto& renderer = engine.AddSystem(std::make_unique<RenderSystem>(RenderSystem::Settings{.shadows = c.device}));
    RenderSettings::Current().shadows = c.content;
    RenderSettings::Current().shadowStrength = c.strength;
    engine.CreateObject("Camera")->AddComponent<Camera>();
    engine.CreateObject("Light")->AddComponent<Light>().lightType = c.light;
    for (int i = 0; i < 4; ++i) engine.CreateObject("Box")->AddComponent<MeshRenderer>().transform().SetPosition({0, 0, 3.0f + i});
    engine.Tick(0.02f);
    const bool on = c.device && c.content && c.strength > 0 && c.light == Light::Type::Directional;
    EXPECT_EQ(renderer.stats().shadowMap, on);
    // The four boxes share a mesh, so they make one shadow draw when the pass is on.
    EXPECT_EQ(renderer.stats().shadowDrawCalls, on ? 1 : 0);
    EXPECT_EQ(renderer.shadowBatches().empty(), !on);
    // The camera's own drawing must be the same whether or not there is a shadow pass.
    EXPECT_EQ(renderer.stats().meshDrawCalls, 1);
  }
  Log::SetEcho(true);
}

}  // namespace
