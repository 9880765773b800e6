#pragma once
// The renderer, as the room of the frame that draws: each frame it gathers the enabled
// cameras, mesh renderers, lights, particles and outline markers, sorts the meshes into
// batches (one draw per run of the same pass, material, texture and mesh) and draws them,
// then the 2D overlay on top. The main directional light's shadow map is gathered first:
// its casters batched by mesh alone (see ShadowView.h for how it follows the camera).
// Headless, the same gathering and batching runs and nothing is
// drawn, so a headless run counts the same draws as a windowed one.
#include "engine/core/System.h"
#include "engine/render/DrawBatch.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Window;
class Texture;
namespace render_internal {
class Backend;
struct Frame;
}  // namespace render_internal

struct RenderStats {
  int cameras = 0;
  int meshDrawCalls = 0;  // batches
  int meshInstances = 0;
  int particles = 0;
  int outlinedMeshes = 0;
  int outlineDrawCalls = 0;  // silhouettes, blurs and the glow; none while nothing outlined is in view
  int overlayQuads = 0;  // drawn: those under an opaque full-screen quad are not
  int overlayDrawCalls = 0;
  int lights = 0;
  bool coveredByOverlay = false;  // an opaque full-screen quad hid every camera
  int settledMeshes = 0;  // culled through the culling index's tree
  int movingMeshes = 0;   // tested one by one
  bool shadowMap = false;   // the shadow pass ran
  int shadowDrawCalls = 0;  // its batches
  int shadowCasters = 0;    // the meshes drawn into it
};

class RenderSystem final : public System {
public:
  struct Settings {
    // The window whose context to draw with; null: headless (no GL at all).
    Window* window = nullptr;
    // The device's say on shadows: off (a low-end device, --no-shadows) means no shadow
    // pass at all, whatever the content asks; on leaves it to RenderSettings.
    bool shadows = true;
    int shadowResolution = 2048;  // texels along a side of the map
  };
  explicit RenderSystem(Settings settings);
  ~RenderSystem() override;

  void BeforeUpdate() override;
  void Render() override;
  void OnSceneLoaded(Scene& scene) override;

  // Off, frames run without being drawn and a picture (ReadPixels) draws the frame it is
  // taken of: a driver that photographs long runs under a software rasterizer pays only for
  // the frames it keeps. The frame's 2D overlay is kept until the next frame starts.
  void SetDrawEveryFrame(bool on) { drawEveryFrame_ = on; }
  bool drawsEveryFrame() const { return drawEveryFrame_; }

  bool headless() const;
  uint64_t framesRendered() const { return framesRendered_; }
  const RenderStats& stats() const { return stats_; }
  // The batches of the last frame, every camera's in drawing order.
  const std::vector<DrawBatch>& batches() const;
  // The last frame's shadow casters, one batch per mesh; empty when no map was drawn.
  const std::vector<DrawBatch>& shadowBatches() const;

  // The last frame's pixels as RGBA rows from the top (renders one if none was yet);
  // false with a reason headless.
  bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height, std::string& error);

private:
  void Draw();
  void BuildFrame();
  void GatherLights();
  void GatherCamera(class Camera& camera);
  void GatherShadowCasters(const class Camera& camera);

  Settings settings_;
  std::unique_ptr<render_internal::Backend> backend_;
  std::unique_ptr<render_internal::Frame> frame_;
  struct Scratch;
  std::unique_ptr<Scratch> scratch_;
  RenderStats stats_;
  uint64_t framesRendered_ = 0;
  bool drawEveryFrame_ = true;
  bool frameUndrawn_ = false;  // the last frame ran without being drawn; its overlay is kept
};

}  // namespace engine
