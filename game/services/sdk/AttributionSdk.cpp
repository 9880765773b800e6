#include "game/services/sdk/AttributionSdk.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace game::sdk {

AttributionSdk& AttributionSdk::Of(engine::Engine& engine) {
  if (auto* sdk = engine.GetSystem<AttributionSdk>()) return *sdk;
  engine::Log::Warning("[Attribution] no attribution SDK was set up; events are kept in memory only");
  return engine.AddSystem(std::make_unique<AttributionSdk>());
}

void AttributionSdk::Start(std::string apiKey) {
  if (apiKey.empty()) {
    engine::Log::Warning("[Attribution] no API key; the SDK stays stopped");
    return;
  }
  apiKey_ = std::move(apiKey);
  started_ = true;
}

void AttributionSdk::Connect() {
  if (!started_) {
    engine::Log::Warning("[Attribution] connect before start ignored");
    return;
  }
  connected_ = true;
}

void AttributionSdk::SendEvent(std::string_view name) {
  if (!connected_ || optedOut_) {
    engine::Log::Info("[Attribution] event ", name, " dropped (", optedOut_ ? "opted out" : "not connected", ")");
    return;
  }
  log_.Record(name, engine::Json{{"customer_user_id", customerUserId_}});
}

}  // namespace game::sdk
