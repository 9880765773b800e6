#pragma once
// Presentation: the offscreen target that a frame is drawn into (colour, and a
// depth/stencil that other targets may share), copied to the window once the frame is
// whole and read back for screenshots. Drawing offscreen is what lets the last frame be
// read at any time and the outline pass share the frame's depth.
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

  // Sizes the target to the frame; true when it changed (what follows the frame's size
  // must change with it), and the old frame can no longer be read.
  bool Resize(int width, int height);
  const Target& target() const { return target_; }
  GLuint depthStencil() const { return depthStencil_; }

  // The finished frame to the window.
  void Present();
  // The last presented frame, RGBA rows from the top, opaque.
  bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height, std::string& error) const;

private:
  Target target_;
  GLuint depthStencil_ = 0;
  bool presented_ = false;
};

}  // namespace engine::render_internal
