#include "game/services/ads/GdprManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/services/analytics/Consent.h"
#include "game/services/hub/MmpManager.h"
#include "game/services/hub/QVDataManager.h"
#include "game/services/hub/QVManager.h"
#include "game/services/sdk/AdMediation.h"
#include "game/services/sdk/AnalyticsSdk.h"

namespace game {

HS_REGISTER_COMPONENT(GdprManager, -15)

void GdprManager::Awake() {
  if (QVManager* hub = qvManager()) hub->gdprManager = this;
  else engine::Log::Warning("[Consent] no services hub is awake to register with");
}

void GdprManager::Apply() const {
  QVManager* hub = qvManager();
  if (!hub) return;
  const Consent consent = CurrentConsent(*hub);
  if (sdk::AdMediation* mediation = sdk::AdMediation::Of(engine())) mediation->SetHasUserConsent(consent.personalisedAds);
  if (hub->mmpManager) hub->mmpManager->SetConsent(consent.analytics);
  if (auto* analytics = engine().GetSystem<sdk::AnalyticsSdk>()) analytics->SetCollectionEnabled(consent.analytics);
}

void GdprManager::OnMediationStarted(sdk::ConsentDialogState state) {
  Apply();
  QVManager* hub = qvManager();
  if (hub && hub->dataManager && MustAsk(state, hub->dataManager->GetGdprAnswered())) Ask();
}

void GdprManager::Ask(std::function<void(bool answered)> done) {
  sdk::AdMediation* mediation = sdk::AdMediation::Of(engine());
  QVManager* hub = qvManager();
  if (!mediation || !hub || !hub->dataManager) {
    if (done) done(false);
    return;
  }
  asking_ = true;
  engine::Ref<GdprManager> self = this;
  mediation->ShowCmpForExistingUser(
      {hub->dataManager->GetGdprAds(), hub->dataManager->GetGdprAnalytics()},
      [self, done = std::move(done)](const std::optional<sdk::AdError>& error, const sdk::ConsentAnswer& answer) {
        GdprManager* me = self.get();
        if (!me) return;
        me->asking_ = false;
        QVManager* h = me->qvManager();
        if (error || !h || !h->dataManager) {
          if (error) engine::Log::Info("[Consent] the prompt could not be shown: ", error->message);
          if (done) done(false);
          return;
        }
        h->dataManager->SetGdprAds(answer.personalisedAds);
        h->dataManager->SetGdprAnalytics(answer.analytics);
        h->dataManager->SetGdprAnswered();
        me->Apply();
        if (done) done(true);
      });
}

}  // namespace game
