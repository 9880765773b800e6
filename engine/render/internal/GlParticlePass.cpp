/*
 * Draws particles as instanced quads that the vertex shader turns towards the camera. Init builds
 * one vertex array over a fixed corner buffer and a streamed instance buffer, Upload refills the
 * latter from the frame, and Draw walks one camera's range of batches through it. Init has to come
 * first and Upload before Draw, since Draw reads whatever the instance buffer holds.
 */
#include "engine/render/internal/GlPasses.h"

#include <algorithm>
#include <cstddef>

namespace engine::render_internal {
namespace {

// Per-particle centre and size (location 1) and colour (2), from the particle at `base` bytes.
void PointInstances(size_t base) {
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance), reinterpret_cast<void*>(base + offsetof(ParticleInstance, center)));
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance), reinterpret_cast<void*>(base + offsetof(ParticleInstance, color)));
}

}  // namespace

// A unit quad of corners, plus the per-particle instances.
void ParticlePass::Init() {
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
  glGenBuffers(1, &corners_);
  glBindBuffer(GL_ARRAY_BUFFER, corners_);
  glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glGenBuffers(1, &buffer_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glEnableVertexAttribArray(1);
  glEnableVertexAttribArray(2);
  PointInstances(0);
  // The divisor makes locations 1 and 2 advance once per instance, while the corners at location 0
  // advance per vertex.
  glVertexAttribDivisor(1, 1);
  glVertexAttribDivisor(2, 1);
  glBindVertexArray(0);
}

ParticlePass::~ParticlePass() {
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(1, &corners_);
  glDeleteBuffers(1, &buffer_);
}

void ParticlePass::Upload(const Frame& f) {
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  // Growing to twice the need spares a reallocation on small rises: 100 particles get room for
  // 256, 300 get 600. The buffer keeps its name, so the vertex array still refers to it.
  if (f.particles.size() > capacity_) {
    capacity_ = std::max<size_t>(f.particles.size() * 2, 256);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_ * sizeof(ParticleInstance)), nullptr, GL_STREAM_DRAW);
  }
  if (!f.particles.empty())
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(f.particles.size() * sizeof(ParticleInstance)), f.particles.data());
}

void ParticlePass::Draw(const Frame& f, const CameraPass& pass) {
  if (pass.particleBatchBegin == pass.particleBatchEnd) return;
  const GLuint prog = resources_.programs().particle;
  auto U = [prog](const char* name) { return GlResources::Uniform(prog, name); };
  glUseProgram(prog);
  glUniformMatrix4fv(U("uViewProjection"), 1, GL_FALSE, &pass.viewProjection[0][0]);
  glUniform3fv(U("uRight"), 1, &pass.right[0]);
  glUniform3fv(U("uUp"), 1, &pass.up[0]);
  glUniform1i(U("uTexture"), 0);
  glBindVertexArray(vao_);
  // glVertexAttribPointer records the array buffer bound at the time, so PointInstances needs
  // buffer_ bound here.
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  for (uint32_t b = pass.particleBatchBegin; b < pass.particleBatchEnd; ++b) {
    const ParticleBatch& batch = f.particleBatches[b];
    resources_.BindTexture(batch.texture, 0);
    glUniform1i(U("uSoft"), batch.texture ? 0 : 1);
    // An ES 3.0 draw takes no first-instance argument, so the attribute pointers move to the
    // batch's first particle instead.
    PointInstances(batch.first * sizeof(ParticleInstance));
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(batch.count));
  }
}

}  // namespace engine::render_internal
