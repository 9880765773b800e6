// The driver's core: the protocol (one JSON line in, one answer out), the registry of
// commands, queries and locators, and what every command family shares (frames of the
// virtual clock, the log index, screen positions). The commands themselves live in one
// file per family: AutomationTime, AutomationWait, AutomationTouch, AutomationObjects and
// AutomationSession.
#include "app/automation/Automation.h"

#include "app/automation/AutomationArgs.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Screen.h"

#include <algorithm>
#include <cassert>
#include <cctype>
#include <cmath>
#include <exception>
#include <istream>
#include <ostream>

namespace app {
namespace {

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

}  // namespace

Automation::Automation(AutomationHost& host) : host_(host) {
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

void Automation::AddCommand(const std::string& name, Command command) {
  assert(!commands_.contains(name) && "command registered twice");
  assert(command && "empty command");
  commands_[name] = command;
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
  // Every fault of the text, a number beyond double range or nesting past the limit
  // included, is an answer, never a throw.
  std::string error;
  const std::optional<Json> command = engine::ParseJson(line, &error);
  if (!command) return engine::DumpJson(Error(error));
  return engine::DumpJson(Execute(*command));
}

Json Automation::Execute(const Json& command) {
  TrackLog();
  if (!command.is_object()) return Error("a command is a JSON object such as {\"cmd\":\"advance\",\"frames\":1}");
  if (!command.contains("cmd") || !command["cmd"].is_string()) return Error("missing \"cmd\" (a string)");
  const std::string& name = command["cmd"].get_ref<const std::string&>();

  Json members;
  try {
    if (auto it = commands_.find(name); it != commands_.end()) {
      members = it->second(*this, command);
    } else if (auto q = queries_.find(name); q != queries_.end()) {
      members = q->second(command);
      if (name == "state" && members.is_object() && !members.contains("timeScale") && !members.contains("ok"))
        members["timeScale"] = Seconds(engine().clock().timeScale());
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

// --- What command families share -------------------------------------------------------------

engine::Engine& Automation::engine() { return host_.engine(); }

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

std::optional<ScreenTarget> Automation::Locate(engine::Object& object) const {
  for (auto& locator : locators_)
    if (auto target = locator(object)) return target;
  return std::nullopt;
}

bool OnScreen(const ScreenTarget& t) {
  return t.inFront && t.point.x >= 0 && t.point.y >= 0 && t.point.x <= static_cast<float>(engine::Screen::width()) &&
         t.point.y <= static_cast<float>(engine::Screen::height());
}

void Automation::TrackLog() {
  // The history drops its oldest quarter when full; seen between two looks (one frame or one
  // command, fewer lines than a quarter), a shorter history means exactly one drop.
  const size_t size = engine::Log::History().size();
  if (size < logSeen_) logBase_ += engine::Log::kHistory / 4;
  logSeen_ = size;
}

void Automation::QuitAfterAnswer() {
  quitting_ = true;
  host_.Quit();
}

}  // namespace app
