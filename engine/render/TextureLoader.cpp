// PNG files as textures: "Sprites/Flag" reads "Sprites/Flag.png".
#include "engine/core/Resources.h"
#include "engine/render/Texture.h"

#include <stb_image.h>

namespace engine {
namespace {

// Asks for four channels whatever the file has, so the buffer is w * h * 4 bytes. The pixels are
// copied because stb_image's buffer must go back through its own free.
std::unique_ptr<Resource> LoadPng(const Resources::LoadRequest& request, std::string& error) {
  int w = 0, h = 0, channels = 0;
  stbi_uc* pixels = stbi_load(request.file.string().c_str(), &w, &h, &channels, 4);
  if (!pixels) {
    error = std::string("not a readable PNG: ") + stbi_failure_reason();
    return nullptr;
  }
  std::vector<uint8_t> rgba(pixels, pixels + static_cast<size_t>(w) * h * 4);
  stbi_image_free(pixels);
  return std::make_unique<Texture>(w, h, std::move(rgba));
}

// Exists for its side effect: initialising it registers the loader.
const bool kRegistered = [] {
  Resources::RegisterLoader<Texture>({".png"}, LoadPng);
  return true;
}();

}  // namespace
}  // namespace engine
