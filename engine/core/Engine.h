#pragma once
// The engine: owns the scenes, the clocks, delayed calls, tweens, resources and the rooms
// that take part in the frame, and runs the frame. One engine exists at a time;
// Engine::Get() reaches it from anywhere on the main thread.
#include "engine/core/Clock.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/core/System.h"
#include "engine/core/Tween.h"

#include <cassert>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

enum class LoadStatus { Pending, Succeeded, Failed };

class Engine {
public:
  struct Settings {
    std::filesystem::path contentDir = "content";
    uint64_t seed = 0;
  };
  explicit Engine(Settings settings);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Get();
  static Engine* TryGet();

  Clock& clock() { return clock_; }
  Scheduler& scheduler() { return scheduler_; }
  TweenManager& tweens() { return tweens_; }
  Resources& resources() { return resources_; }

  // --- The frame -------------------------------------------------------------------------
  // Runs one frame that took `realDelta` seconds of real time.
  void Tick(float realDelta);
  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  void SetPaused(bool paused);
  // OnApplicationQuit to every component, then every scene is destroyed.
  void Shutdown();

  // --- Rooms taking part in the frame ------------------------------------------------------
  // A room may join during a frame (a room that adds itself on first use); it takes part
  // from the next hook on.
  template <class T> T& AddSystem(std::unique_ptr<T> system) {
    T& ref = *system;
    systemsByType_[typeid(T)] = system.get();
    systems_.push_back(std::move(system));
    return ref;
  }
  template <class T> T* GetSystem() const {
    auto it = systemsByType_.find(typeid(T));
    return it == systemsByType_.end() ? nullptr : static_cast<T*>(it->second);
  }
  // The first room that is an `I`: a face that a lower room owns and a higher room
  // implements (input asks for the TouchClaimant that the UI is), so arrows point down.
  template <class I> I* FindSystem() const {
    for (const auto& system : systems_)
      if (auto* found = dynamic_cast<I*>(system.get())) return found;
    return nullptr;
  }

  // --- Objects -----------------------------------------------------------------------------
  // A new active object at the root of `scene` (the main scene when null) or under `parent`.
  Object* CreateObject(std::string name, Object* parent = nullptr, Scene* scene = nullptr);
  // At the end of the frame.
  void Destroy(Object* object);
  void Destroy(Component* component);
  void DestroyImmediate(Object* object);
  void DestroyImmediate(Component* component);
  // Moves a root object (and its tree) to the persistent scene.
  void DontDestroyOnLoad(Object* object);

  // Copies a live object tree; references inside the tree point at the copy, references
  // outside it are kept.
  Object* Instantiate(const Object& original, Object* parent = nullptr);
  // Builds a template; nullptr (and a log line) if the template cannot be built.
  Object* Instantiate(const Template& original, Object* parent = nullptr);
  Object* Instantiate(const Template& original, const Vec3& position, const Quat& rotation, Object* parent = nullptr);

