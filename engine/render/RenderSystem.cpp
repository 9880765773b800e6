#include "engine/render/RenderSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Resource.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OutlineHighlighter.h"
#include "engine/render/OutlineMarker.h"
#include "engine/render/Overlay2D.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/internal/CullingIndex.h"
#include "engine/render/internal/Frame.h"
#include "engine/render/internal/OverlayCover.h"
#include "engine/render/internal/ShadowView.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <iterator>
#include <utility>

namespace engine {

using namespace render_internal;

namespace {

// What a mesh in view is sorted by; its instance data waits beside it (`instance` indexes
// it), so the sort moves small records.
struct DrawItem {
  RenderPass pass;
  bool firstPersonLight;
  StencilCompare stencil;
  PrimitiveMesh mesh;
  const Material* material;
  const Texture* texture;
  float distance;
  uint32_t instance;
};

// The matrix is borrowed from the caster's transform and copied into the instance list before
// GatherShadowCasters returns.
struct ShadowCaster {
  PrimitiveMesh mesh;
  const Mat4* model;
};

bool SameBatch(const DrawItem& a, const DrawBatch& b) {
  return a.pass == b.pass && a.firstPersonLight == b.firstPersonLight && a.stencil == b.stencil && a.mesh == b.mesh && a.material == b.material &&
         a.texture == b.texture;
}

// Opaque and on-top meshes group by what they are drawn with; transparent ones go far to
// near, grouping only neighbours.
bool DrawOrder(const DrawItem& a, const DrawItem& b) {
  if (a.pass != b.pass) return a.pass < b.pass;
  if (a.firstPersonLight != b.firstPersonLight) return b.firstPersonLight;  // one change of light a pass
  if (a.pass == RenderPass::Transparent && a.distance != b.distance) return a.distance > b.distance;
  if (a.stencil != b.stencil) return a.stencil < b.stencil;
  if (a.material != b.material) return std::less<const Material*>()(a.material, b.material);
  if (a.texture != b.texture) return std::less<const Texture*>()(a.texture, b.texture);
  if (a.mesh != b.mesh) return a.mesh < b.mesh;
  if (a.distance != b.distance) return a.distance < b.distance;  // near first: less overdraw
  return a.instance < b.instance;
}

// Meshes that draw into the depth of the frame: lit, neither blended nor drawn on top.
bool IsOpaque(const MeshRenderer& r) { return r.stencilCompare() == StencilCompare::Disabled && !r.transparent(); }

// The project's own defaults, from the "render" block of ProjectSettings.
void ApplyProjectDefaults(RenderSettings& settings) {
  Resources& resources = Engine::Get().resources();
  // A project without the asset is normal; here, as with text that does not parse or has no
  // "render" block, the built-in defaults stay.
  if (!resources.Exists<TextAsset>("ProjectSettings")) return;
  const TextAsset* text = resources.Load<TextAsset>("ProjectSettings");
  const auto json = text ? ParseJson(text->text()) : std::nullopt;
  if (!json || !json->is_object() || !json->contains("render")) return;
  std::vector<std::string> errors;
  settings.Apply((*json)["render"], resources, errors);
  for (auto& e : errors) Log::Error("ProjectSettings render: ", e);
}

bool SeesLayer(const Camera& camera, const Object& object) { return !camera.CullsLayer(object.layer()); }

// Every enabled mesh in view of a marked object and its active children (no std::function,
// no temporary lists: this runs every frame). A mesh out of view leaves nothing in the mask
// for the blur to spread, so with none in view the pass and its blurs do not run.
void CollectOutlines(const Object& o, const OutlineMarker& marker, const Camera& camera, const Frustum& frustum,
                     Frame& frame) {
  if (!o.activeInHierarchy()) return;
  if (SeesLayer(camera, o))
    for (auto& c : o.components()) {
      // MeshRenderer is final: its type record says it all, without dynamic_cast.
      if (&c->type() != &MeshRenderer::StaticType()) continue;
      auto* r = static_cast<MeshRenderer*>(c.get());
      Sphere sphere;
      if (!r->enabled() || !WorldSphereOf(*r, sphere) || !frustum.Sees(sphere)) continue;
      frame.outlines.push_back({*r->primitive(), marker.overlay, o.transform().worldMatrix(), marker.color});
    }
  for (auto& child : o.children()) CollectOutlines(*child, marker, camera, frustum, frame);
}

}  // namespace

// The settled meshes whose shadow can fall in view, as the last full walk of the tree found
// them. They stay right while the tree and everything the caster volume is made of stay
// as they were (a seeker standing still, looking the same way), so such a frame skips the
// walk; whether each still casts (enabled, opaque, its layer seen) is asked again every
// frame, as those can change without a move.
struct SettledCasters {
  bool valid = false;
  uint64_t treeVersion = 0;
  ViewSlice slice{};
  Vec3 lightDirection{0};
  float distance = 0;
  float floor = 0;
  int resolution = 0;
  std::vector<MeshRenderer*> renderers;

