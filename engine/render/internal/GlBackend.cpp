// The OpenGL ES 3.0 backend. Draws into an offscreen colour + depth/stencil target (so the
// last frame can be read back for screenshots and the outline pass can share its depth),
// then copies it to the window.
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkyMaterial.h"
#include "engine/render/Texture.h"
#include "engine/render/internal/Frame.h"
#include "engine/render/internal/GlShaders.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <array>
#include <cstddef>
#include <cstring>

namespace engine::render_internal {
namespace {

GLuint Compile(GLenum kind, const char* source, std::string& error) {
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    std::array<char, 2048> log{};
    glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    error = std::string("shader does not compile: ") + log.data();
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

GLuint Link(const char* vertex, const char* fragment, std::string& error) {
  const GLuint vs = Compile(GL_VERTEX_SHADER, vertex, error);
  if (!vs) return 0;
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, error);
  if (!fs) {
    glDeleteShader(vs);
    return 0;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    std::array<char, 2048> log{};
    glGetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
    error = std::string("shader program does not link: ") + log.data();
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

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

struct GpuMesh {
  GLuint vao = 0, vertices = 0, indices = 0;
  GLsizei indexCount = 0;
};

// A colour texture with a framebuffer around it.
struct Target {
  GLuint fbo = 0, color = 0;
  int width = 0, height = 0;
};

class GlBackend;
GlBackend* gLive = nullptr;

class GlBackend final : public Backend {
public:
  bool Init(std::string& error);
  ~GlBackend() override;
  void Draw(const Frame& frame) override;
  bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height, std::string& error) override;
  bool headless() const override { return false; }

  void Forget(uint32_t name) {
    std::erase_if(uploaded_, [&](const auto& entry) { return entry.first == name; });
    glDeleteTextures(1, &name);
  }

private:
  struct Programs {
    GLuint lit = 0, flat = 0, sky = 0, blur = 0, outline = 0, particle = 0, overlay = 0;
  };

  void EnsureTargets(int width, int height);
  void MakeTarget(Target& t, int width, int height, bool depthStencil);
  GLuint Bind(const Texture* texture, int unit);
  void SetMeshInstances(GpuMesh& mesh, size_t firstInstance);
  void DrawMeshes(const Frame& f, const CameraPass& pass, RenderPass which);
  void DrawSky(const CameraPass& pass);
  void DrawParticles(const Frame& f, const CameraPass& pass);
  void DrawOutlines(const Frame& f, const CameraPass& pass);
  void DrawOverlay(const Frame& f);
  void SetLitUniforms(const Frame& f, const CameraPass& pass);
  GLint U(GLuint program, const char* name) const { return glGetUniformLocation(program, name); }

  Programs p_;
  std::array<GpuMesh, kPrimitiveMeshCount> meshes_;
  GLuint emptyVao_ = 0, particleVao_ = 0, particleCorners_ = 0, particleBuffer_ = 0;
  GLuint overlayVao_ = 0, overlayBuffer_ = 0;
  GLuint instanceBuffer_ = 0, white_ = 0;
  size_t instanceCapacity_ = 0, particleCapacity_ = 0, overlayCapacity_ = 0;
  Target scene_, mask_, blurA_, blurB_;
  GLuint depthStencil_ = 0;
  bool drewFrame_ = false;
  std::vector<InstanceData> outlineInstances_;
  std::vector<float> overlayVertices_;
  std::vector<std::pair<uint32_t, Ref<Texture>>> uploaded_;
};

bool GlBackend::Init(std::string& error) {
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  if (!version) {
    error = "no current OpenGL ES context";
    return false;
  }
  Log::Info("renderer: ", version, " on ", reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  struct Source {
    GLuint* program;
    const char* vs;
    const char* fs;
  };
  for (const Source& s : {Source{&p_.lit, shaders::kMeshVertex, shaders::kLitFragment},
                          Source{&p_.flat, shaders::kMeshVertex, shaders::kFlatFragment},
                          Source{&p_.sky, shaders::kFullscreenVertex, shaders::kSkyFragment},
                          Source{&p_.blur, shaders::kFullscreenVertex, shaders::kBlurFragment},
                          Source{&p_.outline, shaders::kFullscreenVertex, shaders::kOutlineFragment},
                          Source{&p_.particle, shaders::kParticleVertex, shaders::kParticleFragment},
                          Source{&p_.overlay, shaders::kOverlayVertex, shaders::kOverlayFragment}}) {
    *s.program = Link(s.vs, s.fs, error);
    if (!*s.program) return false;
  }

  // 1. Meshes, each with the shared instance buffer's attributes (pointed per batch).
  glGenBuffers(1, &instanceBuffer_);
  for (int m = 0; m < kPrimitiveMeshCount; ++m) {
    const MeshData& data = GetPrimitiveMesh(static_cast<PrimitiveMesh>(m));
    GpuMesh& g = meshes_[static_cast<size_t>(m)];
    glGenVertexArrays(1, &g.vao);
    glBindVertexArray(g.vao);
    glGenBuffers(1, &g.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, g.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    for (GLuint a = 3; a <= 7; ++a) {
      glEnableVertexAttribArray(a);
      glVertexAttribDivisor(a, 1);
    }
    glGenBuffers(1, &g.indices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint16_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    g.indexCount = static_cast<GLsizei>(data.indices.size());
  }

  // 2. Particles: a unit quad of corners, plus per-particle centre/size and colour.
  glGenVertexArrays(1, &particleVao_);
  glBindVertexArray(particleVao_);
  const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
  glGenBuffers(1, &particleCorners_);
  glBindBuffer(GL_ARRAY_BUFFER, particleCorners_);
  glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glGenBuffers(1, &particleBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance), reinterpret_cast<void*>(offsetof(ParticleInstance, center)));
  glVertexAttribDivisor(1, 1);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance), reinterpret_cast<void*>(offsetof(ParticleInstance, color)));
  glVertexAttribDivisor(2, 1);

  // 3. The overlay: interleaved position, uv, colour.
  glGenVertexArrays(1, &overlayVao_);
  glBindVertexArray(overlayVao_);
  glGenBuffers(1, &overlayBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, overlayBuffer_);
  for (GLuint a = 0; a < 3; ++a) glEnableVertexAttribArray(a);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 8 * sizeof(float), nullptr);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 8 * sizeof(float), reinterpret_cast<void*>(2 * sizeof(float)));
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, 8 * sizeof(float), reinterpret_cast<void*>(4 * sizeof(float)));