  template <class T> T* FindObjectOfType(bool includeInactive = false) const {
    T* found = nullptr;
    ForEachRoot([&](Object& root) {
      found = root.GetComponentInChildren<T>(includeInactive);
      return found == nullptr;
    });
    return found;
  }
  template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    ForEachRoot([&](Object& root) {
      auto part = root.GetComponentsInChildren<T>(includeInactive);
      out.insert(out.end(), part.begin(), part.end());
      return true;
    });
    return out;
  }
  // First object with that name (active only unless asked), searching every loaded scene.
  Object* FindObject(std::string_view name, bool includeInactive = false) const;
  std::vector<Object*> FindObjectsWithTag(std::string_view tag) const;

  // --- Scenes ------------------------------------------------------------------------------
  Scene& mainScene() { return *scenes_.front(); }
  Scene& persistentScene() { return *persistent_; }
  // Loaded scenes in load order: main first; the persistent scene is not among them.
  std::vector<Scene*> loadedScenes() const;
  Scene* FindScene(std::string_view name) const;
  // Replaces the main scene with the scene file at `path` (synchronous; start-up).
  bool LoadMainScene(std::string_view path);
  // Adds the scene at `path` beside the loaded ones; `onDone` runs on a later frame with the
  // scene (null on failure) and the status. A path that names no scene is rejected at once:
  // returns false and `onDone` is never called.
  bool LoadSceneAsync(std::string_view path, std::function<void(Scene*, LoadStatus)> onDone);
  // Unloads an additive scene on a later frame; `onDone` gets the status.
  void UnloadSceneAsync(Scene* scene, std::function<void(LoadStatus)> onDone);
  // Frames a scene load or unload takes before it completes (at least 1, the default). A
  // phone's asset system can take many; tests and slow-load runs play that out.
  void SetSceneOperationFrames(int frames) { sceneOpFrames_ = frames < 1 ? 1 : frames; }
  size_t pendingSceneOperations() const { return sceneOps_.size(); }

  // --- Lifecycle (used by Object and Component) --------------------------------------------
  void OnComponentAttached(Component& component);
  void OnActivationChanged(std::vector<Component*>& components, bool nowActive);
  void OnEnabledChanged(Component& component);
  bool isBuilding() const { return buildDepth_ > 0; }
  // While building a tree, attached components wait; EndBuild wakes them in priority order.
  void BeginBuild() { ++buildDepth_; }
  void EndBuild();

  // Visits the roots of the main scene, the additive scenes, then the persistent scene.
  void ForEachRoot(const std::function<bool(Object&)>& visit) const;

private:
  friend class Object;
  struct SceneOp {
    enum Kind { Load, Unload } kind;
    std::string path;
    Scene* scene;
    uint64_t requestedFrame;
    std::function<void(Scene*, LoadStatus)> onLoaded;
    std::function<void(LoadStatus)> onUnloaded;
  };

  void LoadProjectSettings();
  void RunStarts();
  void MergeIncoming();
  void CompactLists();
  static bool RunsBefore(const Component* a, const Component* b);
  static void MergeSorted(std::vector<Component*>& list, const std::vector<Component*>& added);
  void RunHook(const std::vector<Component*>& list, void (Component::*hook)(), const char* name);
  void WakeAll(const std::vector<Ref<Component>>& pending);
  void Wake(Component& c);
  void RunSceneOps();
  void FlushDestroys();
  void DestroyTree(Object& object);
  void DestroyComponentNow(Component& component);
  void RemoveFromLive(Component& component);
  void UnloadNow(Scene& scene);
  void CallHook(Component& c, void (Component::*hook)(), const char* name);
  std::unique_ptr<Object> Detach(Object& object);

  static Engine* current_;

  Clock clock_;
  Scheduler scheduler_{clock_};
  TweenManager tweens_{clock_};
  Resources resources_;
  std::vector<std::unique_ptr<Scene>> scenes_;  // [0] is the main scene
  std::unique_ptr<Scene> persistent_;
  std::vector<std::unique_ptr<System>> systems_;
  std::unordered_map<std::type_index, System*> systemsByType_;

  // Every list below is in (priority, sequence) order; a destroyed component's entry reads
  // null until the end of the frame.
  std::vector<Component*> live_;      // awoken components
  std::vector<Component*> incoming_;  // awoken since the last merge
  std::vector<Component*> starting_;  // awoken, not started yet (disabled or inactive ones wait here)
  // Only the components whose type overrides the hook: most components have none of them.
  std::vector<Component*> updates_;
  std::vector<Component*> lateUpdates_;
  std::vector<Component*> fixedUpdates_;
  std::vector<Component*> merging_;  // MergeIncoming's scratch, kept so a merge reuses its memory
  std::vector<Ref<Component>> pendingWake_;
  std::vector<Ref<Object>> destroyObjects_;
  std::vector<Ref<Component>> destroyComponents_;
  std::vector<SceneOp> sceneOps_;
  int sceneOpFrames_ = 1;
  uint64_t nextSequence_ = 1;
  int buildDepth_ = 0;
  bool quitRequested_ = false;
  bool shutDown_ = false;
  bool liveDirty_ = false;
  int iterating_ = 0;
};

}  // namespace engine