  bool Matches(uint64_t version, const ViewSlice& s, const Vec3& light, float d, float f, int r) const {
    return valid && treeVersion == version && slice == s && lightDirection == light && distance == d && floor == f &&
           resolution == r;
  }
};

// The same for a camera's view: the settled meshes in it, with their spheres, while the tree
// and the camera's view and projection stay. What each is drawn with is read every frame.
struct SettledInView {
  bool valid = false;
  uint64_t treeVersion = 0;
  Mat4 viewProjection{0};
  std::vector<std::pair<MeshRenderer*, Sphere>> found;
  std::vector<std::pair<MeshRenderer*, Sphere>> reordered;  // Reorder's scratch

  bool Matches(uint64_t version, const Mat4& vp) const { return valid && treeVersion == version && viewProjection == vp; }

  // Puts `found` in the order of the sorted items [first, last); `itemFound` gives the entry
  // of `found` each item was made from (by the item's instance), in ascending order. Entries
  // that made no item (a layer the camera does not see) go last.
  template <class It> void Reorder(It first, It last, const std::vector<uint32_t>& itemFound) {
    reordered.clear();
    reordered.reserve(found.capacity());
    for (It it = first; it != last; ++it) reordered.push_back(found[itemFound[it->instance]]);
    size_t k = 0;
    for (uint32_t i = 0; i < found.size(); ++i) {
      if (k < itemFound.size() && itemFound[k] == i) {
        ++k;
        continue;
      }
      reordered.push_back(found[i]);
    }
    found.swap(reordered);
  }
};

struct RenderSystem::Scratch {
  std::vector<DrawItem> items;
  std::vector<InstanceData> itemInstances;
  std::vector<uint32_t> itemFound;     // per settled item, its entry in SettledInView::found
  std::vector<DrawItem> mergedItems;  // the settled and the moving items merged
  std::vector<Camera*> cameras;
  std::vector<Light*> lights;
  std::vector<ShadowCaster> casters;
  SettledCasters settledCasters;
  std::vector<SettledInView> settledInView;  // one per camera, in drawing order
};

RenderSystem::RenderSystem(Settings settings)
    : settings_(settings), frame_(std::make_unique<Frame>()), scratch_(std::make_unique<Scratch>()) {
  // The settings are shared and outlive a render system, so values left by an earlier one go
  // first; resetting after the project defaults would wipe them.
  RenderSettings::Current().Reset();
  ApplyProjectDefaults(RenderSettings::Current());
  if (settings_.window) {
    std::string error;
    backend_ = MakeGlBackend(error);
    if (!backend_) Log::Error("renderer: ", error, "; drawing nothing");
  }
  // Reached both without a window and when GL fails to start, so backend_ is non-null from here on
  // and the other methods use it unchecked.
  if (!backend_) backend_ = MakeNullBackend();
}

// Defined here because the header only declares Backend, Frame and Scratch, and unique_ptr needs
// the complete types to delete them.
RenderSystem::~RenderSystem() = default;

bool RenderSystem::headless() const { return backend_->headless(); }
const std::vector<DrawBatch>& RenderSystem::batches() const { return frame_->batches; }
const std::vector<DrawBatch>& RenderSystem::shadowBatches() const { return frame_->shadowBatches; }

void RenderSystem::OnSceneLoaded(Scene& scene) {
  std::vector<std::string> errors;
  // Applied on top of the settings in force, with no reset here. Bad values are logged and do not
  // stop the scene.
  RenderSettings::Current().Apply(scene.settings(), Engine::Get().resources(), errors);
  for (auto& e : errors) Log::Error("scene \"", scene.name(), "\" settings: ", e);
}

void RenderSystem::BeforeUpdate() {
  // A drawn frame had its overlay cleared already. Only an undrawn one still holds its quads,
  // which would otherwise pile up with those of the new frame.
  if (!frameUndrawn_) return;
  Overlay2D::Get().Clear();
  frameUndrawn_ = false;
}

void RenderSystem::Render() {
  if (!drawEveryFrame_) {
    frameUndrawn_ = true;
    return;
  }
  Draw();
  // Only after Draw: the frame holds a pointer to the overlay's quad list, not a copy.
  Overlay2D::Get().Clear();
  if (settings_.window && !backend_->headless()) settings_.window->SwapBuffers();
}

void RenderSystem::Draw() {
  BuildFrame();
  backend_->Draw(*frame_);
  // Counts headless draws too, since the null backend goes through the same path.
  ++framesRendered_;
}

bool RenderSystem::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height, std::string& error) {
  // Fails before anything is drawn, so a headless call changes neither the frame nor its overlay.
  if (backend_->headless()) {
    error = "a headless run draws no pictures; screenshots need the windowed build";
    return false;
  }
  if (frameUndrawn_) {
    Draw();  // read back before any swap: the picture is this frame's
    // With the flag down, a second call in the same frame reads the same picture instead of
    // drawing again with an emptied overlay.
    frameUndrawn_ = false;
    Overlay2D::Get().Clear();
  } else if (framesRendered_ == 0) {
    Render();
  }
  return backend_->ReadPixels(rgba, width, height, error);
}

