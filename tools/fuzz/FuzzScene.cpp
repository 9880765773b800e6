// The scene and template reader and builder, over any text. A scene file's objects are each
// built as a template of their own, an object node as one. Oracle: no crash and no sanitizer
// report; a tree that builds without an error writes out and builds again to the same text.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resource.h"
#include "engine/core/SceneBuilder.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

engine::Engine& TheEngine() {
  static engine::Engine* e = [] {
    engine::Log::SetEcho(false);
    return new engine::Engine({.contentDir = HS_CONTENT_DIR});
  }();
  return *e;
}

void BuildAndCompare(engine::Engine& e, const engine::Json& node) {
  std::vector<std::string> errors;
  const engine::Template tree(node);
  engine::Object* root = engine::SceneBuilder::BuildTemplate(e, tree, nullptr, nullptr, errors);
  if (!root) return;
  if (errors.empty()) {
    const engine::Json written = engine::SceneBuilder::Write(*root, false);
    std::vector<std::string> again;
    const engine::Template copy(written);
    engine::Object* rebuilt = engine::SceneBuilder::BuildTemplate(e, copy, nullptr, nullptr, again);
    if (!rebuilt || !again.empty() || engine::SceneBuilder::Write(*rebuilt, false) != written) std::abort();
    e.DestroyImmediate(rebuilt);
  }
  e.DestroyImmediate(root);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Engine& e = TheEngine();
  const auto json = engine::ParseJson(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!json) return 0;
  if (json->is_object() && json->contains("objects") && (*json)["objects"].is_array()) {
    for (const engine::Json& node : (*json)["objects"]) BuildAndCompare(e, node);
  } else {
    BuildAndCompare(e, *json);
  }
  engine::Log::ClearHistory();
  return 0;
}
