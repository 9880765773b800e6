#include "engine/render/internal/Frame.h"

namespace engine::render_internal {
namespace {

// Headless: the frame was gathered and counted; there is nothing to draw it on.
class NullBackend final : public Backend {
public:
  void Draw(const Frame&) override {}
  bool ReadPixels(std::vector<uint8_t>&, int&, int&, std::string& error) override {
    error = "a headless run draws no pictures";
    return false;
  }
  bool headless() const override { return true; }
};

}  // namespace

std::unique_ptr<Backend> MakeNullBackend() { return std::make_unique<NullBackend>(); }

}  // namespace engine::render_internal
