#pragma once
// What the session record reads of the ads, owned here so that analytics never names the
// ads manager: whether a full-screen ad is on screen (its frames are timed apart) and the
// state of the mediation's consent flow. The ads manager implements it; analytics reads it
// through the hub's ads slot (`QVManager::As<AdActivity>`).
#include "game/services/sdk/AdTypes.h"

namespace game {

class AdActivity {
public:
  virtual bool IsInterstitialOrRewardedVisible() const = 0;
  virtual sdk::ConsentDialogState consentDialogState() const = 0;

protected:
  ~AdActivity() = default;
};

}  // namespace game