  glGenVertexArrays(1, &emptyVao_);
  glBindVertexArray(0);

  // 4. A white texel for untextured draws.
  const uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

  outlineInstances_.reserve(64);
  overlayVertices_.reserve(6 * 8 * 256);
  gLive = this;
  Texture::releaseGpu = [](uint32_t name) {
    if (gLive) gLive->Forget(name);
  };
  if (const GLenum e = glGetError(); e != GL_NO_ERROR) {
    error = "OpenGL error " + std::to_string(e) + " while setting up";
    return false;
  }
  return true;
}

GlBackend::~GlBackend() {
  if (gLive == this) {
    gLive = nullptr;
    Texture::releaseGpu = nullptr;
  }
  // Textures outlive the context: they upload again to the next renderer.
  for (auto& [name, texture] : uploaded_) {
    if (Texture* t = texture.get()) t->gpuName = t->gpuRevision = 0;
    glDeleteTextures(1, &name);
  }
  for (auto& m : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vertices);
    glDeleteBuffers(1, &m.indices);
  }
  for (GLuint vao : {emptyVao_, particleVao_, overlayVao_}) glDeleteVertexArrays(1, &vao);
  for (GLuint b : {particleCorners_, particleBuffer_, overlayBuffer_, instanceBuffer_}) glDeleteBuffers(1, &b);
  for (Target* t : {&scene_, &mask_, &blurA_, &blurB_}) {
    glDeleteFramebuffers(1, &t->fbo);
    glDeleteTextures(1, &t->color);
  }
  glDeleteRenderbuffers(1, &depthStencil_);
  glDeleteTextures(1, &white_);
  for (GLuint prog : {p_.lit, p_.flat, p_.sky, p_.blur, p_.outline, p_.particle, p_.overlay}) glDeleteProgram(prog);
}

void GlBackend::MakeTarget(Target& t, int width, int height, bool depthStencil) {
  if (!t.fbo) glGenFramebuffers(1, &t.fbo);
  if (!t.color) glGenTextures(1, &t.color);
  t.width = width;
  t.height = height;
  glBindTexture(GL_TEXTURE_2D, t.color);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
  if (depthStencil) glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil_);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    Log::Error("renderer: render target ", width, "x", height, " is incomplete");
}

