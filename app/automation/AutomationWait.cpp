// wait_for: advances frame by frame until a condition holds. One condition per command: a
// find-style selector, an object active, inactive or gone, a log line, a query's answer or
// a reflected field's value.
#include "app/automation/Automation.h"
#include "app/automation/AutomationArgs.h"
#include "app/automation/AutomationObjects.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace app {
namespace {

using engine::Object;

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

// Each condition reader: false with `error` set when the condition itself is bad, else
// `holds` says whether it holds now.

bool ActivityHolds(Automation& driver, const Json& c, const char* key, bool& holds, std::string& error) {
  std::string path;
  if (!ReadString(c, key, path, error)) return false;
  const std::vector<Object*> at = ObjectsAt(driver.engine(), path);
  const bool anyActive = std::any_of(at.begin(), at.end(), [](Object* o) { return o->activeInHierarchy(); });
  holds = key[0] == 'a' ? anyActive : key[0] == 'i' ? !anyActive : at.empty();
  return true;
}

bool LogHolds(const Automation& driver, const Json& c, bool& holds, std::string& error) {
  std::string text;
  if (!ReadString(c, "log", text, error)) return false;
  const std::optional<uint64_t> since = c.contains("since") ? Count(c["since"]) : 0;
  if (!since) {
    error = "\"since\" must be a whole number >= 0";
    return false;
  }
  const uint64_t base = driver.logBase();
  const auto& lines = engine::Log::History();
  holds = false;
  for (size_t i = *since > base ? *since - base : 0; i < lines.size() && !holds; ++i)
    holds = lines[i].text.find(text) != std::string::npos;
  return true;
}

bool QueryHolds(Automation& driver, const Json& c, bool& holds, std::string& error) {
  if (!c["query"].is_string()) {
    error = "\"query\" must name a query";
    return false;
  }
  if (!c.contains("match") || !c["match"].is_object()) {
    error = "a query condition needs \"match\": {member: value, ...}";
    return false;
  }
  const Json answer = driver.Execute(Json{{"cmd", c["query"]}});
  if (answer["ok"] == false) {
    error = answer["error"].get<std::string>();
    return false;
  }
  holds = Matches(answer, c["match"]);
  return true;
}

// "field": {id|path, component, field} with "equals", read as the get command reads it.
bool FieldHolds(Automation& driver, const Json& c, bool& holds, std::string& error) {
  if (!c["field"].is_object() || !c.contains("equals")) {
    error = "a field condition is \"field\": {\"path\":..., \"component\":..., \"field\":...} with \"equals\"";
    return false;
  }
  Json get = c["field"];
  get["cmd"] = "get";
  const Json answer = driver.Execute(get);
  if (answer["ok"] == false) {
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

bool Holds(Automation& driver, const Json& c, bool& holds, std::string& error) {
  const bool selector = c.contains("path") || c.contains("name") || c.contains("tag") || c.contains("component");
  const int kinds = int(selector) + int(c.contains("active")) + int(c.contains("inactive")) + int(c.contains("gone")) +
                    int(c.contains("log")) + int(c.contains("query")) + int(c.contains("field"));
  if (kinds != 1)
    error = kinds == 0 ? "needs a condition: path/name/tag/component, active, inactive, gone, log, query or field"
                       : "takes one condition at a time";
  if (kinds != 1) return false;

  if (selector) {
    std::vector<Object*> found;
    if (!Select(driver.engine(), c, found, error)) return false;
    holds = !found.empty();
    return true;
  }
  for (const char* key : {"active", "inactive", "gone"})
    if (c.contains(key)) return ActivityHolds(driver, c, key, holds, error);
  if (c.contains("log")) return LogHolds(driver, c, holds, error);
  if (c.contains("query")) return QueryHolds(driver, c, holds, error);
  return FieldHolds(driver, c, holds, error);
}

Json TimedOut(const Json& c, uint64_t frames, double waited) {
  Json shown = c;
  shown.erase("cmd");
  Json out = Automation::Error("wait_for timed out after " + engine::Log::Join(waited) + " s (" +
                               std::to_string(frames) + " frames) waiting for " + engine::DumpJson(shown));
  out["frames"] = frames;
  out["waited"] = waited;
  return out;
}

Json WaitFor(Automation& driver, const Json& c) {
  double timeout = Automation::kDefaultWaitSeconds;
  std::string error;
  if (!ReadNumber(c, "timeout", timeout, error)) return Automation::Error(error);
  if (timeout < 0 || timeout > Automation::kMaxCommandSeconds)
    return Automation::Error("\"timeout\" must lie between 0 and 3600 s");

  // A log condition looks at lines written from now on unless the client says since when.
  Json condition = c;
  if (c.contains("log") && !c.contains("since")) condition["since"] = driver.logBase() + engine::Log::History().size();
  bool holds = false;
  if (!Holds(driver, condition, holds, error)) return Automation::Error("wait_for: " + error);
  const uint64_t limit = driver.FramesFor(timeout);
  uint64_t frames = 0;
  engine::Engine& engine = driver.engine();
  while (!holds && frames < limit) {
    if (engine.quitRequested()) return Automation::Error("wait_for: the game asked to quit while waiting");
    driver.Frame();
    ++frames;
    if (!Holds(driver, condition, holds, error)) return Automation::Error("wait_for: " + error);
  }
  // Microseconds are plenty, and 0.5 reads better than 0.5000000260770321.
  const double waited = std::round(static_cast<double>(frames) * driver.host().frameSeconds() * 1e6) / 1e6;
  if (!holds) return TimedOut(c, frames, waited);
  Json out = {{"frames", frames}, {"waited", waited}};
  Merge(out, driver.ClockMembers());
  return out;
}

[[maybe_unused]] const bool registered =
    Automation::RegisterModule([](Automation& driver) { driver.AddCommand("wait_for", WaitFor); }, 0);

}  // namespace
}  // namespace app
