#pragma once
// Presentation: the offscreen target that a frame is drawn into, copied to the window once
// the frame is whole and read back for screenshots. Drawing offscreen is what lets the last
// frame be read at any time and the outline pass share the frame's depth.
//
// With multisampling the frame is drawn into a multisampled colour and depth/stencil and
// resolved by a blit into the single-sampled target, which the window copy and the
// screenshots read; thin rails and casings then keep a steady edge as the camera moves.
// The single-sampled depth/stencil is what other targets share (the outline's mask): it
// holds the frame's depth once ResolveDepth has copied it out of the samples.
#include "engine/render/internal/GlResources.h"

#include <GLES3/gl3.h>

#include <cstdint>
#include <string>
#include <vector>

namespace engine::render_internal {

class Presentation {
public:
  Presentation() = default;
  Presentation(const Presentation&) = delete;
  Presentation& operator=(const Presentation&) = delete;
  ~Presentation();

  // Sizes the targets to the frame, with `samplesWanted` samples per pixel where the context
  // offers them; true when anything changed (what follows the frame's size or depth must
  // change with it), and the old frame can no longer be read.
  bool Resize(int width, int height, int samplesWanted);
  // Where the frame is drawn (the multisampled target when there is one).
  const Target& drawTarget() const { return samples_ > 1 ? multisampled_ : resolved_; }
  int samples() const { return samples_; }
  // The single-sampled depth/stencil that other targets may share.
  GLuint depthStencil() const { return depthStencil_; }

  // Copies the depth and stencil drawn so far into depthStencil() (already there without
  // multisampling); the draw target stays bound.
  void ResolveDepth();
  // The finished frame to the window.
  void Present();
  // The last presented frame, RGBA rows from the top, opaque.
  bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height, std::string& error) const;

private:
  int OfferedSampleCount(int wanted) const;
  void MakeMultisampled(int width, int height);
  void DeleteMultisampled();

  Target resolved_;
  GLuint depthStencil_ = 0;
  // The multisampled target: its fbo with renderbuffer colour and depth/stencil (no texture).
  Target multisampled_;
  GLuint msColor_ = 0, msDepthStencil_ = 0;
  int samples_ = 1, samplesWanted_ = -1;
  bool presented_ = false;
};

}  // namespace engine::render_internal
