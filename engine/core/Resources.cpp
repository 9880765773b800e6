/*
 * Finds the file for a resource path and type under the content folder, loads it and keeps the
 * result. LoadAny tries the cache, then asks FindFile for the first extension that exists, then
 * runs LoadAsset or the type's registered loader, and stores the outcome. The loader table is
 * shared by the whole process, while each Resources has its own cache and folder. FindFile and
 * List pass the names they are given through SafeFile, which keeps lookups inside that folder.
 */
#include "engine/core/Resources.h"

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace engine {
namespace fs = std::filesystem;

namespace {
struct LoaderEntry {
  std::vector<std::string> extensions;
  Resources::Loader loader;
};
// A function-local static, so the table exists as soon as anyone asks for it. Loaders are
// registered from static initialisers, whose order across source files is not fixed.
std::map<std::type_index, LoaderEntry>& Loaders() {
  static std::map<std::type_index, LoaderEntry> loaders;
  return loaders;
}
// All asset types share this extension; which type a file holds is known only from its "type"
// entry.
const std::vector<std::string> kAssetExtensions{".asset.json"};

std::unique_ptr<Resource> LoadTree(const Resources::LoadRequest& req, std::string& error, bool scene) {
  auto text = req.resources.ReadText(req.file, error);
  if (!text) return nullptr;
  auto json = ParseJson(*text, &error);
  if (!json) return nullptr;
  if (!json->is_object()) {
    error = "an object tree file must hold a JSON object";
    return nullptr;
  }
  if (scene) return std::make_unique<SceneFile>(std::move(*json));
  return std::make_unique<Template>(std::move(*json));
}

// The built-in resource types.
const bool kBuiltins = [] {
  Resources::RegisterLoader<Template>({".template.json"}, [](const Resources::LoadRequest& r, std::string& e) {
    return LoadTree(r, e, false);
  });
  Resources::RegisterLoader<SceneFile>({".scene.json"}, [](const Resources::LoadRequest& r, std::string& e) {
    return LoadTree(r, e, true);
  });
  // The order counts: if both a .json and a .txt file exist for a path, the .json one is loaded.
  Resources::RegisterLoader<TextAsset>({".json", ".txt"}, [](const Resources::LoadRequest& r, std::string& e)
                                                              -> std::unique_ptr<Resource> {
    auto text = r.resources.ReadText(r.file, e);
    if (!text) return nullptr;
    return std::make_unique<TextAsset>(std::move(*text));
  });
  return true;
}();

std::unique_ptr<Resource> LoadAsset(const Resources::LoadRequest& req, std::string& error) {
  auto text = req.resources.ReadText(req.file, error);
  if (!text) return nullptr;
  auto json = ParseJson(*text, &error);
  if (!json) return nullptr;
  // The object test must come first, because looking up a key on a JSON array or number throws. On
  // an object, a missing "type" gives null, which is not a string.
  if (!json->is_object() || !(*json)["type"].is_string()) {
    error = "an asset file needs a \"type\"";
    return nullptr;
  }
  const std::string typeName = (*json)["type"].get<std::string>();
  const TypeInfo* type = TypeRegistry::Find(typeName);
  if (!type || !type->isAsset || !type->createAsset) {
    error = "unknown asset type \"" + typeName + "\"";
    return nullptr;
  }
  std::unique_ptr<Asset> asset = type->createAsset();
  ReadContext ctx(&req.resources);
  std::vector<std::string> errors;
  // Field errors are logged but do not fail the load: the asset is returned with the fields that
  // could be read, and the others keep their defaults.
  ReadFields(*type, *asset, json->value("fields", Json::object()), ctx, errors, req.path);
  for (auto& e : errors) Log::Error("asset: ", e);
  return asset;
}
}  // namespace

Resources::Resources(fs::path contentDir) : contentDir_(std::move(contentDir)) {
  (void)kBuiltins;
  std::error_code ec;
  // SafeFile compares this folder with resolved paths, so it has to be resolved in the same way.
  // If that fails, the folder stays as it was given.
  fs::path canonical = fs::weakly_canonical(fs::absolute(contentDir_), ec);
  if (!ec) contentDir_ = canonical;
}

Resources::~Resources() = default;

void Resources::RegisterLoader(std::type_index type, std::vector<std::string> extensions, Loader loader) {
  // Registering a type again replaces its extensions and loader.
  Loaders()[type] = {std::move(extensions), std::move(loader)};
}

std::optional<fs::path> Resources::SafeFile(std::string_view relative) const {
  if (relative.empty()) return std::nullopt;
  const fs::path rel(relative);
  if (rel.is_absolute() || rel.has_root_name()) return std::nullopt;
  // Any ".." is refused, even one that would stay inside, such as "Kids/../Sounds".
  for (auto& part : rel)
    if (part == "..") return std::nullopt;
  std::error_code ec;
  // The weak form accepts a path whose last parts do not exist, which FindFile needs when it
  // probes one extension after another.
  const fs::path full = fs::weakly_canonical(contentDir_ / rel, ec);
  if (ec) return std::nullopt;
  // Symbolic links inside content may not lead out of it either.
  auto [end, _] = std::mismatch(contentDir_.begin(), contentDir_.end(), full.begin(), full.end());
  // The comparison goes part by part, so a neighbour such as /data/content2 does not count as
  // lying inside /data/content.
  if (end != contentDir_.end()) return std::nullopt;
  return full;
}

std::optional<std::string> Resources::ReadText(const fs::path& file, std::string& error) const {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot read " + file.string();
    return std::nullopt;
  }
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

std::optional<fs::path> Resources::FindFile(std::type_index type, bool isAsset, std::string_view path) const {
  const std::vector<std::string>* extensions = &kAssetExtensions;
  if (!isAsset) {
    auto it = Loaders().find(type);
    if (it == Loaders().end()) return std::nullopt;
    extensions = &it->second.extensions;
  }
  for (auto& ext : *extensions) {
    auto file = SafeFile(std::string(path) + ext);
    std::error_code ec;
    if (file && fs::is_regular_file(*file, ec)) return file;
  }
  return std::nullopt;
}

Resource* Resources::LoadAny(std::type_index type, bool isAsset, std::string_view path) {
  // Assets are all keyed under Asset, so one file gives one shared object whatever asset type the
  // caller asks for; the dynamic_cast in Load then returns null if the type does not fit.
  const auto key = std::make_pair(std::string(path), isAsset ? std::type_index(typeid(Asset)) : type);
  if (auto it = cache_.find(key); it != cache_.end()) return it->second.get();

  auto file = FindFile(type, isAsset, path);
  if (!file) {
    Log::Warning("resource \"", path, "\" not found");
    return nullptr;
  }
  std::string error;
  LoadRequest request{std::string(path), *file, *this};
  // at() finds an entry here, because FindFile has already returned nothing for a type without a
  // loader.
  std::unique_ptr<Resource> loaded = isAsset ? LoadAsset(request, error) : Loaders().at(type).loader(request, error);
  if (!loaded) {
    Log::Error("resource \"", path, "\": ", error);
    return nullptr;
  }
  // Set after the loader has returned, so path() is still empty while a loader runs; loaders use
  // the request's path instead. Failed loads are not cached, and the next call tries again.
  loaded->path_ = std::string(path);
  Resource* ref = loaded.get();
  cache_.emplace(key, std::move(loaded));
  return ref;
}

std::vector<std::string> Resources::List(std::type_index type, bool isAsset, std::string_view folder,
                                         bool recursive) const {
  std::vector<std::string> out;
  const std::vector<std::string>* extensions = &kAssetExtensions;
  if (!isAsset) {
    auto it = Loaders().find(type);
    if (it == Loaders().end()) return out;
    extensions = &it->second.extensions;
  }
  auto dir = folder.empty() ? std::optional<fs::path>(contentDir_) : SafeFile(folder);
  std::error_code ec;
  if (!dir || !fs::is_directory(*dir, ec)) return out;
  auto consider = [&](const fs::directory_entry& entry) {
    if (!entry.is_regular_file()) return;
    const std::string name = entry.path().filename().string();
    for (auto& ext : *extensions) {
      // The strict comparison skips a file whose whole name is the extension.
      if (name.size() > ext.size() && name.compare(name.size() - ext.size(), ext.size(), ext) == 0) {
        const fs::path rel = fs::relative(entry.path(), contentDir_, ec);
        std::string p = rel.generic_string();
        // For templates, "Kids/Kid0.template.json" becomes "Kids/Kid0", the form that Load takes.
        out.push_back(p.substr(0, p.size() - ext.size()));
        return;
      }
    }
  };
  if (recursive) {
    for (auto& entry : fs::recursive_directory_iterator(*dir, ec)) consider(entry);
  } else {
    for (auto& entry : fs::directory_iterator(*dir, ec)) consider(entry);
  }
  // Directory order is unspecified, so sorting makes the result repeatable. It also brings
  // together equal paths, which arise when a name exists with two of the type's extensions.
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

}  // namespace engine
