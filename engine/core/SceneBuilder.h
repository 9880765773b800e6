#pragma once
// Builds live object trees from content and copies live trees.
//
// An object node in a scene or template file:
//   {"id": 3, "name": "Door", "active": true, "tag": "Untagged", "layer": "Default",
//    "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//    "components": [{"type": "Door", "id": 4, "enabled": true, "fields": {"_open": {"ref": 9}}}],
//    "children": [ ... ]}
// A template placed as an instance, with field overrides on its objects:
//   {"template": "Kids/Kid0", "id": 5, "name": "Kid", "position": [1, 0, 2],
//    "overrides": [{"path": "Body", "component": "MeshRenderer", "fields": {"color": [1, 0, 0, 1]}}]}
// A scene file is {"settings": {...}, "objects": [nodes]}; a template file is one node.
// Ids are local to the file; a template instance's inner ids are local to the template.
// All objects and fields are in place before any component wakes, so Awake may use every
// reference; components then wake in priority order.
#include "engine/core/Json.h"
#include "engine/core/Math.h"

#include <string>
#include <vector>

namespace engine {

class Engine;
class Object;
class Scene;
class Template;
class SceneFile;

class SceneBuilder {
public:
  static void BuildScene(Engine& engine, const SceneFile& file, Scene& scene, std::vector<std::string>& errors);
  static Object* BuildTemplate(Engine& engine, const Template& tmpl, Scene* scene, Object* parent,
                               std::vector<std::string>& errors, const glm::vec3* position = nullptr,
                               const glm::quat* rotation = nullptr);
  static Object* Copy(Engine& engine, const Object& original, Object* parent, std::vector<std::string>& errors);
  // The node of a live tree; references outside it are written as handles when `handles`.
  static Json Write(const Object& root, bool handles);
};

}  // namespace engine
