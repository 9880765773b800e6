#pragma once
// The passes of the GL backend, each drawing one kind of thing into the bound frame target
// with the shared GlResources. A pass owns what only it uses (its buffers, its targets,
// its scratch vectors); the backend decides their order within a camera and the frame's
// GL state between them.
#include "engine/render/DrawBatch.h"
#include "engine/render/internal/Frame.h"
#include "engine/render/internal/GlPresentation.h"
#include "engine/render/internal/GlResources.h"

#include <GLES3/gl3.h>

#include <vector>

namespace engine::render_internal {

// Lit meshes of one render pass of a camera, and the sky behind them.
class MeshPass {
public:
  explicit MeshPass(GlResources& resources) : resources_(resources) {}
  // Makes the lit program current with the camera, the frame's lights, ambient and fog.
  void SetLighting(const Frame& frame, const CameraPass& camera);
  // The camera's batches of `which`, with the lit program current.
  void Draw(const Frame& frame, const CameraPass& camera, RenderPass which);
  void DrawSky(const CameraPass& camera);

private:
  // The lit program's light, ambient, fog and shadow uniforms: the scene's, or the fixed
  // light of the first-person layer turned with the camera.
  void UseSceneLight(const Frame& frame);
  void UseFirstPersonLight(const Frame& frame, const CameraPass& camera);
  void UploadLights(const Color& sky, const Color& equator, const Color& ground, const LightData* lights, size_t count);

  GlResources& resources_;
};

// Camera-facing particle quads, one draw per batch.
class ParticlePass {
public:
  explicit ParticlePass(GlResources& resources) : resources_(resources) {}
  ~ParticlePass();
  void Init();
  // Once per frame, before any camera draws them.
  void Upload(const Frame& frame);
  void Draw(const Frame& frame, const CameraPass& camera);

private:
  GlResources& resources_;
  GLuint vao_ = 0, corners_ = 0, buffer_ = 0;
  size_t capacity_ = 0;
};

// The outline highlighter: marked meshes as silhouettes into a mask that shares the frame's
// depth (hidden markers stay hidden), blurred at a quarter of the resolution, then glow and
// fill composed over the frame target. The mask is single-sampled: its edge is blurred
// anyway, so a multisampled frame only resolves its depth for it.
class OutlinePass {
public:
  explicit OutlinePass(GlResources& resources) : resources_(resources) {}
  ~OutlinePass();
  // The mask and blur targets are for a frame of that size drawn with that depth (made
  // when first needed).
  void Resize(int width, int height, GLuint depthStencil);
  void Draw(const Frame& frame, const CameraPass& camera, Presentation& presentation);

private:
  void MakeTargets();
  void DrawSilhouettes(const Frame& frame, const CameraPass& camera);
  // The last blurred texture.
  GLuint Blur(const CameraPass& camera);
  void Compose(const CameraPass& camera, const Target& frameTarget, GLuint blurred);

  GlResources& resources_;
  Target mask_, blurA_, blurB_;
  int width_ = 0, height_ = 0;
  GLuint depthStencil_ = 0;
  bool targetsMade_ = false;
};

// The 2D overlay: the interface's quads in order over the frame, one draw per run of quads
// with the same texture.
class OverlayPass {
public:
  explicit OverlayPass(GlResources& resources) : resources_(resources) {}
  ~OverlayPass();
  void Init();
  void Draw(const Frame& frame);

private:
  void BuildVertices(const std::vector<Overlay2D::Quad>& quads, size_t begin);

  GlResources& resources_;
  GLuint vao_ = 0, buffer_ = 0;
  size_t capacity_ = 0;
  std::vector<float> vertices_;
};

}  // namespace engine::render_internal