void RenderSystem::BuildFrame() {
  Frame& f = *frame_;
  f.Clear();
  f.width = Screen::width();
  f.height = Screen::height();
  stats_ = {};

  const RenderSettings& rs = RenderSettings::Current();
  f.msaaSamples = rs.msaaSamples;
  rs.AmbientColors(f.ambientSky, f.ambientEquator, f.ambientGround);
  f.firstPersonAmbient = rs.firstPersonAmbient;
  f.firstPersonLightColor = Vec3(rs.firstPersonLightColor);
  f.fog = rs.fog;
  f.fogMode = static_cast<int>(rs.fogMode);
  f.fogColor = rs.fogColor;
  f.fogDensity = rs.fogDensity;
  f.fogStart = rs.fogStartDistance;
  f.fogEnd = rs.fogEndDistance;
  GatherLights();
  CullingIndex& index = CullingIndex::Get();
  index.Update();
  stats_.settledMeshes = static_cast<int>(index.settledCount());
  stats_.movingMeshes = static_cast<int>(index.movingCount());

  auto& cameras = scratch_->cameras;
  cameras.assign(Camera::AllCameras().begin(), Camera::AllCameras().end());
  // Insertion sort keeps enabling order among equal depths and never allocates.
  for (size_t i = 1; i < cameras.size(); ++i)
    for (size_t j = i; j > 0 && cameras[j]->depth < cameras[j - 1]->depth; --j) std::swap(cameras[j], cameras[j - 1]);
  // An opaque full-screen quad (a loading screen) hides every camera and what lies under it.
  f.overlay = &Overlay2D::Get().quads();
  const std::optional<size_t> cover = LastCoveringQuad(*f.overlay, f.width, f.height);
  f.overlayBegin = cover.value_or(0);
  stats_.coveredByOverlay = cover.has_value();
  if (!cover)
    for (Camera* camera : cameras) GatherCamera(*camera);
  // The map follows the camera drawn first: the one the player looks through.
  if (!cover && !cameras.empty()) GatherShadowCasters(*cameras.front());

  stats_.cameras = static_cast<int>(f.cameras.size());
  stats_.meshDrawCalls = static_cast<int>(f.batches.size());
  stats_.particles = static_cast<int>(f.particles.size());
  stats_.outlinedMeshes = static_cast<int>(f.outlines.size());
  stats_.overlayQuads = static_cast<int>(f.overlay->size() - f.overlayBegin);
  stats_.overlayDrawCalls = OverlayDrawCount(*f.overlay, f.overlayBegin);
  stats_.lights = static_cast<int>(f.lights.size());
  stats_.shadowMap = f.shadow.on;
  stats_.shadowDrawCalls = static_cast<int>(f.shadowBatches.size());
  for (const DrawBatch& b : f.shadowBatches) stats_.shadowCasters += static_cast<int>(b.instanceCount);
  stats_.meshInstances = static_cast<int>(f.instances.size()) - stats_.shadowCasters;
}

