#pragma once
// An RGBA8 image: sprites and flags loaded from PNG ("Sprites/I18n/EN"), glyph atlases made
// at run time. Pixels stay on the CPU side; the renderer uploads them when they change.
#include "engine/core/Resource.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Texture final : public Resource {
public:
  Texture(int width, int height, std::vector<uint8_t> rgba);
  // Gives the GPU copy back to the renderer that made it.
  ~Texture() override;
  static std::unique_ptr<Texture> FromPixels(int width, int height, std::vector<uint8_t> rgba);

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  // Replaces a rectangle of pixels (rows of w * 4 bytes); the next draw uploads them.
  void Update(int x, int y, int w, int h, const uint8_t* rgba);
  // Bumped on every change, so the renderer knows when to upload again.
  uint64_t revision() const { return revision_; }

  // Renderer bookkeeping (the GL texture name); 0 until uploaded. The renderer that
  // uploads sets `releaseGpu` to free the name when the texture dies.
  using ReleaseGpu = void (*)(uint32_t gpuName);
  static ReleaseGpu releaseGpu;
  mutable uint32_t gpuName = 0;
  mutable uint64_t gpuRevision = 0;

private:
  int width_;
  int height_;
  std::vector<uint8_t> pixels_;
  uint64_t revision_ = 1;
};

}  // namespace engine
