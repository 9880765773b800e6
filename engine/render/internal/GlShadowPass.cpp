#include "engine/render/internal/GlShadowPass.h"

#include "engine/core/Log.h"
#include "engine/render/internal/GlShaders.h"

namespace engine::render_internal {
namespace {

// Depth bias that grows with the surface's slope to the light, in depth-buffer steps: what
// keeps lit surfaces from shadowing themselves (acne) while a kid's feet still meet their
// shadow on the floor.
constexpr float kSlopeBias = 2.0f, kConstantBias = 2.0f;
// How far a receiving point moves off its surface before the look-up, in texels.
constexpr float kNormalOffsetTexels = 1.5f;

// Clip space to the map's coordinates: x, y and depth from -1..1 to 0..1.
const Mat4 kToMap = {{0.5f, 0, 0, 0}, {0, 0.5f, 0, 0}, {0, 0, 0.5f, 0}, {0.5f, 0.5f, 0.5f, 1}};

}  // namespace

ShadowPass::~ShadowPass() {
  glDeleteFramebuffers(1, &fbo_);
  glDeleteTextures(1, &map_);
  glDeleteProgram(program_);
}

bool ShadowPass::Init(std::string& error) {
  program_ = LinkProgram(shaders::kCasterVertex, shaders::kCasterFragment, error);
  if (!program_) return false;
  glGenFramebuffers(1, &fbo_);
  glGenTextures(1, &map_);
  MakeMap(1);
  // The 1x1 stand-in holds the far plane: everything in front of it is lit.
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glViewport(0, 0, 1, 1);
  glDepthMask(GL_TRUE);
  glClearDepthf(1);
  glClear(GL_DEPTH_BUFFER_BIT);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return true;
}

void ShadowPass::MakeMap(int resolution) {
  resolution_ = resolution;
  glActiveTexture(GL_TEXTURE0 + kTextureUnit);
  glBindTexture(GL_TEXTURE_2D, map_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, resolution, resolution, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
               nullptr);
  // Linear filtering of a compared texture blends four comparisons: soft edges for free.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, map_, 0);
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    Log::Error("renderer: shadow map ", resolution, "x", resolution, " is incomplete");
  glActiveTexture(GL_TEXTURE0);
}

void ShadowPass::Draw(const Frame& f) {
  const ShadowMap& map = f.shadow;
  if (map.on) {
    if (map.resolution != resolution_) MakeMap(map.resolution);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, resolution_, resolution_);
    glDepthMask(GL_TRUE);
    glClearDepthf(1);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    glDisable(GL_STENCIL_TEST);
    // Both faces cast: content builds thin walls and floors from planes and quads.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(kSlopeBias, kConstantBias);
    glUseProgram(program_);
    glUniformMatrix4fv(GlResources::Uniform(program_, "uViewProjection"), 1, GL_FALSE, &map.viewProjection[0][0]);
    for (const DrawBatch& batch : f.shadowBatches) {
      const GpuMesh& mesh = resources_.BindMesh(batch.mesh, batch.firstInstance);
      glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr,
                              static_cast<GLsizei>(batch.instanceCount));
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
  }
  glActiveTexture(GL_TEXTURE0 + kTextureUnit);
  glBindTexture(GL_TEXTURE_2D, map_);
  glActiveTexture(GL_TEXTURE0);
}

void ShadowPass::SetUniforms(GLuint prog, const Frame& f) {
  auto U = [prog](const char* name) { return GlResources::Uniform(prog, name); };
  const ShadowMap& map = f.shadow;
  glUniform1i(U("uShadowMap"), kTextureUnit);
  glUniform1i(U("uShadowOn"), map.on ? 1 : 0);
  if (!map.on) return;
  const Mat4 toMap = kToMap * map.viewProjection;
  glUniformMatrix4fv(U("uShadowMatrix"), 1, GL_FALSE, &toMap[0][0]);
  glUniform4f(U("uShadowParams"), 1.0f / static_cast<float>(map.resolution), map.texelSize * kNormalOffsetTexels,
              map.strength, 0);
  glUniform4f(U("uShadowFade"), map.viewer.x, map.viewer.y, map.viewer.z, map.fadeStart);
  glUniform1f(U("uShadowFadeEnd"), map.fadeEnd);
}

}  // namespace engine::render_internal
