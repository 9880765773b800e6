/*
 * Reads the renderer's pixels back and writes them as a PNG. Every failure ends up as text in the
 * result and in the log, so callers need only check ok.
 */
#include "engine/render/Screenshot.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"

#include <stb_image_write.h>

#include <vector>

namespace engine {

ScreenshotResult SaveScreenshot(const std::filesystem::path& file) {
  ScreenshotResult result;
  Engine* engine = Engine::TryGet();
  RenderSystem* renderer = engine ? engine->GetSystem<RenderSystem>() : nullptr;
  if (!renderer) {
    result.error = "no renderer is running";
  } else {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (renderer->ReadPixels(rgba, w, h, result.error)) {
      // The last argument is the row stride: four bytes per pixel with no padding.
      if (stbi_write_png(file.string().c_str(), w, h, 4, rgba.data(), w * 4) != 0) result.ok = true;
      else result.error = "cannot write " + file.string();
    }
  }
  if (result.ok) Log::Info("screenshot saved to ", file.string());
  else Log::Error("screenshot not saved: ", result.error);
  return result;
}

}  // namespace engine
