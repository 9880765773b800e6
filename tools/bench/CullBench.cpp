// Culling a camera's view of N still meshes through the renderer's culling index, beside
// the plain way of testing every mesh's sphere against the frustum. The meshes stand on a
// grid that grows with N at the same spacing, and the camera's view is the same, so about
// the same number is in view for every N: what grows is the work on meshes out of view.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/internal/CullingIndex.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

using namespace engine;
using render_internal::CullingIndex;
using render_internal::Frustum;
using render_internal::Sphere;

struct Field {
  Engine engine{{.contentDir = HS_CONTENT_DIR}};
  Camera* camera = nullptr;

  explicit Field(int meshes) {
    Log::SetEcho(false);
    Screen::Set(540, 960, 160);
    engine.AddSystem(std::make_unique<RenderSystem>(RenderSystem::Settings{}));
    camera = &engine.CreateObject("Camera")->AddComponent<Camera>();
    camera->farClipPlane = 40;
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(meshes))));
    for (int i = 0; i < meshes; ++i) {
      Object* o = engine.CreateObject("Box");
      o->transform().SetPosition({(i % side - side / 2) * 2.0f, 0, (i / side - side / 2) * 2.0f});
      o->AddComponent<MeshRenderer>().mesh = "box";
    }
    // Long enough for every mesh to settle into the tree.
    for (uint32_t f = 0; f < CullingIndex::kSettleFrames + 2 * CullingIndex::kRebuildInterval; ++f) engine.Tick(0.02f);
  }
  Frustum View() const { return Frustum(camera->projectionMatrix() * camera->worldToCameraMatrix()); }
};

void Ours(benchmark::State& state) {
  Field field(static_cast<int>(state.range(0)));
  const Frustum frustum = field.View();
  int seen = 0;
  for (auto _ : state) {
    seen = 0;
    CullingIndex::Get().Query(frustum, [&](MeshRenderer&, const Sphere&) { ++seen; });
    benchmark::DoNotOptimize(seen);
  }
  state.counters["in view"] = seen;
  state.counters["settled"] = static_cast<double>(CullingIndex::Get().settledCount());
}

void Plain(benchmark::State& state) {
  Field field(static_cast<int>(state.range(0)));
  const Frustum frustum = field.View();
  int seen = 0;
  for (auto _ : state) {
    seen = 0;
    for (MeshRenderer* r : MeshRenderer::AllRenderers()) {
      Sphere s;
      if (render_internal::WorldSphereOf(*r, s) && frustum.Sees(s)) ++seen;
    }
    benchmark::DoNotOptimize(seen);
  }
  state.counters["in view"] = seen;
}

const bool registered = [] {
  for (int n : {500, 2000, 8000}) {
    benchmark::RegisterBenchmark("cull/ours", Ours)->ArgName("meshes")->Arg(n)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("cull/plain", Plain)->ArgName("meshes")->Arg(n)->Unit(benchmark::kMicrosecond);
  }
  return true;
}();

}  // namespace
