#pragma once
// Content as the checks see it: every file read, built by the engine and written back.
#include "engine/core/Json.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Engine;
}

namespace tools {

// A scene or a template. `built` is the tree the engine made of it, written back with
// fresh ids: a holder node whose children are the file's root objects, with template
// instances expanded and every reference that resolved written as {"ref": id} (those that
// did not are null). Components whose type is unknown are not in it.
struct LoadedTree {
  std::string path;  // resource path ("Maps/House")
  std::string file;  // file, relative to the content folder ("Maps/House.scene.json")
  engine::Json source;
  engine::Json built;
  std::vector<std::string> errors;  // reading and building errors, in the builder's words
};

struct LoadedAsset {
  std::string path;
  std::string file;
  engine::Json source;
  std::vector<std::string> errors;
};

struct Content {
  std::filesystem::path dir;
  std::vector<LoadedTree> scenes;
  std::vector<LoadedTree> templates;
  std::vector<LoadedAsset> assets;

  const LoadedTree* FindScene(std::string_view path) const;
  const LoadedAsset* FindAsset(std::string_view path) const;
};

// Reads and builds everything under the engine's content folder. Building happens under an
// inactive holder, so no component wakes and no game code runs.
Content LoadContent(engine::Engine& engine);

}  // namespace tools