void GlBackend::EnsureTargets(int width, int height) {
  if (scene_.width == width && scene_.height == height) return;
  if (!depthStencil_) glGenRenderbuffers(1, &depthStencil_);
  glBindRenderbuffer(GL_RENDERBUFFER, depthStencil_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
  MakeTarget(scene_, width, height, true);
  MakeTarget(mask_, width, height, true);  // shares the scene's depth: hidden markers stay hidden
  const int qw = std::max(1, width / 4), qh = std::max(1, height / 4);
  MakeTarget(blurA_, qw, qh, false);
  MakeTarget(blurB_, qw, qh, false);
  drewFrame_ = false;
}

GLuint GlBackend::Bind(const Texture* texture, int unit) {
  glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
  if (!texture) {
    glBindTexture(GL_TEXTURE_2D, white_);
    return white_;
  }
  if (texture->gpuName == 0) {
    glGenTextures(1, &texture->gpuName);
    uploaded_.emplace_back(texture->gpuName, Ref<Texture>(const_cast<Texture*>(texture)));
  }
  glBindTexture(GL_TEXTURE_2D, texture->gpuName);
  if (texture->gpuRevision != texture->revision()) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture->pixels().data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    texture->gpuRevision = texture->revision();
  }
  return texture->gpuName;
}

void GlBackend::SetMeshInstances(GpuMesh& mesh, size_t firstInstance) {
  glBindVertexArray(mesh.vao);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  const size_t base = firstInstance * sizeof(InstanceData);
  for (GLuint col = 0; col < 4; ++col)
    glVertexAttribPointer(3 + col, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                          reinterpret_cast<void*>(base + offsetof(InstanceData, model) + col * sizeof(Vec4)));
  glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                        reinterpret_cast<void*>(base + offsetof(InstanceData, color)));
}

void GlBackend::SetLitUniforms(const Frame& f, const CameraPass& pass) {
  const GLuint prog = p_.lit;
  glUseProgram(prog);
  glUniformMatrix4fv(U(prog, "uViewProjection"), 1, GL_FALSE, &pass.viewProjection[0][0]);
  glUniform1i(U(prog, "uTexture"), 0);
  glUniform3fv(U(prog, "uAmbientSky"), 1, &f.ambientSky[0]);
  glUniform3fv(U(prog, "uAmbientEquator"), 1, &f.ambientEquator[0]);
  glUniform3fv(U(prog, "uAmbientGround"), 1, &f.ambientGround[0]);
  std::array<Vec4, kMaxLights> position{}, direction{}, color{}, cone{};
  const size_t n = std::min(f.lights.size(), static_cast<size_t>(kMaxLights));
  for (size_t i = 0; i < n; ++i) {
    const LightData& l = f.lights[i];
    position[i] = Vec4(l.position, static_cast<float>(l.type));
    direction[i] = Vec4(l.direction, l.range);
    color[i] = Vec4(l.color, 1);
    cone[i] = Vec4(l.cosOuter, l.cosInner, 0, 0);
  }
  glUniform1i(U(prog, "uLightCount"), static_cast<GLint>(n));
  glUniform4fv(U(prog, "uLightPosition"), kMaxLights, &position[0][0]);
  glUniform4fv(U(prog, "uLightDirection"), kMaxLights, &direction[0][0]);
  glUniform4fv(U(prog, "uLightColor"), kMaxLights, &color[0][0]);
  glUniform4fv(U(prog, "uLightCone"), kMaxLights, &cone[0][0]);
  glUniform3fv(U(prog, "uCameraPosition"), 1, &pass.position[0]);
  glUniform1i(U(prog, "uFogMode"), f.fog ? f.fogMode : -1);
  glUniform4fv(U(prog, "uFogColor"), 1, &f.fogColor[0]);
  glUniform3f(U(prog, "uFogParams"), f.fogDensity, f.fogStart, f.fogEnd);
}

void GlBackend::DrawMeshes(const Frame& f, const CameraPass& pass, RenderPass which) {
  for (uint32_t b = pass.batchBegin; b < pass.batchEnd; ++b) {
    const DrawBatch& batch = f.batches[b];
    if (batch.pass != which) continue;
    if (which == RenderPass::OnTop) glStencilFunc(StencilFunc(batch.stencil), 1, 0xff);
    Bind(batch.texture, 0);
    GpuMesh& mesh = meshes_[static_cast<size_t>(batch.mesh)];
    SetMeshInstances(mesh, batch.firstInstance);
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr,
                            static_cast<GLsizei>(batch.instanceCount));
  }
}