// Fills the frame's lights in an order others depend on: GatherShadowCasters takes the first one
// as the main light if it is directional. Lights of zero or negative intensity are dropped before
// they can use up a slot.
void RenderSystem::GatherLights() {
  auto& lights = scratch_->lights;
  lights.clear();
  for (Light* l : Light::AllLights())
    if (l->intensity > 0) lights.push_back(l);
  // Directional lights first, then the strongest; a scene with more lights than the
  // shader takes loses its weakest.
  const auto before = [](const Light* a, const Light* b) {
    const bool da = a->lightType == Light::Type::Directional, db = b->lightType == Light::Type::Directional;
    if (da != db) return da;
    return a->intensity > b->intensity;
  };
  // Insertion sort again: lights that compare equal keep their order, so the cut below does not
  // flicker between equals.
  for (size_t i = 1; i < lights.size(); ++i)
    for (size_t j = i; j > 0 && before(lights[j], lights[j - 1]); --j) std::swap(lights[j], lights[j - 1]);
  if (lights.size() > static_cast<size_t>(kMaxLights)) {
    // Static, so the warning appears once per process rather than every frame.
    static bool warned = false;
    if (!warned) Log::Warning("renderer: more than ", kMaxLights, " lights are on; the weakest are ignored");
    warned = true;
    lights.resize(kMaxLights);
  }
  for (Light* l : lights) {
    const Transform& t = l->transform();
    // The full cone angle is halved, and the inner cone is 80% of that half. A spotAngle of 60
    // gives 30 and 24 degrees, stored as cosines of about 0.866 and 0.914.
    const float half = glm::radians(std::clamp(l->spotAngle, 1.0f, 179.0f) * 0.5f);
    const int type = l->lightType == Light::Type::Directional ? 0 : l->lightType == Light::Type::Point ? 1 : 2;
    frame_->lights.push_back({type, t.position(), t.forward(), Vec3(l->color) * l->intensity,
                              std::max(l->range, 1e-3f), std::cos(half), std::cos(half * 0.8f)});
  }
}

