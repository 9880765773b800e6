#pragma once
// The engine rooms and services stand-ins a run of the game takes part in, and the start
// of the game itself: shared by the app, the benchmarks and the tools.
#include "game/services/sdk/AdNetworkSettings.h"

#include <cstdint>
#include <filesystem>
#include <optional>

namespace engine {
class Engine;
class Window;
}  // namespace engine

namespace app {

// What a run asks of the simulated ad network: its own random draws (from the run's seed,
// so a seeded run fills and fails the same way every time) and the command line's overrides.
struct AdNetworkRun {
  uint64_t seed = 1;
  game::sdk::AdNetworkOverrides overrides;
};

// Adds every room in the order it takes part in the frame. Without a window the renderer
// is the headless one; the sound device is a real one when `soundDevice` says so (by
// default with a window only), else the null device. `shadows` false: the renderer draws
// no shadow map (a low-end device).
void AddRooms(engine::Engine& engine, const std::filesystem::path& dataDir, engine::Window* window,
              std::optional<bool> soundDevice = std::nullopt, const AdNetworkRun& ads = {}, bool shadows = true);

// Creates the services hub, then loads the main scene; false (and logged) when either fails.
bool StartGame(engine::Engine& engine);

}  // namespace app
