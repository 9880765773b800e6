#include "game/services/hub/QVDataManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/services/hub/MmpManager.h"
#include "game/services/hub/QVManager.h"
#include "game/services/sdk/AnalyticsSdk.h"

#include <algorithm>
#include <chrono>

namespace game {

HS_REGISTER_COMPONENT(QVDataManager, -15)

void QVDataManager::Awake() {
  if (QVManager* hub = qvManager()) hub->dataManager = this;
  else engine::Log::Warning("[QVDataManager] no services hub is awake to register with");
  // The time of the very first start; later starts never rewrite it.
  if (!prefs_.HasKey(TIMESTAMP)) prefs_.SetInt(TIMESTAMP, GetTimestamp());
}

int QVDataManager::GetTimestamp() {
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::system_clock::now().time_since_epoch()).count();
  return static_cast<int>(ms / 1000);
}

int QVDataManager::Increment(const char* key) {
  const int value = prefs_.GetInt(key, 0) + 1;
  prefs_.SetInt(key, value);
  return value;
}

void QVDataManager::IncrementInterstitialsNb() {
  CheckMmpEvent(Increment(INTERSTITIALS_NB), _interstitialsWatchedMilestones, "_interstitials_watched");
}

void QVDataManager::IncrementRewardedsNb() {
  CheckMmpEvent(Increment(REWARDEDS_NB), _rewardedsWatchedMilestones, "_rewardeds_watched");
}

void QVDataManager::IncrementLevelPlayed(bool win) {
  CheckMmpEvent(Increment(LEVEL_PLAYED), _levelPlayedMilestones, "_level_played");
  if (win) CheckMmpEvent(Increment(LEVEL_WON), _levelsReachedMilestones, "_level_reached");
  LogAnalyticsEvent("qv_level_finished");
}

void QVDataManager::CheckMmpEvent(int value, std::span<const int> milestones, std::string_view endString) {
  if (std::find(milestones.begin(), milestones.end(), value) == milestones.end()) return;
  std::string name = std::to_string(value);
  name.append(endString);
  QVManager* hub = qvManager();
  if (hub && hub->mmpManager) hub->mmpManager->SendEvent(name);
  else engine::Log::Warning("[QVDataManager] no attribution manager; event ", name, " not sent");
  LogAnalyticsEvent("qv_" + name);
}

void QVDataManager::LogAnalyticsEvent(std::string_view name) {
  sdk::AnalyticsSdk::Of(engine()).LogEvent(name);
}

}  // namespace game
