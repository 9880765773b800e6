/*
 * Loads the content folder into the plain data that the checks work on. LoadContent lists scenes,
 * templates and assets and gives each its own entry. Scenes and templates go through Build, which
 * has the engine make the tree and keeps it as JSON; assets go through ReadAsset, which keeps only
 * the source and the errors. Both start with ReadFile, and failures are gathered in the entry's
 * error list instead of stopping the load.
 */
#include "tools/validate/Content.h"

#include "engine/core/Engine.h"
#include "engine/core/Reflect.h"
#include "engine/core/Resource.h"
#include "engine/core/SceneBuilder.h"

#include <algorithm>

namespace tools {
namespace {

using engine::Json;

// Each failure adds one message and returns nothing, so a caller can return its entry as it is,
// with the source still null.
std::optional<Json> ReadFile(engine::Resources& resources, const std::string& file, std::vector<std::string>& errors) {
  auto full = resources.SafeFile(file);
  std::string error;
  if (!full) {
    errors.push_back("is outside the content folder");
    return std::nullopt;
  }
  auto text = resources.ReadText(*full, error);
  if (!text) {
    errors.push_back(error);
    return std::nullopt;
  }
  auto json = engine::ParseJson(*text, &error);
  if (!json) {
    errors.push_back("is not valid JSON: " + error);
    return std::nullopt;
  }
  if (!json->is_object()) {
    errors.push_back("must hold a JSON object");
    return std::nullopt;
  }
  return json;
}

// The builder names objects by their path from the holder; the holder is named after the
// file's resource path, which the problem already says.
std::string WithoutHolder(const std::string& error, const std::string& path) {
  // With path "Maps/House", an error naming "Maps/House/Desk" comes to name "Desk". The prefix
  // goes only at the start or after a space or quote, so "Old/Maps/House/Desk" stays whole. After
  // an erase the search resumes at the same position, since the text has moved up.
  const std::string prefix = path + "/";
  std::string out = error;
  for (size_t at = out.find(prefix); at != std::string::npos; at = out.find(prefix, at))
    if (at == 0 || out[at - 1] == ' ' || out[at - 1] == '"') out.erase(at, prefix.size());
    else at += prefix.size();
  return out;
}

LoadedTree Build(engine::Engine& engine, const std::string& path, bool scene) {
  LoadedTree tree{path, path + (scene ? ".scene.json" : ".template.json"), nullptr, nullptr, {}};
  auto source = ReadFile(engine.resources(), tree.file, tree.errors);
  if (!source) return tree;
  tree.source = std::move(*source);

  // A scene's list of objects and a template's single root both become children of one holder, so
  // the checks walk either kind the same way.
  Json holder = {{"name", path}, {"active", false}, {"children", Json::array()}};
  if (scene) {
    auto objects = tree.source.find("objects");
    if (objects == tree.source.end() || !objects->is_array()) {
      tree.errors.push_back("a scene file needs an \"objects\" list");
      return tree;
    }
    holder["children"] = *objects;
  } else {
    holder["children"].push_back(tree.source);
  }

  // One scope for the whole file, as when the engine loads it, under an inactive root so
  // that nothing wakes.
  std::vector<std::string> errors;
  engine::Object* root = engine::SceneBuilder::BuildTemplate(engine, engine::Template(std::move(holder)), nullptr,
                                                             nullptr, errors);
  for (auto& e : errors) tree.errors.push_back(WithoutHolder(e, path));
  // A tree can come back along with errors; it is still written out, so other checks can look at
  // what was built. The live objects are then destroyed, as only the JSON is kept.
  if (root) {
    tree.built = engine::SceneBuilder::Write(*root, false);
    engine.DestroyImmediate(root);
  }
  return tree;
}

LoadedAsset ReadAsset(engine::Engine& engine, const std::string& path) {
  LoadedAsset asset{path, path + ".asset.json", nullptr, {}};
  auto source = ReadFile(engine.resources(), asset.file, asset.errors);
  if (!source) return asset;
  asset.source = std::move(*source);
  if (!asset.source["type"].is_string()) {
    asset.errors.push_back("an asset file needs a \"type\"");
    return asset;
  }
  const std::string typeName = asset.source["type"].get<std::string>();
  const engine::TypeInfo* type = engine::TypeRegistry::Find(typeName);
  // A registered type that is not an asset, or cannot be created as one, is reported as unknown
  // too.
  if (!type || !type->isAsset || !type->createAsset) {
    asset.errors.push_back("unknown asset type \"" + typeName + "\"");
    return asset;
  }
  // The same reading the engine does when the asset is first used.
  std::unique_ptr<engine::Asset> made = type->createAsset();
  engine::ReadContext ctx(&engine.resources());
  // Only the errors matter here; the asset itself is dropped on return. A file without "fields"
  // reads as an empty object.
  engine::ReadFields(*type, *made, asset.source.value("fields", Json::object()), ctx, asset.errors, path);
  return asset;
}

}  // namespace

// Returns a pointer into the vector, or null; it holds only while that vector is left unchanged.
const LoadedTree* Content::FindScene(std::string_view path) const {
  auto it = std::find_if(scenes.begin(), scenes.end(), [&](const LoadedTree& t) { return t.path == path; });
  return it == scenes.end() ? nullptr : &*it;
}

const LoadedAsset* Content::FindAsset(std::string_view path) const {
  auto it = std::find_if(assets.begin(), assets.end(), [&](const LoadedAsset& a) { return a.path == path; });
  return it == assets.end() ? nullptr : &*it;
}

// A file that fails still gets its entry, so a check can tell an unreadable file from an absent
// one.
Content LoadContent(engine::Engine& engine) {
  engine::Resources& resources = engine.resources();
  Content content;
  content.dir = resources.contentDir();
  for (auto& path : resources.ListRecursive<engine::SceneFile>("")) content.scenes.push_back(Build(engine, path, true));
  for (auto& path : resources.ListRecursive<engine::Template>("")) content.templates.push_back(Build(engine, path, false));
  for (auto& path : resources.ListRecursive<engine::Asset>("")) content.assets.push_back(ReadAsset(engine, path));
  return content;
}

}  // namespace tools
