#pragma once
// Content loaded by resource path ("Kids/Kid0", "Sounds/Effects/Door") from the content
// folder. Each resource type registers the file extensions it is read from and a loader;
// loaded resources are cached for the whole run and shared (they are immutable, except
// content assets, which the game may adjust at run time like any shared data object).
// A path that would leave the content folder is refused.
#include "engine/core/Asset.h"
#include "engine/core/Resource.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

class Resources {
public:
  struct LoadRequest {
    std::string path;               // resource path, as asked
    std::filesystem::path file;     // the file found for it
    Resources& resources;
  };
  // Returns the resource or nullptr with a reason in `error`.
  using Loader = std::function<std::unique_ptr<Resource>(const LoadRequest&, std::string& error)>;

  explicit Resources(std::filesystem::path contentDir);
  ~Resources();

  const std::filesystem::path& contentDir() const { return contentDir_; }

  // Registers how resources of type T are read: the extensions tried in order after the
  // resource path (".template.json", ".wav" ...). Content assets need no loader of their own.
  template <class T> static void RegisterLoader(std::vector<std::string> extensions, Loader loader) {
    RegisterLoader(typeid(T), std::move(extensions), std::move(loader));
  }

  // nullptr (and one log line) when nothing of that type is at the path.
  template <class T> T* Load(std::string_view path) {
    return dynamic_cast<T*>(LoadAny(typeid(T), IsAssetType<T>(), path));
  }
  // Every resource of type T directly in the folder, sorted by path.
  template <class T> std::vector<T*> LoadAll(std::string_view folder) {
    std::vector<T*> out;
    for (auto& path : List(typeid(T), IsAssetType<T>(), folder))
      if (T* r = Load<T>(path)) out.push_back(r);
    return out;
  }
  // True when the path names a file of type T (no load, no log line).
  template <class T> bool Exists(std::string_view path) const {
    return FindFile(typeid(T), IsAssetType<T>(), path).has_value();
  }

  // The file a resource path names, if it is inside the content folder.
  std::optional<std::filesystem::path> SafeFile(std::string_view relative) const;
  std::optional<std::string> ReadText(const std::filesystem::path& file, std::string& error) const;

  // Resource paths (without extension) of every file of the type under the folder, recursive.
  template <class T> std::vector<std::string> ListRecursive(std::string_view folder) const {
    return List(typeid(T), IsAssetType<T>(), folder, true);
  }

private:
  template <class T> static constexpr bool IsAssetType();
  static void RegisterLoader(std::type_index type, std::vector<std::string> extensions, Loader loader);
  Resource* LoadAny(std::type_index type, bool isAsset, std::string_view path);
  std::optional<std::filesystem::path> FindFile(std::type_index type, bool isAsset, std::string_view path) const;
  std::vector<std::string> List(std::type_index type, bool isAsset, std::string_view folder, bool recursive = false) const;

  std::filesystem::path contentDir_;
  std::map<std::pair<std::string, std::type_index>, std::unique_ptr<Resource>> cache_;
};

// A field that names a resource by path; the reader resolves it once, at load time.
template <class T> class ResourceRef {
public:
  ResourceRef() = default;
  ResourceRef(std::string path, T* resource) : path_(std::move(path)), resource_(resource) {}
  const std::string& path() const { return path_; }
  T* get() const { return resource_; }
  T* operator->() const { return resource_; }
  explicit operator bool() const { return resource_ != nullptr; }

private:
  std::string path_;
  T* resource_ = nullptr;
};

using TemplateRef = ResourceRef<Template>;

}  // namespace engine

template <class T> constexpr bool engine::Resources::IsAssetType() { return std::is_base_of_v<Asset, T>; }
