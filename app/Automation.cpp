#include "app/Automation.h"

#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/input/TouchEvent.h"
#include "engine/platform/Screen.h"
#include "engine/serialize/Context.h"
#include "engine/serialize/Reflect.h"
#include "engine/serialize/TypeInfo.h"

#include <algorithm>
#include <cassert>
#include <cctype>
#include <cmath>
#include <exception>
#include <istream>
#include <ostream>

namespace app {
namespace {

using engine::Object;
using engine::Vec2;

struct RegisteredModule {
  Automation::Module install;
  int order;
};
std::vector<RegisteredModule>& Modules() {
  static std::vector<RegisteredModule> modules;
  return modules;
}

// Queries the game registers later; until then they answer "not available".
constexpr const char* kReservedQueries[] = {"state", "prefs", "events"};

bool IsReserved(std::string_view name) {
  return std::find(std::begin(kReservedQueries), std::end(kReservedQueries), name) != std::end(kReservedQueries);
}

// A number member: absent leaves `out` alone; present but not a finite number is an error.
bool ReadNumber(const Json& c, const char* name, double& out, std::string& error) {
  if (!c.contains(name)) return true;
  const Json& v = c[name];
  if (!v.is_number() || !std::isfinite(v.get<double>())) {
    error = std::string("\"") + name + "\" must be a number";
    return false;
  }
  out = v.get<double>();
  return true;
}

// A whole number >= 0 (JSON readers tell unsigned from signed; both are fine here).
std::optional<uint64_t> Count(const Json& v) {
  if (v.is_number_unsigned()) return v.get<uint64_t>();
  if (v.is_number_integer() && v.get<int64_t>() >= 0) return static_cast<uint64_t>(v.get<int64_t>());
  return std::nullopt;
}

bool ReadBool(const Json& c, const char* name, bool& out, std::string& error) {
  if (!c.contains(name)) return true;
  if (!c[name].is_boolean()) {
    error = std::string("\"") + name + "\" must be true or false";
    return false;
  }
  out = c[name].get<bool>();
  return true;
}

bool ReadString(const Json& c, const char* name, std::string& out, std::string& error) {
  if (!c.contains(name)) return true;
  if (!c[name].is_string() || c[name].get_ref<const std::string&>().empty()) {
    error = std::string("\"") + name + "\" must be a non-empty string";
    return false;
  }
  out = c[name].get<std::string>();
  return true;
}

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

// Every object whose path from its scene root is `path`, in every loaded scene.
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

const char* LevelName(engine::LogLevel level) {
  switch (level) {
    case engine::LogLevel::Info: return "info";
    case engine::LogLevel::Warning: return "warning";
    case engine::LogLevel::Error: return "error";
  }
  return "info";
}

// Adds the members of `from` to `into` (a named object: iterating a temporary's items dangles).
void Merge(Json& into, const Json& from) {
  for (auto& [key, value] : from.items()) into[key] = value;
}

// Clock values are floats; six decimals keep 0.05 from reading 0.05000000447034836.
double Seconds(float value) { return std::round(static_cast<double>(value) * 1e6) / 1e6; }

Json Vec3Json(const engine::Vec3& v) { return Json::array({v.x, v.y, v.z}); }

// Members of `want` all present in `have` with equal values.
bool Matches(const Json& have, const Json& want) {
  if (!have.is_object()) return false;
  for (auto& [key, value] : want.items()) {
    if (!have.contains(key)) return false;
    const Json& h = have[key];
    // 2 and 2.0 are the same to a tester.
    if (h.is_number() && value.is_number()) {
      if (h.get<double>() != value.get<double>()) return false;
    } else if (h != value) {
      return false;
    }
  }
  return true;
}

}  // namespace

Automation::Automation(AutomationHost& host) : host_(host) {
  commands_ = {
      {"advance", &Automation::Advance},     {"wait_for", &Automation::WaitFor},
      {"tap", &Automation::Tap},             {"drag", &Automation::Drag},
      {"press", &Automation::Press},         {"find", &Automation::Find},
      {"get", &Automation::Get},             {"screen_point", &Automation::ScreenPoint},
      {"clock", &Automation::Clock},         {"log", &Automation::LogLines},
      {"screenshot", &Automation::Screenshot}, {"quit", &Automation::Quit},
  };
  logSeen_ = engine::Log::History().size();
  for (const RegisteredModule& module : Modules()) module.install(*this);
}

bool Automation::RegisterModule(Module module, int order) {
  auto& modules = Modules();
  // Files register in no fixed order at start-up; the order number decides.
  auto at = std::upper_bound(modules.begin(), modules.end(), order,
                             [](int o, const RegisteredModule& m) { return o < m.order; });
  modules.insert(at, {module, order});
  return true;
}

void Automation::AddQuery(const std::string& name, Query query) {
  assert(!commands_.contains(name) && "a query may not replace a built-in command");
  assert(!queries_.contains(name) && "query registered twice");
  assert(query && "empty query");
  queries_[name] = std::move(query);
}

void Automation::AddLocator(Locator locator) { locators_.push_back(std::move(locator)); }

Json Automation::Error(std::string message) { return Json{{"ok", false}, {"error", std::move(message)}}; }

// --- Protocol -----------------------------------------------------------------------------

bool Automation::Run(std::istream& in, std::ostream& out) {
  std::string line;
  while (!quitting_ && std::getline(in, line)) {
    if (auto answer = HandleLine(line)) out << *answer << '\n' << std::flush;
  }
  return quitting_;
}

std::optional<std::string> Automation::HandleLine(std::string_view line) {
  while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.remove_suffix(1);
  while (!line.empty() && std::isspace(static_cast<unsigned char>(line.front()))) line.remove_prefix(1);
  if (line.empty()) return std::nullopt;
  Json command;
  try {
    command = Json::parse(line);
  } catch (const Json::parse_error& e) {
    // What the parser says, without its "[json.exception.parse_error.101] " prefix.
    std::string what = e.what();
    if (const size_t end = what.find("] "); end != std::string::npos) what.erase(0, end + 2);
    return engine::DumpJson(Error("malformed JSON: " + what));
  }
  return engine::DumpJson(Execute(command));
}

Json Automation::Execute(const Json& command) {
  TrackLog();
  if (!command.is_object()) return Error("a command is a JSON object such as {\"cmd\":\"advance\",\"frames\":1}");
  if (!command.contains("cmd") || !command["cmd"].is_string()) return Error("missing \"cmd\" (a string)");
  const std::string& name = command["cmd"].get_ref<const std::string&>();

  Json members;
  try {
    if (auto it = commands_.find(name); it != commands_.end()) {
      members = (this->*(it->second))(command);
    } else if (auto q = queries_.find(name); q != queries_.end()) {
      members = q->second(command);
      if (name == "state" && members.is_object() && !members.contains("timeScale") && !members.contains("ok"))
        members["timeScale"] = Seconds(host_.engine().clock().timeScale());
    } else if (IsReserved(name)) {
      return Error(name + " is not available: the game has not registered it in this build");
    } else {
      return Error("unknown command \"" + name + "\"");
    }
  } catch (const std::exception& e) {
    // A query or field writer that throws must not end the run.
    return Error(name + " failed: " + e.what());
  }
  if (members.is_object() && members.contains("ok") && members["ok"] == false) return members;
  Json answer = {{"ok", true}};
  if (members.is_object()) {
    for (auto& [key, value] : members.items())
      if (key != "ok") answer[key] = value;
  } else if (!members.is_null()) {
    answer["value"] = members;
  }
  return answer;
}

// --- Time -----------------------------------------------------------------------------------

void Automation::Frame() {
  host_.TickFrame();
  TrackLog();
}

uint64_t Automation::FramesFor(double seconds) const {
  if (seconds <= 0) return 0;
  const double frames = std::ceil(seconds / host_.frameSeconds() - 1e-6);
  return std::max<uint64_t>(1, static_cast<uint64_t>(frames));
}

uint64_t Automation::MaxFrames() const { return FramesFor(kMaxCommandSeconds); }

Json Automation::ClockMembers() const {
  const engine::Clock& clock = host_.engine().clock();
  return {{"time", Seconds(clock.time())},
          {"unscaledTime", Seconds(clock.unscaledTime())},
          {"frame", clock.frameCount()},
          {"timeScale", Seconds(clock.timeScale())}};
}

Json Automation::Clock(const Json&) {
  Json out = ClockMembers();
  out["frameSeconds"] = Seconds(host_.frameSeconds());
  return out;
}

Json Automation::Advance(const Json& c) {
  std::string error;
  uint64_t frames = 0;
  if (c.contains("frames") && c.contains("seconds")) return Error("advance takes seconds or frames, not both");
  if (c.contains("frames")) {
    const std::optional<uint64_t> n = Count(c["frames"]);
    if (!n) return Error("\"frames\" must be a whole number >= 0");
    frames = *n;
  } else if (c.contains("seconds")) {
    double seconds = 0;
    if (!ReadNumber(c, "seconds", seconds, error)) return Error(error);
    if (seconds < 0) return Error("\"seconds\" must be >= 0");
    if (seconds > kMaxCommandSeconds) return Error("advance runs at most 3600 s per command");
    frames = FramesFor(seconds);
  } else {
    return Error("advance needs \"seconds\" or \"frames\"");
  }
  if (frames > MaxFrames()) return Error("advance runs at most " + std::to_string(MaxFrames()) + " frames per command");

  uint64_t ran = 0;
  engine::Engine& engine = host_.engine();
  while (ran < frames && !engine.quitRequested()) {
    Frame();
    ++ran;
  }
  Json out = {{"frames", ran}};
  Merge(out, ClockMembers());
  if (engine.quitRequested()) out["quitRequested"] = true;
  return out;
}

Json Automation::WaitFor(const Json& c) {
  double timeout = kDefaultWaitSeconds;
  std::string error;
  if (!ReadNumber(c, "timeout", timeout, error)) return Error(error);
  if (timeout < 0 || timeout > kMaxCommandSeconds) return Error("\"timeout\" must lie between 0 and 3600 s");

  // A log condition looks at lines written from now on unless the client says since when.
  Json condition = c;
  if (c.contains("log") && !c.contains("since")) condition["since"] = logBase_ + engine::Log::History().size();
  bool holds = false;
  if (!Holds(condition, holds, error)) return Error("wait_for: " + error);
  const uint64_t limit = FramesFor(timeout);
  uint64_t frames = 0;
  engine::Engine& engine = host_.engine();
  while (!holds && frames < limit) {
    if (engine.quitRequested()) return Error("wait_for: the game asked to quit while waiting");
    Frame();
    ++frames;
    if (!Holds(condition, holds, error)) return Error("wait_for: " + error);
  }
  // Microseconds are plenty, and 0.5 reads better than 0.5000000260770321.
  const double waited = std::round(static_cast<double>(frames) * host_.frameSeconds() * 1e6) / 1e6;
  if (!holds) {
    Json shown = c;
    shown.erase("cmd");
    Json out = Error("wait_for timed out after " + engine::Log::Join(waited) + " s (" + std::to_string(frames) +
                     " frames) waiting for " + engine::DumpJson(shown));
    out["frames"] = frames;
    out["waited"] = waited;
    return out;
  }
  Json out = {{"frames", frames}, {"waited", waited}};
  Merge(out, ClockMembers());
  return out;
}

bool Automation::Holds(const Json& c, bool& holds, std::string& error) {
  engine::Engine& engine = host_.engine();
  const bool selector = c.contains("path") || c.contains("name") || c.contains("tag") || c.contains("component");
  const int kinds = int(selector) + int(c.contains("active")) + int(c.contains("inactive")) + int(c.contains("gone")) +
                    int(c.contains("log")) + int(c.contains("query")) + int(c.contains("field"));
  if (kinds != 1)
    error = kinds == 0 ? "needs a condition: path/name/tag/component, active, inactive, gone, log, query or field"
                       : "takes one condition at a time";
  if (kinds != 1) return false;

  if (selector) {
    std::vector<Object*> found;
    if (!Select(c, found, error)) return false;
    holds = !found.empty();
    return true;
  }
  for (const char* key : {"active", "inactive", "gone"}) {
    if (!c.contains(key)) continue;
    std::string path;
    if (!ReadString(c, key, path, error)) return false;
    const std::vector<Object*> at = ObjectsAt(engine, path);
    const bool anyActive = std::any_of(at.begin(), at.end(), [](Object* o) { return o->activeInHierarchy(); });
    holds = key[0] == 'a' ? anyActive : key[0] == 'i' ? !anyActive : at.empty();
    return true;
  }
  if (c.contains("log")) {
    std::string text;
    if (!ReadString(c, "log", text, error)) return false;
    const std::optional<uint64_t> since = c.contains("since") ? Count(c["since"]) : 0;
    if (!since) {
      error = "\"since\" must be a whole number >= 0";
      return false;
    }
    const auto& lines = engine::Log::History();
    holds = false;
    for (size_t i = *since > logBase_ ? *since - logBase_ : 0; i < lines.size() && !holds; ++i)
      holds = lines[i].text.find(text) != std::string::npos;
    return true;
  }
  if (c.contains("query")) {
    if (!c["query"].is_string()) {
      error = "\"query\" must name a query";
      return false;
    }
    if (!c.contains("match") || !c["match"].is_object()) {
      error = "a query condition needs \"match\": {member: value, ...}";
      return false;
    }
    Json q = {{"cmd", c["query"]}};
    const Json answer = Execute(q);
    if (answer["ok"] == false) {
      error = answer["error"].get<std::string>();
      return false;
    }
    holds = Matches(answer, c["match"]);
    return true;
  }
  // "field": {id|path, component, field} with "equals".
  if (!c["field"].is_object() || !c.contains("equals")) {
    error = "a field condition is \"field\": {\"path\":..., \"component\":..., \"field\":...} with \"equals\"";
    return false;
  }
  const Json answer = Get(c["field"]);
  if (answer.contains("ok") && answer["ok"] == false) {
    error = answer["error"].get<std::string>();
    return false;
  }
  if (!answer.contains("value")) {
    error = "the field condition must name a field";
    return false;
  }
  holds = Matches(Json{{"v", answer["value"]}}, Json{{"v", c["equals"]}});
  return true;
}

// --- Touch ----------------------------------------------------------------------------------

void Automation::Touch(int phase, int64_t finger, Vec2 topLeft) {
  const auto height = static_cast<float>(engine::Screen::height());
  engine::TouchQueue::Push({static_cast<engine::TouchEvent::Phase>(phase), finger, Vec2(topLeft.x, height - topLeft.y)});
}

std::optional<Vec2> Automation::ReadPoint(const Json& c, const char* xName, const char* yName, std::string& error) const {
  if (!c.contains(xName) || !c.contains(yName)) {
    error = std::string("needs \"") + xName + "\" and \"" + yName + "\" (pixels, origin top-left)";
    return std::nullopt;
  }
  double x = 0, y = 0;
  if (!ReadNumber(c, xName, x, error) || !ReadNumber(c, yName, y, error)) return std::nullopt;
  const int w = engine::Screen::width(), h = engine::Screen::height();
  if (x < 0 || y < 0 || x > w || y > h) {
    error = engine::Log::Join("(", x, ", ", y, ") lies outside the ", w, "x", h, " screen");
    return std::nullopt;
  }
  return Vec2(static_cast<float>(x), static_cast<float>(y));
}

Json Automation::Tap(const Json& c) {
  std::string error;
  const std::optional<Vec2> at = ReadPoint(c, "x", "y", error);
  if (!at) return Error("tap: " + error);
  const int64_t finger = nextFinger_++;
  Touch(int(engine::TouchEvent::Phase::Began), finger, *at);
  Frame();
  Touch(int(engine::TouchEvent::Phase::Ended), finger, *at);
  Frame();
  return {{"frames", 2}, {"finger", finger}};
}

Json Automation::Drag(const Json& c) {
  std::string error;
  const std::optional<Vec2> from = ReadPoint(c, "x0", "y0", error);
  if (!from) return Error("drag: " + error);
  const std::optional<Vec2> to = ReadPoint(c, "x1", "y1", error);
  if (!to) return Error("drag: " + error);
  double seconds = 0.25, hold = 0;
  if (!ReadNumber(c, "seconds", seconds, error) || !ReadNumber(c, "hold", hold, error)) return Error("drag: " + error);
  if (seconds < 0 || hold < 0 || seconds + hold > kMaxCommandSeconds)
    return Error("drag: \"seconds\" and \"hold\" must be >= 0 and together at most 3600");

  // Down, one move per frame along the line, the finger resting at the end for `hold`, up.
  const uint64_t moves = std::max<uint64_t>(1, FramesFor(seconds));
  const uint64_t rests = FramesFor(hold);
  const int64_t finger = nextFinger_++;
  Touch(int(engine::TouchEvent::Phase::Began), finger, *from);
  Frame();
  for (uint64_t i = 1; i <= moves; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(moves);
    Touch(int(engine::TouchEvent::Phase::Moved), finger, glm::mix(*from, *to, t));
    Frame();
  }
  for (uint64_t i = 0; i < rests; ++i) Frame();
  Touch(int(engine::TouchEvent::Phase::Ended), finger, *to);
  Frame();
  return {{"frames", moves + rests + 2}, {"finger", finger}};
}

// --- Objects --------------------------------------------------------------------------------

bool Automation::Select(const Json& c, std::vector<Object*>& out, std::string& error) const {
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
  engine::Engine& engine = host_.engine();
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

Object* Automation::Target(const Json& c, std::string& error) const {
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
  const std::vector<Object*> at = ObjectsAt(host_.engine(), path);
  if (at.empty()) {
    error = "no object at \"" + path + "\"";
    return nullptr;
  }
  // Where two scenes hold the same path the active one is meant.
  auto active = std::find_if(at.begin(), at.end(), [](Object* o) { return o->activeInHierarchy(); });
  return active != at.end() ? *active : at.front();
}

Json Automation::Describe(Object& o) const {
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

Json Automation::Find(const Json& c) {
  std::vector<Object*> found;
  std::string error;
  if (!Select(c, found, error)) return Error("find: " + error);
  Json objects = Json::array();
  for (Object* o : found) objects.push_back(Describe(*o));
  return {{"count", found.size()}, {"objects", std::move(objects)}};
}

Json Automation::Get(const Json& c) {
  std::string error;
  Object* o = Target(c, error);
  if (!o) return Error("get: " + error);
  if (!c.contains("component")) {
    if (c.contains("field")) return Error("get: a field needs its \"component\"");
    return {{"object", Describe(*o)}};
  }
  std::string componentName, fieldName;
  if (!ReadString(c, "component", componentName, error) || !ReadString(c, "field", fieldName, error))
    return Error("get: " + error);
  const engine::TypeInfo* type = engine::TypeRegistry::Find(componentName);
  if (!type || !type->isInstance) return Error("get: no component type named \"" + componentName + "\"");
  engine::Component* comp = nullptr;
  for (auto& candidate : o->components())
    if (type->isInstance(*candidate)) { comp = candidate.get(); break; }
  if (!comp) return Error("get: " + o->Path() + " has no " + componentName);

  // The component's own type lists the fields of derived classes too.
  const engine::TypeInfo& actual = comp->type();
  engine::WriteContext ctx(engine::WriteContext::External::AsHandle);
  if (fieldName.empty())
    return {{"type", actual.name}, {"enabled", comp->enabled()}, {"fields", engine::WriteFields(actual, *comp, ctx)}};
  const engine::FieldInfo* field = actual.FindField(fieldName);
  if (!field) {
    std::string names;
    for (auto& f : actual.fields) names += (names.empty() ? "" : ", ") + f.name;
    return Error("get: " + actual.name + " has no field \"" + fieldName + "\" (fields: " + names + ")");
  }
  return {{"type", actual.name}, {"value", field->write(actual.self(comp), ctx)}};
}

// --- Screen positions -------------------------------------------------------------------------

std::optional<ScreenTarget> Automation::Locate(Object& object) const {
  for (auto& locator : locators_)
    if (auto target = locator(object)) return target;
  return std::nullopt;
}

namespace {
bool OnScreen(const ScreenTarget& t) {
  return t.inFront && t.point.x >= 0 && t.point.y >= 0 && t.point.x <= static_cast<float>(engine::Screen::width()) &&
         t.point.y <= static_cast<float>(engine::Screen::height());
}
}  // namespace

Json Automation::ScreenPoint(const Json& c) {
  std::string error;
  Object* o = Target(c, error);
  if (!o) return Error("screen_point: " + error);
  const std::optional<ScreenTarget> at = Locate(*o);
  if (!at)
    return Error("screen_point: " + o->Path() + " has no place on screen (no locator knows it" +
                 (locators_.empty() ? ": this build has neither UI nor camera locators)" : ")"));
  return {{"x", at->point.x}, {"y", at->point.y}, {"inFront", at->inFront}, {"onScreen", OnScreen(*at)},
          {"via", at->via}};
}

Json Automation::Press(const Json& c) {
  std::string error;
  Object* o = Target(c, error);
  if (!o) return Error("press: " + error);
  const engine::TypeInfo* button = engine::TypeRegistry::Find("Button");
  if (!button || !button->isInstance)
    return Error("press: this build has no Button type; tap the widget's screen_point instead");
  auto found = std::find_if(o->components().begin(), o->components().end(),
                            [&](auto& comp) { return button->isInstance(*comp); });
  if (found == o->components().end()) return Error("press: " + o->Path() + " has no Button");
  if (!o->activeInHierarchy()) return Error("press: " + o->Path() + " is inactive");
  // A finger on a disabled button does nothing; say so rather than answer ok.
  engine::Component& pressed = **found;
  engine::WriteContext ctx(engine::WriteContext::External::AsNull);
  const engine::FieldInfo* interactable = pressed.type().FindField("interactable");
  if (!pressed.enabled() || (interactable && interactable->write(pressed.type().self(&pressed), ctx) == false))
    return Error("press: " + o->Path() + " is not interactable");
  const std::optional<ScreenTarget> at = Locate(*o);
  if (!at) return Error("press: " + o->Path() + " has no place on screen");
  if (!OnScreen(*at)) return Error(engine::Log::Join("press: ", o->Path(), " lies off screen at (", at->point.x, ", ", at->point.y, ")"));
  // A real tap at its centre, so whatever lies on top of the button gets it, as on a phone.
  Json answer = Tap(Json{{"x", at->point.x}, {"y", at->point.y}});
  if (answer.contains("ok")) return answer;
  answer["x"] = at->point.x;
  answer["y"] = at->point.y;
  return answer;
}

// --- Log, screenshots, quit ---------------------------------------------------------------------

void Automation::TrackLog() {
  // The history drops its oldest quarter when full; seen between two looks (one frame or one
  // command, fewer lines than a quarter), a shorter history means exactly one drop.
  const size_t size = engine::Log::History().size();
  if (size < logSeen_) logBase_ += engine::Log::kHistory / 4;
  logSeen_ = size;
}

Json Automation::LogLines(const Json& c) {
  TrackLog();
  uint64_t since = 0;
  if (c.contains("since")) {
    const std::optional<uint64_t> n = Count(c["since"]);
    if (!n) return Error("log: \"since\" must be a whole number >= 0");
    since = *n;
  }
  const auto& history = engine::Log::History();
  Json lines = Json::array();
  for (size_t i = since > logBase_ ? since - logBase_ : 0; i < history.size(); ++i)
    lines.push_back({{"index", logBase_ + i}, {"level", LevelName(history[i].level)}, {"text", history[i].text}});
  Json out = {{"lines", std::move(lines)}, {"next", logBase_ + history.size()}};
  if (since < logBase_) out["dropped"] = logBase_ - since;
  return out;
}

Json Automation::Screenshot(const Json& c) {
  std::string path, error;
  if (!c.contains("path")) return Error("screenshot: needs \"path\" (a PNG file to write)");
  if (!ReadString(c, "path", path, error)) return Error("screenshot: " + error);
  if (!host_.Screenshot(path, error)) return Error("screenshot: " + error);
  return {{"path", path}};
}

Json Automation::Quit(const Json&) {
  quitting_ = true;
  host_.Quit();
  return Json::object();
}

}  // namespace app
