#include "game/services/analytics/SocialManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/services/analytics/Consent.h"
#include "game/services/hub/QVConfig.h"
#include "game/services/hub/QVManager.h"
#include "game/services/sdk/AnalyticsSdk.h"
#include "game/services/sdk/SocialSdk.h"

namespace game {

HS_REGISTER_COMPONENT(SocialManager, -15)
HS_REGISTER_COMPONENT(AnalyticsSdkManager, -15)

void SocialManager::Awake() {
  QVManager* hub = qvManager();
  if (!hub) {
    engine::Log::Warning("[Social] no services hub is awake; the social SDK is not started");
    return;
  }
  hub->socialManager = this;
  const std::string& appId = hub->config().SocialAppId;
  if (appId.empty()) {
    QVConfig::LogWarning("no SocialAppId: the social SDK is not started");
    return;
  }
  started_ = true;
  sdk::SocialSdk& sdk = sdk::SocialSdk::Of(engine());
  if (sdk.IsInitialized()) {
    OnInitialized();
    return;
  }
  engine::Ref<SocialManager> self = this;
  sdk.Init(appId, [self] { if (self) self->OnInitialized(); },
           [self](bool shown) { if (self) self->OnShown(shown); });
}

void SocialManager::OnInitialized() {
  if (!started_) return;
  sdk::SocialSdk& sdk = sdk::SocialSdk::Of(engine());
  if (sdk.IsInitialized()) sdk.ActivateApp();
  else engine::Log::Info("[Social] the social SDK failed to initialise");
}

void SocialManager::OnShown(bool shown) {
  if (!started_) return;
  engine().clock().SetTimeScale(shown ? 1.0f : 0.0f);
}

void AnalyticsSdkManager::Start() {
  sdk::AnalyticsSdk& sdk = sdk::AnalyticsSdk::Of(engine());
  sdk.CheckAndFixDependencies([](bool available) {
    engine::Engine* e = engine::Engine::TryGet();
    if (!e) return;
    // Collection follows the player's analytics consent (the consent manager keeps it so).
    QVManager* hub = QVManager::instance.get();
    if (available) sdk::AnalyticsSdk::Of(*e).SetCollectionEnabled(!hub || CurrentConsent(*hub).analytics);
    else engine::Log::Error("[Analytics] the analytics SDK's dependencies are missing; nothing is collected");
  });
}

}  // namespace game
