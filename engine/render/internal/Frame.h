#pragma once
// What one frame draws, gathered by the render system and handed to a backend. Plain data
// in reused vectors: building a frame allocates nothing once the vectors have grown.
#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawBatch.h"
#include "engine/render/Overlay2D.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class SkyMaterial;
}

namespace engine::render_internal {

constexpr int kMaxLights = 8;

struct InstanceData {
  Mat4 model;
  Color color;
};

struct LightData {
  int type;  // 0 directional, 1 point, 2 spot
  Vec3 position;
  Vec3 direction;  // where the light travels
  Vec3 color;      // colour times intensity
  float range;
  float cosOuter, cosInner;
};

struct ParticleInstance {
  Vec3 center;
  float size;
  Color color;
};

struct ParticleBatch {
  const Texture* texture;
  uint32_t first, count;
};

struct OutlineInstance {
  PrimitiveMesh mesh;
  bool overlay;
  Mat4 model;
  Color color;
};

// The main directional light's shadow map for this frame: the light's view, fitted to the
// first camera, and the casters in it as batches of one mesh each (depth only: material and
// texture do not matter). Off: no map is drawn and nothing is shadowed.
struct ShadowMap {
  bool on = false;
  int resolution = 0;
  Mat4 viewProjection{1};
  float texelSize = 0;  // world units
  float strength = 1;   // share of the light a shadow takes away
  Vec3 viewer{0};       // the camera the map follows: shadows fade out towards `fadeEnd` from it
  float fadeStart = 0, fadeEnd = 0;
};

struct CameraPass {
  Mat4 view, projection, viewProjection;
  Vec3 position, right, up;
  Vec3 firstPersonLightDirection;  // in the world, turned with this camera
  Camera::ClearFlags clear;
  Color background;
  const SkyMaterial* sky;
  uint32_t batchBegin, batchEnd;
  uint32_t particleBatchBegin, particleBatchEnd;
  uint32_t outlineBegin, outlineEnd;
  bool outlineOn;
  float fillOpacity;
  int blurIterations;
  float blurMinSpread, blurSpread, blurIntensity;
};

struct Frame {
  int width = 1, height = 1;
  int msaaSamples = 1;  // asked for; the backend takes what the context offers
  std::vector<CameraPass> cameras;
  std::vector<DrawBatch> batches;
  std::vector<InstanceData> instances;
  std::vector<LightData> lights;
  Color ambientSky, ambientEquator, ambientGround;
  Color firstPersonAmbient;
  Vec3 firstPersonLightColor{0};
  bool fog = false;
  int fogMode = 0;
  Color fogColor;
  float fogDensity = 0, fogStart = 0, fogEnd = 1;
  std::vector<ParticleInstance> particles;
  std::vector<ParticleBatch> particleBatches;
  std::vector<OutlineInstance> outlines;
  ShadowMap shadow;
  std::vector<DrawBatch> shadowBatches;  // instances in `instances`, after the cameras'
  const std::vector<Overlay2D::Quad>* overlay = nullptr;
  size_t overlayBegin = 0;  // the quads before it are hidden by an opaque one

  void Clear() {
    cameras.clear();
    batches.clear();
    instances.clear();
    lights.clear();
    particles.clear();
    particleBatches.clear();
    outlines.clear();
    shadow.on = false;
    shadowBatches.clear();
    overlay = nullptr;
    overlayBegin = 0;
  }
};

// Draws frames; the GL backend on a window, the null one headless.
class Backend {
public:
  virtual ~Backend() = default;
  virtual void Draw(const Frame& frame) = 0;
  // The last frame's pixels, RGBA rows from the top; false with a reason when there are none.
  virtual bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height, std::string& error) = 0;
  virtual bool headless() const = 0;
};

std::unique_ptr<Backend> MakeNullBackend();
// nullptr with a reason when the context cannot run the renderer.
std::unique_ptr<Backend> MakeGlBackend(std::string& error);

}  // namespace engine::render_internal
