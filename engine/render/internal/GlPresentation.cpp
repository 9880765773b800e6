/*
 * Keeps the offscreen image of a frame and moves it between framebuffers by blits. Resize picks a
 * sample count and allocates the storage; drawing then goes to the multisampled target or straight
 * to the single-sampled one, depending on samples_. Present resolves the colour if needed, copies
 * it to the window and sets presented_, which ReadPixels requires and Resize clears.
 */
#include "engine/render/internal/GlPresentation.h"

#include "engine/core/Log.h"
#include "engine/render/internal/Multisampling.h"

#include <array>
#include <cstring>

namespace engine::render_internal {
namespace {

// The sample counts the context gives one renderbuffer format, largest first.
int SampleCountsOf(GLenum format, std::array<GLint, 16>& counts) {
  GLint n = 0;
  glGetInternalformativ(GL_RENDERBUFFER, format, GL_NUM_SAMPLE_COUNTS, 1, &n);
  // GL may offer more counts than the array holds; the clamp keeps both the query and the returned
  // length within it.
  n = std::min<GLint>(n, static_cast<GLint>(counts.size()));
  if (n > 0) glGetInternalformativ(GL_RENDERBUFFER, format, GL_SAMPLES, n, counts.data());
  return n;
}

}  // namespace

Presentation::~Presentation() {
  DeleteMultisampled();
  DeleteTarget(resolved_);
  glDeleteRenderbuffers(1, &depthStencil_);
}

// The largest count up to `wanted` that both the colour and the depth/stencil format take.
int Presentation::OfferedSampleCount(int wanted) const {
  // Keeps the counts found in both lists, in the colour list's falling order: colour 8, 4, 2 and
  // depth 4, 2 leave 4, 2. With no common count the span passed on is empty.
  std::array<GLint, 16> color{}, depth{};
  const int colorCount = SampleCountsOf(GL_RGBA8, color);
  const int depthCount = SampleCountsOf(GL_DEPTH24_STENCIL8, depth);
  std::array<int, 16> both{};
  size_t n = 0;
  for (int i = 0; i < colorCount; ++i)
    for (int j = 0; j < depthCount; ++j)
      if (color[static_cast<size_t>(i)] == depth[static_cast<size_t>(j)]) both[n++] = color[static_cast<size_t>(i)];
  return ChooseSampleCount(wanted, std::span<const int>(both.data(), n));
}

bool Presentation::Resize(int width, int height, int samplesWanted) {
  if (resolved_.width == width && resolved_.height == height && samplesWanted_ == samplesWanted) return false;
  // The context is asked again just when the wanted count changes, not on a change of size. So
  // when MakeMultisampled falls back to one sample, that choice holds through later resizes until
  // another count is wanted. samplesWanted_ starts at -1 so that a first call with a real count
  // gets here.
  if (samplesWanted_ != samplesWanted) {
    samples_ = OfferedSampleCount(samplesWanted);
    if (const std::string note = SampleCountNote(samplesWanted, samples_); !note.empty()) Log::Warning(note);
    else if (samples_ > 1) Log::Info("renderer: drawing with ", samples_, "x multisampling");
    samplesWanted_ = samplesWanted;
  }
  if (!depthStencil_) glGenRenderbuffers(1, &depthStencil_);
  glBindRenderbuffer(GL_RENDERBUFFER, depthStencil_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
  MakeTarget(resolved_, width, height, depthStencil_);
  if (samples_ > 1) MakeMultisampled(width, height);
  else DeleteMultisampled();
  // The new storage has undefined contents, so ReadPixels must refuse until the next Present.
  presented_ = false;
  return true;
}

void Presentation::MakeMultisampled(int width, int height) {
  if (!multisampled_.fbo) glGenFramebuffers(1, &multisampled_.fbo);
  if (!msColor_) glGenRenderbuffers(1, &msColor_);
  if (!msDepthStencil_) glGenRenderbuffers(1, &msDepthStencil_);
  multisampled_.width = width;
  multisampled_.height = height;
  glBindRenderbuffer(GL_RENDERBUFFER, msColor_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, msDepthStencil_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH24_STENCIL8, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, multisampled_.fbo);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msColor_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, msDepthStencil_);
  // On failure samples_ has to become 1 as well, because drawTarget, ResolveDepth and Present
  // choose their path by it and would otherwise use the deleted framebuffer.
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    Log::Warning("renderer: the ", samples_, "x multisampled target ", width, "x", height,
                 " is incomplete; drawing without multisampling");
    samples_ = 1;
    DeleteMultisampled();
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Presentation::DeleteMultisampled() {
  glDeleteFramebuffers(1, &multisampled_.fbo);
  glDeleteRenderbuffers(1, &msColor_);
  glDeleteRenderbuffers(1, &msDepthStencil_);
  multisampled_ = {};
  msColor_ = msDepthStencil_ = 0;
}

void Presentation::ResolveDepth() {
  if (samples_ <= 1) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, multisampled_.fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved_.fbo);
  glBlitFramebuffer(0, 0, resolved_.width, resolved_.height, 0, 0, resolved_.width, resolved_.height,
                    GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT, GL_NEAREST);
  // The blit split the read and draw bindings; this puts both back on the samples so the caller
  // can go on drawing.
  glBindFramebuffer(GL_FRAMEBUFFER, multisampled_.fbo);
}

void Presentation::Present() {
  const int w = resolved_.width, h = resolved_.height;
  // The samples go through resolved_ rather than straight to the window, because ReadPixels reads
  // that target later. The invalidation must follow the blit, and after it the multisampled
  // colour, depth and stencil are undefined, so a ResolveDepth has to come before Present.
  if (samples_ > 1) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, multisampled_.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved_.fbo);
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // The samples are spent: a phone's tiled GPU need not write them back to memory.
    const GLenum spent[] = {GL_COLOR_ATTACHMENT0, GL_DEPTH_STENCIL_ATTACHMENT};
    glInvalidateFramebuffer(GL_READ_FRAMEBUFFER, 2, spent);
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved_.fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  presented_ = true;
}

bool Presentation::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height, std::string& error) const {
  // On this path the picture and its size are left untouched; just the error is set.
  if (!presented_) {
    error = "no frame has been drawn yet";
    return false;
  }
  width = resolved_.width;
  height = resolved_.height;
  const size_t row = static_cast<size_t>(width) * 4;
  rgba.resize(row * static_cast<size_t>(height));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved_.fbo);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // GL rows run bottom-up; pictures top-down. The picture is opaque.
  std::vector<uint8_t> swap(row);
  // Rows swap in pairs from the outside in. With a height of 5, rows 0 and 4 then 1 and 3 change
  // places, and the middle row stays.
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

}  // namespace engine::render_internal
