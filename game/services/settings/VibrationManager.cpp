#include "game/services/settings/VibrationManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Haptics.h"
#include "game/services/hub/QVConfig.h"
#include "game/services/hub/QVDataManager.h"
#include "game/services/hub/QVManager.h"

namespace game {

HS_REGISTER_COMPONENT(VibrationManager, -15)

void VibrationManager::Awake() {
  BaseManager::Awake();
  if (QVManager* hub = qvManager()) hub->vibrationManager = this;
}

bool VibrationManager::CanVibrate() const {
  QVManager* hub = qvManager();
  if (!hub || !hub->config().Vibration) return false;
  return hub->dataManager && hub->dataManager->GetVibration();
}

void VibrationManager::SmartImpact(float impact, float delta, std::string_view key) {
  if (impact > 0.66f) HeavyImpact(delta, key);
  else if (impact > 0.33f) MediumImpact(delta, key);
  else LightImpact(delta, key);
}

void VibrationManager::Pulse(Preset preset, std::string_view prefix, float delta, std::string_view key) {
  if (!CanVibrate()) return;
  std::string prefixed;
  prefixed.reserve(prefix.size() + key.size());
  prefixed.append(prefix).append(key);
  const float now = engine().clock().time();
  auto found = _vibrations.find(prefixed);
  if (found != _vibrations.end() && now < found->second) return;
  if (found != _vibrations.end()) found->second = now + delta;
  else _vibrations.emplace(prefixed, now + delta);
  QVManager* hub = qvManager();
  if (hub && hub->config().VibrationDebugLog) engine::Log::Info("[Vibration] ", prefixed);
  engine::Haptics::Play(static_cast<int>(preset));
}

}  // namespace game
