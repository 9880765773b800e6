/*
 * Keeps an image's pixels in memory and counts changes through revision_, which tells the renderer
 * when its copy is out of date.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace engine {

Texture::Texture(int width, int height, std::vector<uint8_t> rgba)
    : width_(width), height_(height), pixels_(std::move(rgba)) {
  assert(width_ > 0 && height_ > 0 && "a texture needs a size");
  // Pads short data with zeros and cuts long data, so the buffer is exactly width * height * 4
  // bytes.
  pixels_.resize(static_cast<size_t>(width_) * height_ * 4, 0);
}

Texture::ReleaseGpu Texture::releaseGpu = nullptr;

Texture::~Texture() {
  if (gpuName != 0 && releaseGpu) releaseGpu(gpuName);
}

std::unique_ptr<Texture> Texture::FromPixels(int width, int height, std::vector<uint8_t> rgba) {
  return std::make_unique<Texture>(width, height, std::move(rgba));
}

void Texture::Update(int x, int y, int w, int h, const uint8_t* rgba) {
  const int x0 = std::max(x, 0), y0 = std::max(y, 0);
  const int x1 = std::min(x + w, width_), y1 = std::min(y + h, height_);
  for (int row = y0; row < y1; ++row) {
    // Skips source pixels clipped off the left and top: x -2 starts two pixels in.
    const uint8_t* src = rgba + (static_cast<size_t>(row - y) * w + (x0 - x)) * 4;
    uint8_t* dst = pixels_.data() + (static_cast<size_t>(row) * width_ + x0) * 4;
    std::memcpy(dst, src, static_cast<size_t>(x1 - x0) * 4);
  }
  ++revision_;
}

}  // namespace engine
