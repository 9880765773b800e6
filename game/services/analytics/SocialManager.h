#pragma once
// Starts the social-network SDK when the configuration names its app id, and reports the
// application's activation to it; while the SDK's own screens cover the game, game time
// stands still.
#include "game/services/hub/BaseManager.h"

namespace game {

class SocialManager final : public BaseManager {
  HS_COMPONENT(SocialManager)
public:
  bool started() const { return started_; }

  void Awake() override;

  static void Reflect(engine::Reflector<SocialManager>& r) { BaseManager::Reflect(r); }

private:
  void OnInitialized();
  void OnShown(bool shown);

  bool started_ = false;  // the configuration holds an app id
};

// Starts the analytics SDK once before the first frame: its dependencies are checked and
// fixed, then collection is switched on.
class AnalyticsSdkManager final : public BaseManager {
  HS_COMPONENT(AnalyticsSdkManager)
public:
  void Start() override;

  static void Reflect(engine::Reflector<AnalyticsSdkManager>& r) { BaseManager::Reflect(r); }
};

}  // namespace game
