// The OpenGL ES 3.0 backend: the order of a frame. The shadow map first; then each camera draws, in turn, its opaque
// meshes, the sky, blended meshes and particles, outlines and the meshes drawn on top;
// then the 2D overlay goes over everything and the frame is presented. The GPU objects are
// GlResources', each pass draws one kind of thing (GlPasses.h), and Presentation owns the
// target that the frame is drawn into.
#include "engine/core/Log.h"
#include "engine/render/internal/Frame.h"
#include "engine/render/internal/GlPasses.h"
#include "engine/render/internal/GlPresentation.h"
#include "engine/render/internal/GlResources.h"
#include "engine/render/internal/GlShadowPass.h"

#include <GLES3/gl3.h>

namespace engine::render_internal {
namespace {

class GlBackend final : public Backend {
public:
  bool Init(std::string& error);
  void Draw(const Frame& frame) override;
  bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height, std::string& error) override {
    return presentation_.ReadPixels(rgba, width, height, error);
  }
  bool headless() const override { return false; }

private:
  void BeginFrame(const Frame& frame);
  void DrawCamera(const Frame& frame, const CameraPass& camera);
  void DrawOnTop(const Frame& frame, const CameraPass& camera);

  // Declared first, so destroyed last: the passes free their own objects before the shared ones go.
  GlResources resources_;
  ShadowPass shadows_{resources_};
  MeshPass meshes_{resources_};
  ParticlePass particles_{resources_};
  OutlinePass outlines_{resources_};
  OverlayPass overlay_{resources_};
  Presentation presentation_;
};

bool GlBackend::Init(std::string& error) {
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  if (!version) {
    error = "no current OpenGL ES context";
    return false;
  }
  Log::Info("renderer: ", version, " on ", reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  if (!resources_.Init(error) || !shadows_.Init(error)) return false;
  particles_.Init();
  overlay_.Init();
  if (const GLenum e = glGetError(); e != GL_NO_ERROR) {
    error = "OpenGL error " + std::to_string(e) + " while setting up";
    return false;
  }
  return true;
}

// Sizes the targets, uploads what every camera shares and clears the frame target.
void GlBackend::BeginFrame(const Frame& f) {
  if (presentation_.Resize(f.width, f.height, f.msaaSamples))
    outlines_.Resize(f.width, f.height, presentation_.depthStencil());
  resources_.UploadInstances(f);
  particles_.Upload(f);
  shadows_.Draw(f);
  glBindFramebuffer(GL_FRAMEBUFFER, presentation_.drawTarget().fbo);
  glViewport(0, 0, f.width, f.height);
  glDepthMask(GL_TRUE);
  glStencilMask(0xff);
  glClearColor(0, 0, 0, 1);
  glClearStencil(0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void GlBackend::Draw(const Frame& f) {
  BeginFrame(f);
  for (const CameraPass& camera : f.cameras) DrawCamera(f, camera);
  overlay_.Draw(f);
  presentation_.Present();
  glBindVertexArray(0);
  if (const GLenum e = glGetError(); e != GL_NO_ERROR) {
    static bool reported = false;
    if (!reported) Log::Error("renderer: OpenGL error ", e, " while drawing");
    reported = true;
  }
}

void GlBackend::DrawCamera(const Frame& f, const CameraPass& camera) {
  // Clear as the camera asks.
  GLbitfield clear = 0;
  if (camera.clear == Camera::ClearFlags::Skybox || camera.clear == Camera::ClearFlags::SolidColor) {
    clear |= GL_COLOR_BUFFER_BIT;
    glClearColor(camera.background.r, camera.background.g, camera.background.b, 1);
  }
  if (camera.clear != Camera::ClearFlags::Nothing) clear |= GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
  if (clear) glClear(clear);

  // Opaque meshes; every pixel they cover is marked in the stencil.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CCW);
  glDisable(GL_BLEND);
  glEnable(GL_STENCIL_TEST);
  glStencilFunc(GL_ALWAYS, 1, 0xff);
  glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
  meshes_.SetLighting(f, camera);
  meshes_.Draw(f, camera, RenderPass::Opaque);

  // The sky behind them.
  glDisable(GL_STENCIL_TEST);
  if (camera.clear == Camera::ClearFlags::Skybox && camera.sky) meshes_.DrawSky(camera);

  // Blended meshes far to near, then particles.
  glEnable(GL_BLEND);
  glEnable(GL_STENCIL_TEST);
  glDepthMask(GL_FALSE);
  glUseProgram(resources_.programs().lit);
  meshes_.Draw(f, camera, RenderPass::Transparent);
  glDisable(GL_CULL_FACE);
  particles_.Draw(f, camera);
  glDepthMask(GL_TRUE);
  glDisable(GL_STENCIL_TEST);

  // Outlines read the frame's depth, so they come before the on-top pass clears it.
  outlines_.Draw(f, camera, presentation_);
  DrawOnTop(f, camera);
}

// Meshes whose material sets a stencil comparison: over everything drawn so far,
// depth-sorted among themselves only.
void GlBackend::DrawOnTop(const Frame& f, const CameraPass& camera) {
  bool any = false;
  for (uint32_t b = camera.batchBegin; b < camera.batchEnd && !any; ++b) any = f.batches[b].pass == RenderPass::OnTop;
  if (!any) return;
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  glEnable(GL_STENCIL_TEST);
  glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
  glEnable(GL_BLEND);
  meshes_.SetLighting(f, camera);
  meshes_.Draw(f, camera, RenderPass::OnTop);
  glDisable(GL_STENCIL_TEST);
}

}  // namespace

std::unique_ptr<Backend> MakeGlBackend(std::string& error) {
  auto backend = std::make_unique<GlBackend>();
  if (!backend->Init(error)) return nullptr;
  return backend;
}

}  // namespace engine::render_internal
