#include "game/services/AnalyticsManager.h"

#include "engine/core/Log.h"
#include "game/services/QVManager.h"

namespace game {

HS_REGISTER_COMPONENT(AnalyticsManager, -15)

void AnalyticsManager::Awake() {
  if (QVManager* hub = qvManager()) hub->analyticsManager = this;
  else engine::Log::Warning("[Analytics] no services hub is awake to register with");
}

void AnalyticsManager::AddEvent(const std::string& key, int amount) { session_.events[key] += amount; }

}  // namespace game
