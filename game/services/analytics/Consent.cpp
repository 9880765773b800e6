#include "game/services/analytics/Consent.h"

#include "game/services/analytics/AdActivity.h"
#include "game/services/hub/QVDataManager.h"
#include "game/services/hub/QVManager.h"

namespace game {

Consent CurrentConsent(const QVManager& hub) {
  const QVDataManager* data = hub.dataManager.get();
  if (!data) return {};
  const Consent stored{data->GetGdprAds(), data->GetGdprAnalytics()};
  if (data->GetGdprAnswered()) return stored;
  const AdActivity* ads = QVManager::As<const AdActivity>(hub.adsManager);
  const bool mustAsk = ads && ads->consentDialogState() == sdk::ConsentDialogState::Applies;
  return mustAsk ? Consent{false, false} : stored;
}

}  // namespace game
