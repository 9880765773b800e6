#pragma once
// The attribution manager's adapter over the attribution SDK: started once the ad-mediation
// SDK has started, it gets the SDK's instance for the API key (a setting of the
// configuration), names the install by its device key, connects, asks for the deferred deep
// link (whose answer fills the install's attribution data, reported in every analytics
// session) and subscribes the SDK to the impression revenues. Events and the consent answer
// go through it once the instance exists; before that they are dropped.
#include "game/services/analytics/AnalyticsData.h"
#include "game/services/hub/MmpBaseManager.h"

#include <map>
#include <string>

namespace game {

namespace sdk {
class AttributionSdk;
}

class AttributionAdapter final : public MmpBaseManager {
  HS_COMPONENT(AttributionAdapter)
public:
  void Init() override;
  void SendEvent(std::string_view eventName) override;
  void SetConsent(bool consent) override;

  // The deep link's answer: the known members are copied, the two flags read "true".
  void OnDeepLink(const std::map<std::string, std::string>& data);
  const AttributionData& data() const { return data_; }
  bool started() const { return sdk_ != nullptr; }

  // Buckets of the stored interstitial and rewarded counts: 0 for none, up to 7 past 49.
  int GetInters() const;
  int GetRewards() const;
  static int Bucket(int count);

  // Back in the foreground: starts the SDK if it never started (nothing once it has).
  void OnApplicationPause(bool paused) override;

  static void Reflect(engine::Reflector<AttributionAdapter>& r) { MmpBaseManager::Reflect(r); }

private:
  sdk::AttributionSdk* sdk_ = nullptr;
  AttributionData data_;
};

}  // namespace game
