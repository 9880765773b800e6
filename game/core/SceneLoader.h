#pragma once
// Loads the map scenes of the list additively beside the main scene and unloads them again.
// Owned by the Game as a plain object; completions arrive on later frames of the main loop.
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Scene;
}

namespace game {

class AssetDictionnary;

class SceneLoader {
public:
  explicit SceneLoader(const AssetDictionnary* dictionnary);

  int GetSceneCount() const { return static_cast<int>(_scenes.size()); }
  // An index outside the list, or a reference that names no scene, is a rejected request:
  // logged, and onComplete(false) is called at once, so the caller can fall back.
  void LoadScene(int id, std::function<void(bool)> onComplete, bool activateOnLoad);
  void LoadScene(const std::string& reference, std::function<void(bool)> onComplete, bool activateOnLoad);
  // Does nothing at all (no callback) when no scene is loaded.
  void UnLoadCurrentScene(std::function<void(bool)> onComplete);

  bool hasLoadedScene() const { return _hasLoadedScene; }
  engine::Scene* currentScene() const { return _currentScene; }

private:
  std::vector<std::string> _scenes;
  engine::Scene* _currentScene = nullptr;
  bool _hasLoadedScene = false;
};

}  // namespace game
