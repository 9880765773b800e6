#include "game/services/settings/NoInternetManager.h"

#include "engine/core/Object.h"
#include "engine/platform/Device.h"
#include "game/services/hub/QVManager.h"

namespace game {

HS_REGISTER_COMPONENT(NoInternetManager, -15)
HS_REGISTER_COMPONENT(PushNotificationManager, -15)

void NoInternetManager::Reflect(engine::Reflector<NoInternetManager>& r) {
  BaseManager::Reflect(r);
  r.Field("canvas", &NoInternetManager::canvas);
}

void NoInternetManager::Awake() {
  BaseManager::Awake();
  if (QVManager* hub = qvManager()) hub->noInternetManager = this;
  if (canvas) canvas->SetActive(false);
}

void NoInternetManager::CheckInternet() {
  if (canvas) canvas->SetActive(!engine::Device::IsNetworkReachable());
}

bool NoInternetManager::overlayShown() const { return canvas && canvas->activeSelf(); }

void PushNotificationManager::Awake() {
  BaseManager::Awake();
  if (QVManager* hub = qvManager()) hub->pushNotificationManager = this;
}

}  // namespace game
