/*
 * Finds the engine's event recorder or adds a memory-only one, and hands events to its log; while
 * collection is off they are dropped before reaching file, log or memory.
 */
#include "game/services/sdk/AnalyticsSdk.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace game::sdk {

AnalyticsSdk& AnalyticsSdk::Of(engine::Engine& engine) {
  if (auto* sdk = engine.GetSystem<AnalyticsSdk>()) return *sdk;
  engine::Log::Warning("[Analytics] no analytics SDK was set up; events are kept in memory only");
  return engine.AddSystem(std::make_unique<AnalyticsSdk>());
}

void AnalyticsSdk::LogEvent(std::string_view name, engine::Json parameters) {
  if (!collectionEnabled_) return;
  log_.Record(name, std::move(parameters));
}

}  // namespace game::sdk
