#pragma once
// Privacy consent: asks the player through the mediation SDK's consent prompt (accept all,
// refuse all, or personalised ads and analytics apart), keeps the answers in the data store
// (GDPR_ADS, GDPR_ANALYTICS) and hands them to whoever needs them: the mediation SDK
// (personalised ads), the attribution adapters and the analytics SDK (analytics). The
// session documents read the same answers (CurrentConsent) before they leave the device.
//
// Who is asked at start-up follows what the mediation SDK reports once it has started:
// players for whom its consent dialog applies, until they have answered. The settings
// panel's privacy button asks again, whoever the player is.
#include "game/services/hub/BaseManager.h"
#include "game/services/sdk/AdTypes.h"

#include <functional>

namespace game {

class GdprManager final : public BaseManager {
  HS_COMPONENT(GdprManager)
public:
  // Whether a player must be asked once the SDK has started.
  static bool MustAsk(sdk::ConsentDialogState state, bool answered) {
    return state == sdk::ConsentDialogState::Applies && !answered;
  }

  // The mediation SDK has started: hands the current answers on, and asks the player
  // when they must be asked (nothing is personalised until they answer).
  void OnMediationStarted(sdk::ConsentDialogState state);
  // Opens the prompt on the stored answers (the defaults before the first); `done` hears whether the player answered.
  void Ask(std::function<void(bool answered)> done = {});
  // Hands the current answers to the SDKs and the attribution adapters.
  void Apply() const;
  bool asking() const { return asking_; }

  void Awake() override;

  static void Reflect(engine::Reflector<GdprManager>& r) { BaseManager::Reflect(r); }

private:
  bool asking_ = false;
};

}  // namespace game
