// Commands that look at scene objects: find, get (an object, a component or a reflected
// field) and screen_point; and the ways every command names an object.
#include "app/automation/AutomationObjects.h"

#include "app/automation/Automation.h"
#include "app/automation/AutomationArgs.h"

#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Reflect.h"
#include "engine/core/SerializeContext.h"
#include "engine/core/TypeInfo.h"

#include <algorithm>
#include <exception>

namespace app {

using engine::Object;

namespace {

std::string IdOf(const engine::Handled& h) {
  return std::to_string(h.handle().index) + ":" + std::to_string(h.handle().generation);
}

// Accepts "index:generation", [index, generation] or {"handle": [index, generation]} (the
// form reflected references take).
std::optional<engine::Handle> ParseId(const Json& v) {
  const Json* pair = &v;
  if (v.is_object() && v.contains("handle")) pair = &v["handle"];
  if (pair->is_array() && pair->size() == 2 && (*pair)[0].is_number_unsigned() && (*pair)[1].is_number_unsigned())
    return engine::Handle{(*pair)[0].get<uint32_t>(), (*pair)[1].get<uint32_t>()};
  if (!v.is_string()) return std::nullopt;
  const std::string& s = v.get_ref<const std::string&>();
  const size_t colon = s.find(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 == s.size()) return std::nullopt;
  try {
    size_t used = 0;
    const unsigned long index = std::stoul(s.substr(0, colon), &used);
    if (used != colon) return std::nullopt;
    const unsigned long generation = std::stoul(s.substr(colon + 1), &used);
    if (used != s.size() - colon - 1) return std::nullopt;
    return engine::Handle{static_cast<uint32_t>(index), static_cast<uint32_t>(generation)};
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

Json Vec3Json(const engine::Vec3& v) { return Json::array({v.x, v.y, v.z}); }

Json Describe(Object& o) {
  Json components = Json::array();
  for (auto& comp : o.components()) components.push_back(comp->type().name);
  return {{"id", IdOf(o)},
          {"path", o.Path()},
          {"scene", o.scene() ? Json(o.scene()->name()) : Json(nullptr)},
          {"name", o.name()},
          {"tag", o.tag()},
          {"layer", o.layer()},
          {"layerName", engine::Layers::Name(o.layer())},
          {"activeSelf", o.activeSelf()},
          {"activeInHierarchy", o.activeInHierarchy()},
          {"position", Vec3Json(o.transform().position())},
          {"rotation", Vec3Json(o.transform().eulerAngles())},
          {"components", std::move(components)}};
}

Json Find(Automation& driver, const Json& c) {
  std::vector<Object*> found;
  std::string error;
  if (!Select(driver.engine(), c, found, error)) return Automation::Error("find: " + error);
  Json objects = Json::array();
  for (Object* o : found) objects.push_back(Describe(*o));
  return {{"count", found.size()}, {"objects", std::move(objects)}};
}

// The component `get` names on `o`, or an error answer.
engine::Component* ComponentNamed(Object& o, const std::string& componentName, Json& error) {
  const engine::TypeInfo* type = engine::TypeRegistry::Find(componentName);
  if (!type || !type->isInstance) {
    error = Automation::Error("get: no component type named \"" + componentName + "\"");
    return nullptr;
  }
  for (auto& candidate : o.components())
    if (type->isInstance(*candidate)) return candidate.get();
  error = Automation::Error("get: " + o.Path() + " has no " + componentName);
  return nullptr;
}

Json Get(Automation& driver, const Json& c) {
  std::string error;
  Object* o = Target(driver.engine(), c, error);
  if (!o) return Automation::Error("get: " + error);
  if (!c.contains("component")) {
    if (c.contains("field")) return Automation::Error("get: a field needs its \"component\"");
    return {{"object", Describe(*o)}};
  }
  std::string componentName, fieldName;
  if (!ReadString(c, "component", componentName, error) || !ReadString(c, "field", fieldName, error))
    return Automation::Error("get: " + error);
  Json missing;
  engine::Component* comp = ComponentNamed(*o, componentName, missing);
  if (!comp) return missing;

  // The component's own type lists the fields of derived classes too.
  const engine::TypeInfo& actual = comp->type();
  engine::WriteContext ctx(engine::WriteContext::External::AsHandle);
  if (fieldName.empty())
    return {{"type", actual.name}, {"enabled", comp->enabled()}, {"fields", engine::WriteFields(actual, *comp, ctx)}};
  const engine::FieldInfo* field = actual.FindField(fieldName);
  if (!field) {
    std::string names;
    for (auto& f : actual.fields) names += (names.empty() ? "" : ", ") + f.name;
    return Automation::Error("get: " + actual.name + " has no field \"" + fieldName + "\" (fields: " + names + ")");
  }
  return {{"type", actual.name}, {"value", field->write(actual.self(comp), ctx)}};
}

Json ScreenPoint(Automation& driver, const Json& c) {
  std::string error;
  Object* o = Target(driver.engine(), c, error);
  if (!o) return Automation::Error("screen_point: " + error);
  const std::optional<ScreenTarget> at = driver.Locate(*o);
  if (!at)
    return Automation::Error("screen_point: " + o->Path() + " has no place on screen (no locator knows it" +
                             (driver.hasLocators() ? ")" : ": this build has neither UI nor camera locators)"));
  return {{"x", at->point.x}, {"y", at->point.y}, {"inFront", at->inFront}, {"onScreen", OnScreen(*at)},
          {"via", at->via}};
}

[[maybe_unused]] const bool registered = Automation::RegisterModule(
    [](Automation& driver) {
      driver.AddCommand("find", Find);
      driver.AddCommand("get", Get);
      driver.AddCommand("screen_point", ScreenPoint);
    },
    0);

}  // namespace

std::vector<Object*> ObjectsAt(engine::Engine& engine, std::string_view path) {
  std::vector<Object*> out;
  const size_t slash = path.find('/');
  const std::string_view root = path.substr(0, slash);
  const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  engine.ForEachRoot([&](Object& r) {
    if (r.name() == root)
      if (Object* o = rest.empty() ? &r : r.Find(rest)) out.push_back(o);
    return true;
  });
  return out;
}

bool Select(engine::Engine& engine, const Json& c, std::vector<Object*>& out, std::string& error) {
  std::string path, name, tag, component;
  bool includeInactive = false;
  if (!ReadString(c, "path", path, error) || !ReadString(c, "name", name, error) ||
      !ReadString(c, "tag", tag, error) || !ReadString(c, "component", component, error) ||
      !ReadBool(c, "includeInactive", includeInactive, error))
    return false;
  const engine::TypeInfo* type = nullptr;
  if (!component.empty()) {
    type = engine::TypeRegistry::Find(component);
    if (!type || type->isAsset || !type->isInstance) {
      error = "no component type named \"" + component + "\"";
      return false;
    }
  }
  auto keep = [&](const Object& o) {
    if (!includeInactive && !o.activeInHierarchy()) return false;
    if (!name.empty() && o.name() != name) return false;
    if (!tag.empty() && o.tag() != tag) return false;
    if (type && std::none_of(o.components().begin(), o.components().end(),
                             [&](auto& comp) { return type->isInstance(*comp); }))
      return false;
    return true;
  };
  if (!path.empty()) {
    for (Object* o : ObjectsAt(engine, path))
      if (keep(*o)) out.push_back(o);
    return true;
  }
  engine.ForEachRoot([&](Object& root) {
    root.VisitDepthFirst(includeInactive, [&](const Object& o) {
      if (keep(o)) out.push_back(const_cast<Object*>(&o));
      return true;
    });
    return true;
  });
  return true;
}

Object* Target(engine::Engine& engine, const Json& c, std::string& error) {
  if (c.contains("id")) {
    const std::optional<engine::Handle> handle = ParseId(c["id"]);
    if (!handle) {
      error = "\"id\" must be an object id such as \"12:1\"";
      return nullptr;
    }
    engine::Handled* target = engine::HandleTable::Resolve(*handle);
    if (auto* o = dynamic_cast<Object*>(target)) return o;
    if (auto* comp = dynamic_cast<engine::Component*>(target)) return &comp->object();
    error = "id " + engine::DumpJson(c["id"]) + " names nothing (destroyed, or never an object)";
    return nullptr;
  }
  std::string path;
  if (!c.contains("path")) error = "needs \"path\" or \"id\" of an object";
  if (!c.contains("path") || !ReadString(c, "path", path, error)) return nullptr;
  const std::vector<Object*> at = ObjectsAt(engine, path);
  if (at.empty()) {
    error = "no object at \"" + path + "\"";
    return nullptr;
  }
  // Where two scenes hold the same path the active one is meant.
  auto active = std::find_if(at.begin(), at.end(), [](Object* o) { return o->activeInHierarchy(); });
  return active != at.end() ? *active : at.front();
}

}  // namespace app
