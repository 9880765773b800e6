#include "engine/render/internal/GlPasses.h"

#include <algorithm>

namespace engine::render_internal {

OutlinePass::~OutlinePass() {
  for (Target* t : {&mask_, &blurA_, &blurB_}) DeleteTarget(*t);
}

void OutlinePass::Resize(int width, int height, GLuint depthStencil) {
  width_ = width;
  height_ = height;
  depthStencil_ = depthStencil;
  // The depth buffer attached to the mask has been replaced, so the next outline must build the
  // targets again even if the size were the same.
  targetsMade_ = false;
}

// A full-size mask and two quarter-size blur targets: made the first time something is
// outlined at this size, so a game that never outlines never pays for them.
void OutlinePass::MakeTargets() {
  MakeTarget(mask_, width_, height_, depthStencil_);
  // A 1920 by 1080 frame blurs at 480 by 270; a frame under four pixels wide would divide to 0,
  // hence the floor of 1.
  const int qw = std::max(1, width_ / 4), qh = std::max(1, height_ / 4);
  MakeTarget(blurA_, qw, qh, 0);
  MakeTarget(blurB_, qw, qh, 0);
  targetsMade_ = true;
}

void OutlinePass::Draw(const Frame& f, const CameraPass& pass, Presentation& presentation) {
  if (!pass.outlineOn || pass.outlineBegin == pass.outlineEnd) return;
  if (!targetsMade_) MakeTargets();
  presentation.ResolveDepth();
  DrawSilhouettes(f, pass);
  const GLuint blurred = Blur(pass);
  Compose(pass, presentation.drawTarget(), blurred);
}

// Overlay markers ignore what stands in front of them; the others are hidden by it. The
// frame's depth was resolved from several samples a pixel, so a marked surface's own depth
// there differs from the silhouette's by a hair; drawn a little nearer, the silhouette
// covers its own surface whole instead of in stair-step patches.
void OutlinePass::DrawSilhouettes(const Frame& f, const CameraPass& pass) {
  glBindFramebuffer(GL_FRAMEBUFFER, mask_.fbo);
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  const GLuint flat = resources_.programs().flat;
  glUseProgram(flat);
  glUniformMatrix4fv(GlResources::Uniform(flat, "uViewProjection"), 1, GL_FALSE, &pass.viewProjection[0][0]);
  glDisable(GL_STENCIL_TEST);
  glDisable(GL_BLEND);
  glDepthMask(GL_FALSE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1.0f, -8.0f);
  for (uint32_t i = pass.outlineBegin; i < pass.outlineEnd; ++i) {
    const OutlineInstance& o = f.outlines[i];
    if (o.overlay) {
      glDisable(GL_DEPTH_TEST);
    } else {
      glEnable(GL_DEPTH_TEST);
      glDepthFunc(GL_LEQUAL);
    }
    const GpuMesh& mesh = resources_.BindMesh(o.mesh, resources_.outlineInstanceBase() + i);
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr, 1);
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDepthFunc(GL_LESS);
  glDisable(GL_DEPTH_TEST);
}

// At a quarter of the resolution, spreading a little further each time.
GLuint OutlinePass::Blur(const CameraPass& pass) {
  const GLuint blur = resources_.programs().blur;
  glUseProgram(blur);
  glUniform1i(GlResources::Uniform(blur, "uSource"), 0);
  glUniform1f(GlResources::Uniform(blur, "uIntensity"), pass.blurIntensity);
  glBindVertexArray(resources_.emptyVao());
  glViewport(0, 0, blurA_.width, blurA_.height);
  GLuint source = mask_.color;
  Target* dst = &blurA_;
  // At least one round runs, so the result is a quarter-size texture and not the mask itself.
  const int iterations = std::max(1, pass.blurIterations);
  for (int i = 0; i < iterations; ++i) {
    // With a minimum of 0.5 and a spread of 0.25, three rounds reach 0.5, 0.75 and 1 texels; the
    // division turns them into texture coordinates.
    const float spread = pass.blurMinSpread + pass.blurSpread * static_cast<float>(i);
    glUniform2f(GlResources::Uniform(blur, "uOffset"), spread / static_cast<float>(blurA_.width),
                spread / static_cast<float>(blurA_.height));
    glBindFramebuffer(GL_FRAMEBUFFER, dst->fbo);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, source);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    source = dst->color;
    // The targets swap so that a round never reads the texture it writes, which GL leaves
    // undefined. One round ends in blurA_, two in blurB_.
    dst = dst == &blurA_ ? &blurB_ : &blurA_;
  }
  return source;
}

// Glow and fill over the frame.
void OutlinePass::Compose(const CameraPass& pass, const Target& frameTarget, GLuint blurred) {
  glBindFramebuffer(GL_FRAMEBUFFER, frameTarget.fbo);
  glViewport(0, 0, frameTarget.width, frameTarget.height);
  glEnable(GL_BLEND);
  const GLuint outline = resources_.programs().outline;
  glUseProgram(outline);
  glUniform1i(GlResources::Uniform(outline, "uMask"), 0);
  glUniform1i(GlResources::Uniform(outline, "uBlur"), 1);
  glUniform1f(GlResources::Uniform(outline, "uFill"), pass.fillOpacity);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, mask_.color);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, blurred);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glActiveTexture(GL_TEXTURE0);
  // Clearing depth obeys this mask, so the on-top pass could not clear it if writes stayed off.
  glDepthMask(GL_TRUE);
  glEnable(GL_DEPTH_TEST);
}

}  // namespace engine::render_internal
