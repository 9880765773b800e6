/*
 * Loads the services hub template, instantiates it and marks the instance to outlive scene
 * changes, stopping with false at the first step that yields nothing.
 */
#include "game/core/QVBootstrapper.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace game {

bool QVBootstrapper::ExecuteQVManager(engine::Engine& engine) {
  engine::Template* hub = engine.resources().Load<engine::Template>("QVManager");
  if (!hub) {
    engine::Log::Error("no services hub template \"QVManager\" in the content");
    return false;
  }
  engine::Object* instance = engine.Instantiate(*hub);
  if (!instance) return false;
  engine.DontDestroyOnLoad(instance);
  return true;
}

}  // namespace game
