#pragma once
// Stand-in for the analytics SDK: logs named events with typed parameters. It is an engine
// room so that the app owns it (with its file in the data directory) and every manager
// finds the same one.
#include "engine/core/System.h"
#include "game/services/sdk/EventLog.h"

#include <functional>
#include <vector>

namespace engine {
class Engine;
}

namespace game::sdk {

class AnalyticsSdk final : public engine::System {
public:
  static constexpr const char* kFileName = "analytics-events.jsonl";

  // An empty `file` keeps events in memory and in the debug log only.
  explicit AnalyticsSdk(std::filesystem::path file = {}) : log_("[Analytics]", std::move(file)) {}

  // The engine's instance; one that keeps events in memory only is added (with a warning)
  // when the app set none up, so no event is ever dropped silently.
  static AnalyticsSdk& Of(engine::Engine& engine);

  // `parameters` is an object of named numbers, strings or bools.
  void LogEvent(std::string_view name, engine::Json parameters = engine::Json::object());
  // Checks what the SDK needs; `done(available)` runs on the next frame.
  void CheckAndFixDependencies(std::function<void(bool)> done) { dependencyChecks_.push_back(std::move(done)); }
  void BeforeUpdate() override {
    if (dependencyChecks_.empty()) return;
    auto checks = std::move(dependencyChecks_);
    dependencyChecks_.clear();
    for (auto& done : checks) done(true);
  }
  // Collection can be switched off (privacy consent); events are then not recorded.
  void SetCollectionEnabled(bool enabled) { collectionEnabled_ = enabled; }
  bool collectionEnabled() const { return collectionEnabled_; }

  const std::deque<RecordedEvent>& events() const { return log_.events(); }

private:
  EventLog log_;
  bool collectionEnabled_ = true;
  std::vector<std::function<void(bool)>> dependencyChecks_;
};

}  // namespace game::sdk