void GlBackend::DrawSky(const CameraPass& pass) {
  const SkyMaterial& sky = *pass.sky;
  const GLuint prog = p_.sky;
  glUseProgram(prog);
  const Mat4 inverse = glm::inverse(pass.viewProjection);
  glUniformMatrix4fv(U(prog, "uInverseViewProjection"), 1, GL_FALSE, &inverse[0][0]);
  glUniform3fv(U(prog, "uCameraPosition"), 1, &pass.position[0]);
  glUniform4fv(U(prog, "uTop"), 1, &sky.topColor[0]);
  glUniform4fv(U(prog, "uHorizon"), 1, &sky.horizonColor[0]);
  glUniform4fv(U(prog, "uBottom"), 1, &sky.bottomColor[0]);
  glUniform1f(U(prog, "uExponent"), sky.exponent > 0 ? sky.exponent : 1);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
}

void GlBackend::DrawParticles(const Frame& f, const CameraPass& pass) {
  if (pass.particleBatchBegin == pass.particleBatchEnd) return;
  const GLuint prog = p_.particle;
  glUseProgram(prog);
  glUniformMatrix4fv(U(prog, "uViewProjection"), 1, GL_FALSE, &pass.viewProjection[0][0]);
  glUniform3fv(U(prog, "uRight"), 1, &pass.right[0]);
  glUniform3fv(U(prog, "uUp"), 1, &pass.up[0]);
  glUniform1i(U(prog, "uTexture"), 0);
  glBindVertexArray(particleVao_);
  glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
  for (uint32_t b = pass.particleBatchBegin; b < pass.particleBatchEnd; ++b) {
    const ParticleBatch& batch = f.particleBatches[b];
    Bind(batch.texture, 0);
    glUniform1i(U(prog, "uSoft"), batch.texture ? 0 : 1);
    const size_t base = batch.first * sizeof(ParticleInstance);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance), reinterpret_cast<void*>(base + offsetof(ParticleInstance, center)));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance), reinterpret_cast<void*>(base + offsetof(ParticleInstance, color)));
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(batch.count));
  }
}

void GlBackend::DrawOutlines(const Frame& f, const CameraPass& pass) {
  if (!pass.outlineOn || pass.outlineBegin == pass.outlineEnd) return;
  // 1. Silhouettes into the mask; overlay markers ignore what stands in front of them.
  glBindFramebuffer(GL_FRAMEBUFFER, mask_.fbo);
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  glUseProgram(p_.flat);
  glUniformMatrix4fv(U(p_.flat, "uViewProjection"), 1, GL_FALSE, &pass.viewProjection[0][0]);
  glDisable(GL_STENCIL_TEST);
  glDisable(GL_BLEND);
  glDepthMask(GL_FALSE);
  const size_t outlineBase = f.instances.size();
  for (uint32_t i = pass.outlineBegin; i < pass.outlineEnd; ++i) {
    const OutlineInstance& o = f.outlines[i];
    if (o.overlay) {
      glDisable(GL_DEPTH_TEST);
    } else {
      glEnable(GL_DEPTH_TEST);
      glDepthFunc(GL_LEQUAL);
    }
    GpuMesh& mesh = meshes_[static_cast<size_t>(o.mesh)];
    SetMeshInstances(mesh, outlineBase + i);
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr, 1);
  }
  glDepthFunc(GL_LESS);
  glDisable(GL_DEPTH_TEST);

  // 2. Blur at a quarter of the resolution, spreading a little further each time.
  glUseProgram(p_.blur);
  glUniform1i(U(p_.blur, "uSource"), 0);
  glUniform1f(U(p_.blur, "uIntensity"), pass.blurIntensity);
  glBindVertexArray(emptyVao_);
  glViewport(0, 0, blurA_.width, blurA_.height);
  GLuint source = mask_.color;
  Target* dst = &blurA_;
  const int iterations = std::max(1, pass.blurIterations);
  for (int i = 0; i < iterations; ++i) {
    const float spread = pass.blurMinSpread + pass.blurSpread * static_cast<float>(i);
    glUniform2f(U(p_.blur, "uOffset"), spread / static_cast<float>(blurA_.width), spread / static_cast<float>(blurA_.height));
    glBindFramebuffer(GL_FRAMEBUFFER, dst->fbo);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, source);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    source = dst->color;
    dst = dst == &blurA_ ? &blurB_ : &blurA_;
  }

  // 3. Glow and fill over the frame.
  glBindFramebuffer(GL_FRAMEBUFFER, scene_.fbo);
  glViewport(0, 0, scene_.width, scene_.height);
  glEnable(GL_BLEND);
  glUseProgram(p_.outline);
  glUniform1i(U(p_.outline, "uMask"), 0);
  glUniform1i(U(p_.outline, "uBlur"), 1);
  glUniform1f(U(p_.outline, "uFill"), pass.fillOpacity);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, mask_.color);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, source);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glActiveTexture(GL_TEXTURE0);
  glDepthMask(GL_TRUE);
  glEnable(GL_DEPTH_TEST);
}

