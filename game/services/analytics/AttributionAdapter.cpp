#include "game/services/analytics/AttributionAdapter.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/services/hub/QVConfig.h"
#include "game/services/hub/QVDataManager.h"
#include "game/services/hub/QVManager.h"
#include "game/services/sdk/AdMediation.h"
#include "game/services/sdk/AttributionSdk.h"

namespace game {

HS_REGISTER_COMPONENT(AttributionAdapter, -10)

void AttributionAdapter::Init() {
  if (sdk_) return;
  QVManager* hub = qvManager();
  const QVConfig& cfg = hub ? hub->config() : *QVConfig::Defaults();
  sdk::AttributionSdk& sdk = sdk::AttributionSdk::Of(engine());
  sdk.Start(cfg.AttributionApiKey);
  if (!sdk.started()) return;  // logged by the SDK; tried again on the next foreground
  sdk_ = &sdk;
  sdk.SetCustomerUserId(cfg.deviceKey());
  sdk.Connect();
  engine::Ref<AttributionAdapter> self = this;
  sdk.GetDeferredDeepLink([self](const std::map<std::string, std::string>& data) {
    if (self) self->OnDeepLink(data);
  });
  if (sdk::AdMediation* mediation = sdk::AdMediation::Of(engine())) sdk.SubscribeToAdRevenue(*mediation);
}

void AttributionAdapter::OnDeepLink(const std::map<std::string, std::string>& data) {
  data_.is_init = true;
  const std::pair<const char*, std::optional<std::string> AttributionData::*> texts[] = {
      {"advertising_id", &AttributionData::advertising_id},
      {"ad_network", &AttributionData::ad_network},
      {"campaign_id", &AttributionData::campaign_id},
      {"campaign_name", &AttributionData::campaign_name},
      {"site_id", &AttributionData::site_id},
      {"referrer", &AttributionData::referrer},
      {"deferred_deeplink_url", &AttributionData::deferred_deeplink_url}};
  for (const auto& [name, member] : texts)
    if (auto it = data.find(name); it != data.end()) data_.*member = it->second;
  const std::pair<const char*, bool AttributionData::*> flags[] = {
      {"is_attribution_link", &AttributionData::is_attribution_link},
      {"is_first_session", &AttributionData::is_first_session}};
  for (const auto& [name, member] : flags)
    if (auto it = data.find(name); it != data.end()) data_.*member = it->second == "true";
}

void AttributionAdapter::SendEvent(std::string_view eventName) {
  if (sdk_) sdk_->SendEvent(eventName);
  else engine::Log::Info("[Mmp] event ", eventName, " dropped: attribution has not started");
}

void AttributionAdapter::SetConsent(bool consent) {
  if (!sdk_) return;
  if (consent) sdk_->OptIn();
  else sdk_->OptOut();
}

int AttributionAdapter::Bucket(int n) {
  return n > 49 ? 7 : n > 24 ? 6 : n > 19 ? 5 : n > 14 ? 4 : n > 9 ? 3 : n > 4 ? 2 : n > 0 ? 1 : 0;
}

int AttributionAdapter::GetInters() const {
  QVManager* hub = qvManager();
  return Bucket(hub && hub->dataManager ? hub->dataManager->GetInterstitialsNb() : 0);
}

int AttributionAdapter::GetRewards() const {
  QVManager* hub = qvManager();
  return Bucket(hub && hub->dataManager ? hub->dataManager->GetRewardedsNb() : 0);
}

void AttributionAdapter::OnApplicationPause(bool paused) {
  if (!paused) Init();
}

}  // namespace game
