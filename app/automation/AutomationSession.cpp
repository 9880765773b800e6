// Commands about the run itself: the engine's log lines, screenshots, drawing and quit.
#include "app/automation/Automation.h"
#include "app/automation/AutomationArgs.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"

namespace app {
namespace {

const char* LevelName(engine::LogLevel level) {
  switch (level) {
    case engine::LogLevel::Info: return "info";
    case engine::LogLevel::Warning: return "warning";
    case engine::LogLevel::Error: return "error";
  }
  return "info";
}

Json LogLines(Automation& driver, const Json& c) {
  driver.TrackLog();
  uint64_t since = 0;
  if (c.contains("since")) {
    const std::optional<uint64_t> n = Count(c["since"]);
    if (!n) return Automation::Error("log: \"since\" must be a whole number >= 0");
    since = *n;
  }
  const uint64_t base = driver.logBase();
  const auto& history = engine::Log::History();
  Json lines = Json::array();
  for (size_t i = since > base ? since - base : 0; i < history.size(); ++i)
    lines.push_back({{"index", base + i}, {"level", LevelName(history[i].level)}, {"text", history[i].text}});
  Json out = {{"lines", std::move(lines)}, {"next", base + history.size()}};
  if (since < base) out["dropped"] = base - since;
  return out;
}

Json Screenshot(Automation& driver, const Json& c) {
  std::string path, error;
  if (!c.contains("path")) return Automation::Error("screenshot: needs \"path\" (a PNG file to write)");
  if (!ReadString(c, "path", path, error)) return Automation::Error("screenshot: " + error);
  if (!driver.host().Screenshot(path, error)) return Automation::Error("screenshot: " + error);
  return {{"path", path}};
}

// Whether every frame is drawn, or only those a screenshot takes (long runs under a
// software rasterizer).
Json Draw(Automation& driver, const Json& c) {
  bool everyFrame = true;
  std::string error;
  if (!c.contains("everyFrame")) return Automation::Error("draw: needs \"everyFrame\": true or false");
  if (!ReadBool(c, "everyFrame", everyFrame, error)) return Automation::Error("draw: " + error);
  auto* renderer = driver.host().engine().GetSystem<engine::RenderSystem>();
  if (!renderer) return Automation::Error("draw: no renderer is running");
  renderer->SetDrawEveryFrame(everyFrame);
  return {{"everyFrame", everyFrame}};
}

Json Quit(Automation& driver, const Json&) {
  driver.QuitAfterAnswer();
  return Json::object();
}

[[maybe_unused]] const bool registered = Automation::RegisterModule(
    [](Automation& driver) {
      driver.AddCommand("log", LogLines);
      driver.AddCommand("screenshot", Screenshot);
      driver.AddCommand("draw", Draw);
      driver.AddCommand("quit", Quit);
    },
    0);

}  // namespace
}  // namespace app
