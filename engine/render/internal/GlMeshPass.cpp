#include "engine/render/SkyMaterial.h"
#include "engine/render/internal/GlPasses.h"
#include "engine/render/internal/GlShadowPass.h"

#include <algorithm>
#include <array>

namespace engine::render_internal {
namespace {

GLenum StencilFunc(StencilCompare c) {
  switch (c) {
    case StencilCompare::Never: return GL_NEVER;
    case StencilCompare::Less: return GL_LESS;
    case StencilCompare::Equal: return GL_EQUAL;
    case StencilCompare::LessEqual: return GL_LEQUAL;
    case StencilCompare::Greater: return GL_GREATER;
    case StencilCompare::NotEqual: return GL_NOTEQUAL;
    case StencilCompare::GreaterEqual: return GL_GEQUAL;
    default: return GL_ALWAYS;
  }
}

}  // namespace

void MeshPass::SetLighting(const Frame& f, const CameraPass& pass) {
  const GLuint prog = resources_.programs().lit;
  auto U = [prog](const char* name) { return GlResources::Uniform(prog, name); };
  glUseProgram(prog);
  glUniformMatrix4fv(U("uViewProjection"), 1, GL_FALSE, &pass.viewProjection[0][0]);
  glUniform1i(U("uTexture"), 0);
  glUniform3fv(U("uCameraPosition"), 1, &pass.position[0]);
  glUniform4fv(U("uFogColor"), 1, &f.fogColor[0]);
  glUniform3f(U("uFogParams"), f.fogDensity, f.fogStart, f.fogEnd);
  UseSceneLight(f);
}

void MeshPass::UseSceneLight(const Frame& f) {
  const GLuint prog = resources_.programs().lit;
  UploadLights(f.ambientSky, f.ambientEquator, f.ambientGround, f.lights.data(), f.lights.size());
  glUniform1i(GlResources::Uniform(prog, "uFogMode"), f.fog ? f.fogMode : -1);
  ShadowPass::SetUniforms(prog, f);
}

void MeshPass::UseFirstPersonLight(const Frame& f, const CameraPass& pass) {
  const GLuint prog = resources_.programs().lit;
  const LightData key{0, Vec3(0), pass.firstPersonLightDirection, f.firstPersonLightColor, 1, 0, 0};
  UploadLights(f.firstPersonAmbient, f.firstPersonAmbient, f.firstPersonAmbient, &key, 1);
  glUniform1i(GlResources::Uniform(prog, "uFogMode"), -1);
  glUniform1i(GlResources::Uniform(prog, "uShadowOn"), 0);
}

void MeshPass::UploadLights(const Color& sky, const Color& equator, const Color& ground, const LightData* lights,
                            size_t count) {
  const GLuint prog = resources_.programs().lit;
  auto U = [prog](const char* name) { return GlResources::Uniform(prog, name); };
  glUniform3fv(U("uAmbientSky"), 1, &sky[0]);
  glUniform3fv(U("uAmbientEquator"), 1, &equator[0]);
  glUniform3fv(U("uAmbientGround"), 1, &ground[0]);
  std::array<Vec4, kMaxLights> position{}, direction{}, color{}, cone{};
  const size_t n = std::min(count, static_cast<size_t>(kMaxLights));
  for (size_t i = 0; i < n; ++i) {
    const LightData& l = lights[i];
    position[i] = Vec4(l.position, static_cast<float>(l.type));
    direction[i] = Vec4(l.direction, l.range);
    color[i] = Vec4(l.color, 1);
    cone[i] = Vec4(l.cosOuter, l.cosInner, 0, 0);
  }
  glUniform1i(U("uLightCount"), static_cast<GLint>(n));
  glUniform4fv(U("uLightPosition"), kMaxLights, &position[0][0]);
  glUniform4fv(U("uLightDirection"), kMaxLights, &direction[0][0]);
  glUniform4fv(U("uLightColor"), kMaxLights, &color[0][0]);
  glUniform4fv(U("uLightCone"), kMaxLights, &cone[0][0]);
}

void MeshPass::Draw(const Frame& f, const CameraPass& pass, RenderPass which) {
  const GLint sheenUniform = GlResources::Uniform(resources_.programs().lit, "uSheen");
  float sheen = -1;
  bool firstPerson = false;
  for (uint32_t b = pass.batchBegin; b < pass.batchEnd; ++b) {
    const DrawBatch& batch = f.batches[b];
    if (batch.pass != which) continue;
    if (batch.firstPersonLight != firstPerson) {
      firstPerson = batch.firstPersonLight;
      if (firstPerson) UseFirstPersonLight(f, pass);
      else UseSceneLight(f);
    }
    // Batches share a material, so glass and the rest never share a draw.
    if (const float s = batch.material ? batch.material->sheen() : 0.0f; s != sheen) {
      glUniform1f(sheenUniform, s);
      sheen = s;
    }
    if (which == RenderPass::OnTop) glStencilFunc(StencilFunc(batch.stencil), 1, 0xff);
    resources_.BindTexture(batch.texture, 0);
    const GpuMesh& mesh = resources_.BindMesh(batch.mesh, batch.firstInstance);
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr,
                            static_cast<GLsizei>(batch.instanceCount));
  }
  if (firstPerson) UseSceneLight(f);  // the next pass of this camera draws in the scene's light
}

void MeshPass::DrawSky(const CameraPass& pass) {
  const SkyMaterial& sky = *pass.sky;
  const GLuint prog = resources_.programs().sky;
  auto U = [prog](const char* name) { return GlResources::Uniform(prog, name); };
  glUseProgram(prog);
  const Mat4 inverse = glm::inverse(pass.viewProjection);
  glUniformMatrix4fv(U("uInverseViewProjection"), 1, GL_FALSE, &inverse[0][0]);
  glUniform3fv(U("uCameraPosition"), 1, &pass.position[0]);
  glUniform4fv(U("uTop"), 1, &sky.topColor[0]);
  glUniform4fv(U("uHorizon"), 1, &sky.horizonColor[0]);
  glUniform4fv(U("uBottom"), 1, &sky.bottomColor[0]);
  glUniform1f(U("uExponent"), sky.exponent > 0 ? sky.exponent : 1);
  // A sky at the far plane has depth 1, the same as a cleared pixel, and would fail GL_LESS there.
  // Both depth settings are put back for the meshes that follow.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glBindVertexArray(resources_.emptyVao());
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
}

}  // namespace engine::render_internal