void RenderSystem::GatherCamera(Camera& camera) {
  Frame& f = *frame_;
  CameraPass pass{};
  pass.view = camera.worldToCameraMatrix();
  pass.projection = camera.projectionMatrix();
  pass.viewProjection = pass.projection * pass.view;
  pass.position = camera.transform().position();
  pass.right = camera.transform().right();
  pass.up = camera.transform().up();
  const Vec3 fp = RenderSettings::Current().firstPersonLightDirection;
  pass.firstPersonLightDirection = pass.right * fp.x + pass.up * fp.y + camera.transform().forward() * fp.z;
  const int firstPersonLayer = RenderSettings::Current().firstPersonLayer;
  pass.clear = camera.clearFlags;
  pass.background = camera.backgroundColor;
  pass.sky = RenderSettings::Current().skybox.get();
  const Frustum frustum(pass.viewProjection);

  // 1. Meshes in view, as draw items: the culling index walks only what may be in view.
  auto& items = scratch_->items;
  auto& itemInstances = scratch_->itemInstances;
  items.clear();
  itemInstances.clear();
  const auto add = [&](MeshRenderer& r, const Sphere& sphere) {
    const Object& o = r.object();
    if (!SeesLayer(camera, o)) return;
    const auto mesh = r.primitive();
    if (!mesh) return;
    const StencilCompare stencil = r.stencilCompare();
    const RenderPass rp = stencil != StencilCompare::Disabled ? RenderPass::OnTop
                          : r.transparent()                  ? RenderPass::Transparent
                                                             : RenderPass::Opaque;
    items.push_back({rp, o.layer() == firstPersonLayer, stencil, *mesh, r.material.get(), r.effectiveTexture(),
                     glm::length(sphere.centre - pass.position), static_cast<uint32_t>(itemInstances.size())});
    itemInstances.push_back({o.transform().worldMatrix(), r.effectiveColor()});
  };
  CullingIndex& index = CullingIndex::Get();
  const size_t slot = f.cameras.size();
  if (scratch_->settledInView.size() <= slot) scratch_->settledInView.resize(slot + 1);  // once per camera added
  SettledInView& settled = scratch_->settledInView[slot];
  if (!settled.Matches(index.treeVersion(), pass.viewProjection)) {
    settled.found.clear();
    settled.found.reserve(MeshRenderer::AllRenderers().size());  // grows with the map, not per walk
    index.QueryTree(frustum, [&](MeshRenderer& r, const Sphere& sphere) { settled.found.push_back({&r, sphere}); });
    settled.valid = true;
    settled.treeVersion = index.treeVersion();
    settled.viewProjection = pass.viewProjection;
  }
  // The settled meshes are kept in the order they were last drawn in, so while nothing about
  // them changes their items come sorted and only the few moving ones need a sort and a merge.
  auto& itemFound = scratch_->itemFound;
  itemFound.clear();
  for (uint32_t i = 0; i < settled.found.size(); ++i) {
    const size_t before = items.size();
    add(*settled.found[i].first, settled.found[i].second);
    if (items.size() != before) itemFound.push_back(i);
  }
  const auto settledEnd = items.begin() + static_cast<std::ptrdiff_t>(items.size());
  if (!std::is_sorted(items.begin(), settledEnd, DrawOrder)) {
    std::sort(items.begin(), settledEnd, DrawOrder);
    settled.Reorder(items.begin(), settledEnd, itemFound);
  }
  const size_t settledCount = items.size();
  index.QueryMoving(frustum, add);
  const auto movingBegin = items.begin() + static_cast<std::ptrdiff_t>(settledCount);
  std::sort(movingBegin, items.end(), DrawOrder);
  auto& merged = scratch_->mergedItems;
  merged.clear();
  std::merge(items.begin(), movingBegin, movingBegin, items.end(), std::back_inserter(merged), DrawOrder);
  items.swap(merged);

  // 2. Runs of equal items become one batch each.
  pass.batchBegin = static_cast<uint32_t>(f.batches.size());
  for (const DrawItem& item : items) {
    if (f.batches.size() == pass.batchBegin || !SameBatch(item, f.batches.back()))
      f.batches.push_back({item.pass, item.mesh, item.stencil, item.material, item.texture,
                           static_cast<uint32_t>(f.instances.size()), 0, item.firstPersonLight});
    f.instances.push_back(itemInstances[item.instance]);
    ++f.batches.back().instanceCount;
  }
  pass.batchEnd = static_cast<uint32_t>(f.batches.size());

  // 3. Particles, one batch per run of emitters with the same texture.
  pass.particleBatchBegin = static_cast<uint32_t>(f.particleBatches.size());
  for (ParticleEmitter* e : ParticleEmitter::AllEmitters()) {
    if (!SeesLayer(camera, e->object()) || e->particles().empty()) continue;
    const Texture* tex = e->texture.get();
    if (f.particleBatches.size() == pass.particleBatchBegin || f.particleBatches.back().texture != tex)
      f.particleBatches.push_back({tex, static_cast<uint32_t>(f.particles.size()), 0});
    for (const auto& p : e->particles()) f.particles.push_back({p.position, e->SizeOf(p), e->ColorOf(p)});
    f.particleBatches.back().count += static_cast<uint32_t>(e->particles().size());
  }
  pass.particleBatchEnd = static_cast<uint32_t>(f.particleBatches.size());

  // 4. Outlines, when this camera has a highlighter.
  pass.outlineBegin = pass.outlineEnd = static_cast<uint32_t>(f.outlines.size());
  const OutlineHighlighter* highlighter = nullptr;
  for (OutlineHighlighter* h : OutlineHighlighter::AllHighlighters())
    if (&h->object() == &camera.object()) highlighter = h;
  if (highlighter) {
    pass.outlineOn = true;
    pass.fillOpacity = std::clamp(highlighter->fillOpacity, 0.0f, 1.0f);
    pass.blurIterations = std::clamp(highlighter->blurIterations, 0, 16);
    pass.blurMinSpread = highlighter->blurMinSpread;
    pass.blurSpread = highlighter->blurSpread;
    pass.blurIntensity = highlighter->blurIntensity;
    for (OutlineMarker* marker : OutlineMarker::AllMarkers()) {
      if (!marker->constant) continue;
      CollectOutlines(marker->object(), *marker, camera, frustum, f);
    }
    pass.outlineEnd = static_cast<uint32_t>(f.outlines.size());
    // As the backend draws it: the silhouettes, the blurs, the glow over the frame.
    if (pass.outlineEnd > pass.outlineBegin)
      stats_.outlineDrawCalls += static_cast<int>(pass.outlineEnd - pass.outlineBegin) + std::max(1, pass.blurIterations) + 1;
  }
  f.cameras.push_back(pass);
}

}  // namespace engine

