#include "engine/render/internal/GlPresentation.h"

#include <cstring>

namespace engine::render_internal {

Presentation::~Presentation() {
  DeleteTarget(target_);
  glDeleteRenderbuffers(1, &depthStencil_);
}

bool Presentation::Resize(int width, int height) {
  if (target_.width == width && target_.height == height) return false;
  if (!depthStencil_) glGenRenderbuffers(1, &depthStencil_);
  glBindRenderbuffer(GL_RENDERBUFFER, depthStencil_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
  MakeTarget(target_, width, height, depthStencil_);
  presented_ = false;
  return true;
}

void Presentation::Present() {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, target_.fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, target_.width, target_.height, 0, 0, target_.width, target_.height, GL_COLOR_BUFFER_BIT,
                    GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  presented_ = true;
}

bool Presentation::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height, std::string& error) const {
  if (!presented_) {
    error = "no frame has been drawn yet";
    return false;
  }
  width = target_.width;
  height = target_.height;
  const size_t row = static_cast<size_t>(width) * 4;
  rgba.resize(row * static_cast<size_t>(height));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, target_.fbo);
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

}  // namespace engine::render_internal