void GlBackend::DrawOverlay(const Frame& f) {
  if (!f.overlay || f.overlay->empty()) return;
  const auto& quads = *f.overlay;
  overlayVertices_.clear();
  for (const auto& q : quads) {
    const float corners[6][4] = {{q.min.x, q.min.y, q.uvMin.x, q.uvMax.y}, {q.max.x, q.min.y, q.uvMax.x, q.uvMax.y},
                                 {q.max.x, q.max.y, q.uvMax.x, q.uvMin.y}, {q.min.x, q.min.y, q.uvMin.x, q.uvMax.y},
                                 {q.max.x, q.max.y, q.uvMax.x, q.uvMin.y}, {q.min.x, q.max.y, q.uvMin.x, q.uvMin.y}};
    // A turned quad (a spinning loader) turns its corners about its centre.
    const Vec2 centre = (q.min + q.max) * 0.5f;
    const float cosA = std::cos(q.angle), sinA = std::sin(q.angle);
    for (const auto& c : corners) {
      float x = c[0], y = c[1];
      if (q.angle != 0) {
        const float dx = x - centre.x, dy = y - centre.y;
        x = centre.x + dx * cosA - dy * sinA;
        y = centre.y + dx * sinA + dy * cosA;
      }
      overlayVertices_.insert(overlayVertices_.end(), {x, y, c[2], c[3], q.color.r, q.color.g, q.color.b, q.color.a});
    }
  }
  glBindVertexArray(overlayVao_);
  glBindBuffer(GL_ARRAY_BUFFER, overlayBuffer_);
  const size_t bytes = overlayVertices_.size() * sizeof(float);
  if (bytes > overlayCapacity_) {
    overlayCapacity_ = bytes * 2;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(overlayCapacity_), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), overlayVertices_.data());
  glUseProgram(p_.overlay);
  glUniform2f(U(p_.overlay, "uScreen"), static_cast<float>(f.width), static_cast<float>(f.height));
  glUniform1i(U(p_.overlay, "uTexture"), 0);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_STENCIL_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Quads in order; one draw per run of quads with the same texture.
  size_t start = 0;
  while (start < quads.size()) {
    size_t end = start + 1;
    while (end < quads.size() && quads[end].texture == quads[start].texture) ++end;
    Bind(quads[start].texture, 0);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(start * 6), static_cast<GLsizei>((end - start) * 6));
    start = end;
  }
}

