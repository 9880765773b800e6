/*
 * Turns an index of the list into a scene reference, asks the engine to load it and remembers the
 * result for a later unload. Only one scene is remembered, so the current one has to be unloaded
 * before the next is loaded. The load completion writes to this object, which must therefore
 * outlive the request.
 */
#include "game/core/SceneLoader.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/core/AssetDictionnary.h"

namespace game {

SceneLoader::SceneLoader(const AssetDictionnary* dictionnary) {
  if (dictionnary) _scenes = dictionnary->GetReferences();
}

void SceneLoader::LoadScene(int id, std::function<void(bool)> onComplete, bool activateOnLoad) {
  if (id < 0 || id >= GetSceneCount()) {
    engine::Log::Error("SceneLoader: no map scene at index ", id, " (", GetSceneCount(), " in the list)");
    if (onComplete) onComplete(false);
    return;
  }
  LoadScene(_scenes[static_cast<size_t>(id)], std::move(onComplete), activateOnLoad);
}

void SceneLoader::LoadScene(const std::string& reference, std::function<void(bool)> onComplete, bool) {
  // Scenes always come alive as soon as they have loaded; the flag is kept for callers.
  const bool requested = engine::Engine::Get().LoadSceneAsync(
      reference, [this, reference, onComplete](engine::Scene* scene, engine::LoadStatus status) {
        _currentScene = scene;
        _hasLoadedScene = status == engine::LoadStatus::Succeeded;
        if (!_hasLoadedScene) engine::Log::Error("SceneLoader: map scene \"", reference, "\" failed to load");
        if (onComplete) onComplete(_hasLoadedScene);
      });
  // The completion holds its own copy of onComplete, so it can still be called here.
  if (!requested && onComplete) onComplete(false);
}

void SceneLoader::UnLoadCurrentScene(std::function<void(bool)> onComplete) {
  if (!_hasLoadedScene) return;
  // Cleared before the unload finishes, so a second call in the meantime returns at once.
  _hasLoadedScene = false;
  engine::Engine::Get().UnloadSceneAsync(_currentScene, [onComplete](engine::LoadStatus status) {
    if (onComplete) onComplete(status == engine::LoadStatus::Succeeded);
  });
}

}  // namespace game
