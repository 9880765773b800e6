#pragma once
// The shadow pass of the GL backend: the frame's casters into a depth texture seen from the
// main directional light, before any camera draws. The lit program reads it through a
// comparison sampler on a texture unit of its own, which no other pass binds, so the map
// stays bound for every camera of the frame; with the map off a 1x1 map that shadows
// nothing stands in, so the sampler is never left without a depth texture.
#include "engine/render/internal/Frame.h"
#include "engine/render/internal/GlResources.h"

#include <GLES3/gl3.h>

#include <string>

namespace engine::render_internal {

class ShadowPass {
public:
  static constexpr int kTextureUnit = 3;

  explicit ShadowPass(GlResources& resources) : resources_(resources) {}
  ShadowPass(const ShadowPass&) = delete;
  ShadowPass& operator=(const ShadowPass&) = delete;
  ~ShadowPass();

  bool Init(std::string& error);
  // Draws the map when the frame has one (after the frame's instances are uploaded) and
  // binds it; leaves the framebuffer, viewport and masks for the caller to set.
  void Draw(const Frame& frame);
  // The lit program's shadow uniforms for the frame (the program is current).
  static void SetUniforms(GLuint program, const Frame& frame);

private:
  void MakeMap(int resolution);

  GlResources& resources_;
  GLuint program_ = 0, fbo_ = 0, map_ = 0;
  int resolution_ = 0;
};

}  // namespace engine::render_internal