void GlBackend::Draw(const Frame& f) {
  EnsureTargets(f.width, f.height);

  // Every instance of the frame, outlines after the meshes, in one upload.
  outlineInstances_.clear();
  for (const auto& o : f.outlines) outlineInstances_.push_back({o.model, o.color});
  const size_t count = f.instances.size() + outlineInstances_.size();
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  if (count > instanceCapacity_) {
    instanceCapacity_ = std::max<size_t>(count * 2, 256);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_ * sizeof(InstanceData)), nullptr, GL_STREAM_DRAW);
  }
  if (!f.instances.empty())
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(f.instances.size() * sizeof(InstanceData)), f.instances.data());
  if (!outlineInstances_.empty())
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(f.instances.size() * sizeof(InstanceData)),
                    static_cast<GLsizeiptr>(outlineInstances_.size() * sizeof(InstanceData)), outlineInstances_.data());
  glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
  if (f.particles.size() > particleCapacity_) {
    particleCapacity_ = std::max<size_t>(f.particles.size() * 2, 256);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particleCapacity_ * sizeof(ParticleInstance)), nullptr, GL_STREAM_DRAW);
  }
  if (!f.particles.empty())
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(f.particles.size() * sizeof(ParticleInstance)), f.particles.data());

  glBindFramebuffer(GL_FRAMEBUFFER, scene_.fbo);
  glViewport(0, 0, f.width, f.height);
  glDepthMask(GL_TRUE);
  glStencilMask(0xff);
  glClearColor(0, 0, 0, 1);
  glClearStencil(0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

  for (const CameraPass& pass : f.cameras) {
    // 1. Clear as the camera asks.
    GLbitfield clear = 0;
    if (pass.clear == Camera::ClearFlags::Skybox || pass.clear == Camera::ClearFlags::SolidColor) {
      clear |= GL_COLOR_BUFFER_BIT;
      glClearColor(pass.background.r, pass.background.g, pass.background.b, 1);
    }
    if (pass.clear != Camera::ClearFlags::Nothing) clear |= GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
    if (clear) glClear(clear);

    // 2. Opaque meshes; every pixel they cover is marked in the stencil.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    glDisable(GL_BLEND);
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_ALWAYS, 1, 0xff);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    SetLitUniforms(f, pass);
    DrawMeshes(f, pass, RenderPass::Opaque);

    // 3. Sky behind them.
    glDisable(GL_STENCIL_TEST);
    if (pass.clear == Camera::ClearFlags::Skybox && pass.sky) DrawSky(pass);

    // 4. Blended meshes far to near, then particles.
    glEnable(GL_BLEND);
    glEnable(GL_STENCIL_TEST);
    glDepthMask(GL_FALSE);
    glUseProgram(p_.lit);
    DrawMeshes(f, pass, RenderPass::Transparent);
    glDisable(GL_CULL_FACE);
    DrawParticles(f, pass);
    glDepthMask(GL_TRUE);
    glDisable(GL_STENCIL_TEST);

    // 5. Outlines (they read the scene's depth, so before the on-top pass clears it).
    DrawOutlines(f, pass);

    // 6. Meshes whose material sets a stencil comparison: over everything drawn so far,
    //    depth-sorted among themselves only.
    bool onTop = false;
    for (uint32_t b = pass.batchBegin; b < pass.batchEnd && !onTop; ++b) onTop = f.batches[b].pass == RenderPass::OnTop;
    if (onTop) {
      glClear(GL_DEPTH_BUFFER_BIT);
      glEnable(GL_DEPTH_TEST);
      glEnable(GL_CULL_FACE);
      glEnable(GL_STENCIL_TEST);
      glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
      glEnable(GL_BLEND);
      SetLitUniforms(f, pass);
      DrawMeshes(f, pass, RenderPass::OnTop);
      glDisable(GL_STENCIL_TEST);
    }
  }

  // 7. The 2D overlay, then the frame to the window.
  DrawOverlay(f);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, scene_.fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, f.width, f.height, 0, 0, f.width, f.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glBindVertexArray(0);
  drewFrame_ = true;
  if (const GLenum e = glGetError(); e != GL_NO_ERROR) {
    static bool reported = false;
    if (!reported) Log::Error("renderer: OpenGL error ", e, " while drawing");
    reported = true;
  }
}

bool GlBackend::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height, std::string& error) {
  if (!drewFrame_) {
    error = "no frame has been drawn yet";
    return false;
  }
  width = scene_.width;
  height = scene_.height;
  const size_t row = static_cast<size_t>(width) * 4;
  rgba.resize(row * static_cast<size_t>(height));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, scene_.fbo);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // GL rows run bottom-up; pictures top-down. The picture is opaque.
  std::vector<uint8_t> swap(row);
  for (int y = 0; y < height / 2; ++y) {
    uint8_t* a = rgba.data() + static_cast<size_t>(y) * row;
    uint8_t* b = rgba.data() + static_cast<size_t>(height - 1 - y) * row;
    std::memcpy(swap.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, swap.data(), row);
  }
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  return true;
}

}  // namespace

std::unique_ptr<Backend> MakeGlBackend(std::string& error) {
  auto backend = std::make_unique<GlBackend>();
  if (!backend->Init(error)) return nullptr;
  return backend;
}

}  // namespace engine::render_internal
