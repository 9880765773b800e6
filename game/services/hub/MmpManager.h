#pragma once
// The attribution manager: keeps the attribution adapters that the configuration switches
// on and fans every request out to them, in registration order.
#include "engine/core/Event.h"
#include "game/services/hub/MmpBaseManager.h"

#include <string_view>
#include <vector>

namespace game {

class MmpManager final : public BaseManager {
  HS_COMPONENT(MmpManager)
public:
  // Raised once every adapter has been started.
  engine::Event<> OnMmpsInit;
  // The attribution SDK's adapter, set on the hub's template; used when the configuration's
  // MmpAttribution is on. Its object stays inactive until Init starts it.
  engine::Ref<MmpBaseManager> attributionAdapter;

  // Starts every adapter (activates its object, calls its Init), then raises OnMmpsInit.
  // The ads layer calls it once the ad-mediation SDK has started.
  void Init();
  void SendEvent(std::string_view eventName);
  void SetConsent(bool consent);

  const std::vector<engine::Ref<MmpBaseManager>>& mmps() const { return _mmps; }

  void Awake() override;

  static void Reflect(engine::Reflector<MmpManager>& r);

private:
  std::vector<engine::Ref<MmpBaseManager>> _mmps;
};

}  // namespace game
