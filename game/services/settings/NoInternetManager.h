#pragma once
// The no-connection overlay: shown exactly while the platform reports the network as
// unreachable, as of the last CheckInternet. The home menu checks once a frame; elsewhere
// the overlay keeps its last state.
#include "game/services/hub/BaseManager.h"

#include <string>

namespace engine {
class Object;
}

namespace game {

class NoInternetManager final : public BaseManager {
  HS_COMPONENT(NoInternetManager)
public:
  engine::Ref<engine::Object> canvas;

  void CheckInternet();
  bool overlayShown() const;

  void Awake() override;

  static void Reflect(engine::Reflector<NoInternetManager>& r);
};

// Local notifications are not offered on this platform: no notification is scheduled and
// the status is empty.
class PushNotificationManager final : public BaseManager {
  HS_COMPONENT(PushNotificationManager)
public:
  std::string GetStatus() const { return ""; }
  void DeleteNotification(const std::string&) {}

  void Awake() override;

  static void Reflect(engine::Reflector<PushNotificationManager>& r) { BaseManager::Reflect(r); }
};

}  // namespace game
