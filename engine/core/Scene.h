#pragma once
// A scene: an ordered list of root objects. The engine keeps a main (active) scene, any
// number of additive scenes and one persistent scene for objects kept across loads.
#include "engine/core/Handle.h"
#include "engine/core/Json.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Object;
class Engine;

class Scene final : public Handled {
public:
  const std::string& name() const { return name_; }
  bool isPersistent() const { return persistent_; }
  bool isLoaded() const { return loaded_; }
  const std::vector<std::unique_ptr<Object>>& roots() const { return roots_; }
  // Settings block of the scene file ("settings"), read by the rooms that care (lighting).
  const Json& settings() const { return settings_; }

private:
  friend class Engine;
  friend class Object;
  friend class SceneBuilder;
  Scene(std::string name, bool persistent) : name_(std::move(name)), persistent_(persistent) {}

  std::string name_;
  bool persistent_ = false;
  bool loaded_ = false;
  Json settings_;
  std::vector<std::unique_ptr<Object>> roots_;
};

}  // namespace engine
