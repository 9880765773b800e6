// Culling through the index: meshes that stayed still settle into a tree, and every frame
// still draws exactly what a test of every mesh against the camera would draw, however the
// meshes move, switch off or go.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/internal/CullingIndex.h"
#include "tests/support/AllocationCount.h"

#include <gtest/gtest.h>

using namespace engine;
using render_internal::CullingIndex;

namespace {

struct Culling : ::testing::Test {
  Engine engine{{.contentDir = HS_TEST_DATA_DIR "/data"}};
  RenderSystem* renderer = nullptr;
  Camera* camera = nullptr;
  std::vector<Object*> boxes;

  // A camera at the origin looking along +z over a field of boxes, most out of its view.
  void SetUp() override {
    Log::SetEcho(false);
    Screen::Set(400, 800, 160);
    renderer = &engine.AddSystem(std::make_unique<RenderSystem>(RenderSystem::Settings{}));
    camera = &engine.CreateObject("Camera")->AddComponent<Camera>();
    camera->farClipPlane = 60;
    Object* field = engine.CreateObject("Field");
    for (int x = -20; x < 20; ++x)
      for (int z = -20; z < 20; ++z) {
        Object* o = engine.CreateObject("Box", field);
        o->transform().SetPosition({x * 4.0f, 0, z * 4.0f});
        o->AddComponent<MeshRenderer>().mesh = "box";
        boxes.push_back(o);
      }
  }
  void TearDown() override { Log::SetEcho(true); }

  // What testing every enabled mesh against the camera finds.
  int SeenByTestingEveryMesh() const {
    const render_internal::Frustum frustum(camera->projectionMatrix() * camera->worldToCameraMatrix());
    int seen = 0;
    for (MeshRenderer* r : MeshRenderer::AllRenderers()) {
      render_internal::Sphere s;
      if (render_internal::WorldSphereOf(*r, s) && frustum.Sees(s)) ++seen;
    }
    return seen;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Tick(0.02f);
  }
  void ExpectSameAsEveryMesh(const char* when) {
    engine.Tick(0.02f);
    EXPECT_EQ(renderer->stats().meshInstances, SeenByTestingEveryMesh()) << when;
  }
};

TEST_F(Culling, SettledMeshesAreCulledByTheTreeAndLeaveItWhenTheyMove) {
  ExpectSameAsEveryMesh("all moving at first");
  Frames(static_cast<int>(CullingIndex::kSettleFrames + CullingIndex::kRebuildInterval));
  EXPECT_EQ(CullingIndex::Get().settledCount(), boxes.size());
  EXPECT_EQ(CullingIndex::Get().movingCount(), 0u);
  ExpectSameAsEveryMesh("settled");
  EXPECT_GT(renderer->stats().meshInstances, 0);
  EXPECT_LT(renderer->stats().meshInstances, static_cast<int>(boxes.size()) / 4);

  // A box from behind the camera into view, one from in view to behind it.
  boxes.front()->transform().SetPosition({0, 0, 10});
  boxes[boxes.size() / 2 + 20]->transform().SetPosition({0, 0, -30});
  ExpectSameAsEveryMesh("two settled boxes moved");
  EXPECT_EQ(CullingIndex::Get().movingCount(), 2u);

  // The whole field moves: every box hears of it through its parent.
  boxes.front()->parent()->transform().SetPosition({2, 0, 2});
  ExpectSameAsEveryMesh("the field moved");
  camera->transform().SetEulerAngles({0, 90, 0});
  ExpectSameAsEveryMesh("the camera turned");

  Frames(static_cast<int>(CullingIndex::kSettleFrames + CullingIndex::kRebuildInterval));
  EXPECT_EQ(CullingIndex::Get().movingCount(), 0u) << "settled again";
  ExpectSameAsEveryMesh("settled again");
}

TEST_F(Culling, SwitchingOffAndDestroyingSettledMeshesKeepsTheIndexRight) {
  Frames(static_cast<int>(CullingIndex::kSettleFrames + CullingIndex::kRebuildInterval));
  camera->transform().SetEulerAngles({0, 45, 0});
  int off = 0;
  for (size_t i = 0; i < boxes.size(); i += 3, ++off) boxes[i]->GetComponent<MeshRenderer>()->SetEnabled(false);
  for (size_t i = 1; i < boxes.size(); i += 7) {
    engine.DestroyImmediate(boxes[i]);
    boxes[i] = nullptr;
  }
  ExpectSameAsEveryMesh("a third off, some destroyed");
  // New meshes take the slots the gone ones leave once the tree is rebuilt.
  Frames(static_cast<int>(CullingIndex::kRebuildInterval));
  for (int i = 0; i < 50; ++i) {
    Object* o = engine.CreateObject("New");
    o->transform().SetPosition({i * 0.5f, 0, 10});
    o->AddComponent<MeshRenderer>().mesh = "sphere";
  }
  ExpectSameAsEveryMesh("new meshes");
  for (size_t i = 0; i < boxes.size(); i += 3)
    if (boxes[i]) boxes[i]->GetComponent<MeshRenderer>()->SetEnabled(true);
  Frames(static_cast<int>(CullingIndex::kSettleFrames + CullingIndex::kRebuildInterval));
  ExpectSameAsEveryMesh("switched on again and settled");
  EXPECT_GT(off, 0);
}

TEST_F(Culling, ASteadyFrameWithMovingAndSettledMeshesAllocatesNothing) {
  Frames(static_cast<int>(CullingIndex::kSettleFrames + CullingIndex::kRebuildInterval));
  const testsupport::AllocationCount allocations;
  for (int i = 0; i < 200; ++i) {
    boxes[static_cast<size_t>(i) % 40]->transform().SetPosition({0, 0, 5.0f + static_cast<float>(i % 7)});
    engine.Tick(0.02f);  // moves, settles and rebuilds on the way
  }
  EXPECT_EQ(allocations.count(), 0);
}

}  // namespace
