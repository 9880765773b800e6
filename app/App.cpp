#include "app/App.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <chrono>
#include <filesystem>
#include <system_error>

namespace app {

int Run(const Options& o) {
  std::error_code ec;
  std::filesystem::create_directories(o.dataDir, ec);
  if (ec) {
    engine::Log::Error("cannot create the data directory ", o.dataDir, ": ", ec.message());
    return 1;
  }
  const uint64_t seed = o.seedGiven ? o.seed
                                    : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  engine::Engine engine({.contentDir = o.contentDir, .seed = seed});
  engine.clock().SetTimeScale(o.timeScale);

  // The virtual clock: fixed frames, as fast as the machine allows.
  const float frame = 1.0f / static_cast<float>(o.fixedFps);
  const float limit = o.seconds > 0 ? o.seconds : (o.quitAfter > 0 ? o.quitAfter : 0);
  const uint64_t frames = limit > 0 ? static_cast<uint64_t>(limit * static_cast<float>(o.fixedFps) + 0.5f) : 0;
  while (!engine.quitRequested() && (frames == 0 || engine.clock().frameCount() < frames)) engine.Tick(frame);
  engine.Shutdown();
  engine::Log::Info("ran ", engine.clock().frameCount(), " frames");
  return 0;
}

}  // namespace app
