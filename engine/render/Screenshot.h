#pragma once
// Saves the last frame the renderer drew as a PNG file (drawing one first if it has drawn
// none). A headless run has no pictures and says so.
#include <filesystem>
#include <string>

namespace engine {

struct ScreenshotResult {
  bool ok = false;
  std::string error;  // why not, when !ok
};

// Uses the engine's RenderSystem.
ScreenshotResult SaveScreenshot(const std::filesystem::path& file);

}  // namespace engine