namespace engine {

void RenderSystem::GatherShadowCasters(const Camera& camera) {
  Frame& f = *frame_;
  const RenderSettings& rs = RenderSettings::Current();
  // Lights come directional first, strongest first: the first is the main one if any is.
  if (!settings_.shadows || !rs.shadows || rs.shadowStrength <= 0 || f.lights.empty() || f.lights.front().type != 0)
    return;
  const Transform& eye = camera.transform();
  const ViewSlice slice{eye.position(), eye.forward(), eye.up(), camera.fieldOfView, camera.aspect(),
                        camera.nearClipPlane, camera.farClipPlane};
  const Vec3 lightDirection = f.lights.front().direction;
  const ShadowView view = FitShadowView(slice, lightDirection, rs.shadowDistance, settings_.shadowResolution);
  ShadowMap& map = f.shadow;
  map.on = true;
  map.resolution = settings_.shadowResolution;
  map.viewProjection = view.viewProjection;
  map.texelSize = view.texelSize;
  map.strength = std::clamp(rs.shadowStrength, 0.0f, 1.0f);
  map.viewer = eye.position();
  map.fadeEnd = std::min(rs.shadowDistance, camera.farClipPlane);
  map.fadeStart = map.fadeEnd * 0.8f;

  // Every opaque mesh whose shadow can fall in view casts, in view or not: a wall behind the
  // seeker still shades the floor ahead.
  auto& casters = scratch_->casters;
  casters.clear();
  const auto cast = [&](MeshRenderer& r) {
    if (!r.castShadows || !SeesLayer(camera, r.object()) || !IsOpaque(r)) return;
    if (const auto mesh = r.primitive()) casters.push_back({*mesh, &r.object().transform().worldMatrix()});
  };
  CullingIndex& index = CullingIndex::Get();
  const float floor = index.settledBottom();
  const CasterVolume volume(view, slice, lightDirection, rs.shadowDistance, floor);
  SettledCasters& settled = scratch_->settledCasters;
  if (!settled.Matches(index.treeVersion(), slice, lightDirection, rs.shadowDistance, floor, map.resolution)) {
    settled.renderers.clear();
    settled.renderers.reserve(MeshRenderer::AllRenderers().size());  // grows with the map, not per walk
    index.QueryTree(volume, [&](MeshRenderer& r, const Sphere&) { settled.renderers.push_back(&r); });
    settled.valid = true;
    settled.treeVersion = index.treeVersion();
    settled.slice = slice;
    settled.lightDirection = lightDirection;
    settled.distance = rs.shadowDistance;
    settled.floor = floor;
    settled.resolution = map.resolution;
  }
  for (MeshRenderer* r : settled.renderers) cast(*r);
  index.QueryMoving(volume, [&](MeshRenderer& r, const Sphere&) { cast(r); });
  // One batch per mesh: a pass over the casters for each of the few meshes beats a sort.
  for (int m = 0; m < kPrimitiveMeshCount; ++m) {
    const auto mesh = static_cast<PrimitiveMesh>(m);
    const auto first = static_cast<uint32_t>(f.instances.size());
    for (const ShadowCaster& c : casters)
      if (c.mesh == mesh) f.instances.push_back({*c.model, Color(1)});
    const auto count = static_cast<uint32_t>(f.instances.size()) - first;
    if (count > 0) f.shadowBatches.push_back({RenderPass::Opaque, mesh, StencilCompare::Disabled, nullptr, nullptr, first, count, false});
  }
}

}  // namespace engine
