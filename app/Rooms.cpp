/*
 * Assembles the engine for a run and starts the game in it. AddRooms hands the systems to the
 * engine, which takes ownership of them; the order of the calls is the order in which they take
 * part in the frame, so moving a line changes behaviour. StartGame needs those systems in place
 * and is called afterwards.
 */
#include "app/Rooms.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiSystem.h"
#include "game/core/QVBootstrapper.h"
#include "game/services/sdk/AdMediation.h"
#include "game/services/sdk/AnalyticsSdk.h"
#include "game/services/sdk/AttributionSdk.h"
#include "game/services/sdk/HeaderBidder.h"

namespace app {

void AddRooms(engine::Engine& engine, const std::filesystem::path& data, engine::Window* window,
              std::optional<bool> soundDevice, const AdNetworkRun& ads, bool shadows) {
  engine.AddSystem(std::make_unique<engine::PreferenceStore>(engine::PreferenceStore::FileIn(data)));
  engine.AddSystem(std::make_unique<engine::HttpClient>());
  engine.AddSystem(std::make_unique<game::sdk::AnalyticsSdk>(data / game::sdk::AnalyticsSdk::kFileName));
  engine.AddSystem(std::make_unique<game::sdk::AttributionSdk>(data / game::sdk::AttributionSdk::kFileName));
  engine.AddSystem(std::make_unique<game::sdk::AdMediation>(ads.seed, ads.overrides));
  // The neighbouring seed gives the bidder a random sequence of its own, still fixed by the run's
  // seed.
  engine.AddSystem(std::make_unique<game::sdk::HeaderBidder>(ads.seed + 1));
  engine.AddSystem(std::make_unique<engine::InputSystem>(engine));
  engine.AddSystem(std::make_unique<engine::PhysicsWorld>());
  engine.AddSystem(std::make_unique<engine::AnimationSystem>(engine));
  // An explicit choice wins; without one, a window decides. So nullopt with a null window gives
  // the null device, while `true` asks for real sound even without a window.
  const bool nullSound = !soundDevice.value_or(window != nullptr);
  engine.AddSystem(std::make_unique<engine::AudioSystem>(engine::AudioSystem::Settings{.forceNullDevice = nullSound}));
  // The UI adds its quads before the renderer draws and clears them.
  engine.AddSystem(std::make_unique<engine::UiSystem>());
  engine.AddSystem(std::make_unique<engine::RenderSystem>(engine::RenderSystem::Settings{.window = window, .shadows = shadows}));
}

bool StartGame(engine::Engine& engine) {
  // The services come before the scene, and a failure here keeps the scene from loading at all.
  if (!game::QVBootstrapper::ExecuteQVManager(engine)) return false;
  if (!engine.LoadMainScene("Scenes/Main")) {
    engine::Log::Error("the main scene \"Scenes/Main\" could not be loaded");
    return false;
  }
  return true;
}

}  // namespace app
