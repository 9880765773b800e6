#pragma once
// How automation commands name scene objects, shared by the families that act on objects
// (find, get, screen_point, press, wait_for): by path from a scene root, by a find-style
// selector, or by object id.
#include "engine/core/Json.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Engine;
class Object;
}  // namespace engine

namespace app {

using engine::Json;

// Every object whose path from its scene root is `path`, in every loaded scene.
std::vector<engine::Object*> ObjectsAt(engine::Engine& engine, std::string_view path);
// The objects a find-style selector names (path, name, tag, component, includeInactive);
// false with `error` set when a member is unusable.
bool Select(engine::Engine& engine, const Json& c, std::vector<engine::Object*>& out, std::string& error);
// The one object a command targets by "id" or "path" (inactive ones included); null with
// `error` set when it names nothing.
engine::Object* Target(engine::Engine& engine, const Json& c, std::string& error);

}  // namespace app
