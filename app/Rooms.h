#pragma once
// The engine rooms and services stand-ins a run of the game takes part in, and the start
// of the game itself: shared by the app, the benchmarks and the tools.
#include <filesystem>
#include <optional>

namespace engine {
class Engine;
class Window;
}  // namespace engine

namespace app {

// Adds every room in the order it takes part in the frame. Without a window the renderer
// is the headless one; the sound device is a real one when `soundDevice` says so (by
// default with a window only), else the null device.
void AddRooms(engine::Engine& engine, const std::filesystem::path& dataDir, engine::Window* window,
              std::optional<bool> soundDevice = std::nullopt);

// Creates the services hub, then loads the main scene; false (and logged) when either fails.
bool StartGame(engine::Engine& engine);

}  // namespace app
