#pragma once
// The shared resource loader of the game and of the services layer: one resource by path,
// a numbered sequence ("Kids/Kid0", "Kids/Kid1" ...) or a whole folder keyed by name.
//
// A component type names a model: a template whose root object carries that component.
// Each model is built once, inactive, under this manager's "Models" object, and the caller
// copies it from there (Engine::Instantiate of the model's object). Any other type is a
// plain resource of the engine's cache (clips, textures, text assets).
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/services/hub/BaseManager.h"

#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace game {

class AResourcesManager : public BaseManager {
public:
  // The tag in front of every line of DebugLog.
  static constexpr const char* kLogTag = "[QV - Ressource Loader] ";

  // The resource (or model) at `path`; nullptr, with one log line, when there is none.
  template <class T> T* Load(std::string_view path);
  // `path` + startIndex, `path` + (startIndex + 1) ... up to the first number with nothing.
  template <class T> std::vector<T*> LoadIterator(std::string_view path, int startIndex);
  // Every resource (or model) directly in the folder, keyed by its own name; a later one of
  // the same name replaces the earlier.
  template <class T> std::map<std::string, T*> LoadDictionary(std::string_view path);

  // A debug line, written only while the configuration switches resource-loading logs on.
  static void DebugLog(std::string_view message);
  // "AudioClip", "Kid": the name printed in the loading summaries.
  template <class T> static std::string ShortTypeName();

  template <class R> static void Reflect(R& r) { BaseManager::Reflect(r); }

protected:
  // The inactive container of this manager's models (made on first use).
  engine::Object* Models();

private:
  template <class T> static constexpr bool kIsModel = std::is_base_of_v<engine::Component, T>;
  template <class T> bool Exists(std::string_view path) const;
  template <class T> T* BuildModel(engine::Template& tmpl);
  static std::string Demangled(const char* name);
  void LogLoaded(std::string_view path, size_t count, const std::string& typeName) const;

  engine::Ref<engine::Object> models_;
};

// --- Implementation ------------------------------------------------------------------------

template <class T> bool AResourcesManager::Exists(std::string_view path) const {
  auto& resources = engine::Engine::Get().resources();
  if constexpr (kIsModel<T>) return resources.Exists<engine::Template>(path);
  else return resources.Exists<T>(path);
}

template <class T> T* AResourcesManager::BuildModel(engine::Template& tmpl) {
  engine::Engine& e = engine::Engine::Get();
  engine::Object* root = e.Instantiate(tmpl, Models());
  if (!root) return nullptr;
  T* model = root->GetComponent<T>();
  if (!model) {
    engine::Log::Error(kLogTag, "\"", tmpl.path(), "\" has no ", ShortTypeName<T>(), " on its root object");
    e.DestroyImmediate(root);
  }
  return model;
}

template <class T> T* AResourcesManager::Load(std::string_view path) {
  auto& resources = engine::Engine::Get().resources();
  if constexpr (kIsModel<T>) {
    engine::Template* tmpl = resources.Load<engine::Template>(path);
    return tmpl ? BuildModel<T>(*tmpl) : nullptr;
  } else {
    return resources.Load<T>(path);
  }
}

template <class T> std::vector<T*> AResourcesManager::LoadIterator(std::string_view path, int startIndex) {
  std::vector<T*> out;
  for (int i = startIndex;; ++i) {
    const std::string numbered = std::string(path) + std::to_string(i);
    if (!Exists<T>(numbered)) break;  // numbering ends at the first gap
    T* item = Load<T>(numbered);
    if (!item) break;  // present but unusable: the sequence ends here too (already logged)
    out.push_back(item);
  }
  LogLoaded(path, out.size(), ShortTypeName<T>());
  return out;
}

template <class T> std::map<std::string, T*> AResourcesManager::LoadDictionary(std::string_view path) {
  std::map<std::string, T*> out;
  auto& resources = engine::Engine::Get().resources();
  auto enter = [&out](const std::string& resourcePath, T* item) {
    const size_t slash = resourcePath.find_last_of('/');
    out[slash == std::string::npos ? resourcePath : resourcePath.substr(slash + 1)] = item;
  };
  if constexpr (kIsModel<T>) {
    for (engine::Template* tmpl : resources.LoadAll<engine::Template>(path))
      if (T* model = BuildModel<T>(*tmpl)) enter(tmpl->path(), model);
  } else {
    for (T* item : resources.LoadAll<T>(path)) enter(item->path(), item);
  }
  LogLoaded(path, out.size(), ShortTypeName<T>());
  return out;
}

template <class T> std::string AResourcesManager::ShortTypeName() {
  if constexpr (requires { T::StaticType(); }) {
    return T::StaticType().name;
  } else {
    std::string name = Demangled(typeid(T).name());
    const size_t colons = name.rfind("::");
    return colons == std::string::npos ? name : name.substr(colons + 2);
  }
}

}  // namespace game
