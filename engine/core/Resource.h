#pragma once
// A loaded piece of content, owned by the resource cache and shared by its users.
#include "engine/core/Handle.h"
#include "engine/core/Json.h"

#include <string>

namespace engine {

class Resource : public Handled {
public:
  ~Resource() override = default;
  const std::string& path() const { return path_; }

private:
  friend class Resources;
  std::string path_;
};

// An object tree authored as content, built into live objects by the scene builder:
// a template ("<path>.template.json") or a scene ("<path>.scene.json").
class ObjectTree : public Resource {
public:
  explicit ObjectTree(Json tree) : tree_(std::move(tree)) {}
  const Json& tree() const { return tree_; }

private:
  Json tree_;
};

class Template final : public ObjectTree {
public:
  using ObjectTree::ObjectTree;
};

class SceneFile final : public ObjectTree {
public:
  using ObjectTree::ObjectTree;
};

// A text file (translations, tables).
class TextAsset final : public Resource {
public:
  explicit TextAsset(std::string text) : text_(std::move(text)) {}
  const std::string& text() const { return text_; }

private:
  std::string text_;
};

}  // namespace engine
