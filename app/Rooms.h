#pragma once
// The engine rooms and services stand-ins a run of the game takes part in, and the start
// of the game itself: shared by the app, the benchmarks and the tools.
#include <filesystem>

namespace engine {
class Engine;
class Window;
}  // namespace engine

namespace app {

// Adds every room in the order it takes part in the frame. Without a window the renderer
// and the audio device are the headless ones.
void AddRooms(engine::Engine& engine, const std::filesystem::path& dataDir, engine::Window* window);

// Creates the services hub, then loads the main scene; false (and logged) when either fails.
bool StartGame(engine::Engine& engine);

}  // namespace app
